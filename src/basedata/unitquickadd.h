#pragma once
// The unit editor in "NewAdd" mode, shown modally from a unit drop-down's last item; the caller refills its
// drop-down afterwards and chooses the unit returned, the last one added (empty: none).
#include <QString>
class QWidget;
QString UnitQuickAdd(QWidget* parent);
