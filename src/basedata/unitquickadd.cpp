#include "basedata/unitquickadd.h"

#include "basedata/lists.h"

void UnitQuickAdd(QWidget* parent)
{
    frmjbxx_qtgl_spdw_edit dlg(parent);
    BaseEditor::runNewAdd(dlg);
}
