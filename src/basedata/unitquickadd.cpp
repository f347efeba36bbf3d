#include "basedata/unitquickadd.h"

#include "basedata/lists.h"

QString UnitQuickAdd(QWidget* parent)
{
    frmjbxx_qtgl_spdw_edit dlg(parent);
    return BaseEditor::runNewAddText(dlg, QStringLiteral("dwmc"));
}
