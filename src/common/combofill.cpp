#include "common/combofill.h"

#include <QComboBox>

#include "core/db.h"

bool Combo_Fill(QComboBox* combo, const QString& column, const QString& table)
{
    combo->clear();
    ConnectionPtr c = Connection::open(ConnStr_Main());
    if (!c || !c->hasColumn(table, column)) return false;
    const QString col = SqlIdent(column);
    RecordsetPtr rs =
        c->query("select distinct " + col + " from " + SqlIdent(table) + " where len(" + col + ")>0  order by " + col);
    if (!rs) return false;
    for (; !rs->eof(); rs->moveNext()) combo->addItem(rs->str(0).trimmed());
    return true;
}
