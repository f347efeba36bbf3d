#pragma once
// The unit editor in "NewAdd" mode, shown modally from a unit drop-down's last item; the caller refills its
// drop-down afterwards and chooses nothing.
class QWidget;
void UnitQuickAdd(QWidget* parent);
