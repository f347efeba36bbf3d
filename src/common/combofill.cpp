#include "common/combofill.h"

#include <QComboBox>

#include "common/windowreads.h"
#include "core/db.h"

namespace {
// Said on the combo's window, or on the window that opens it where that is not shown yet.
void failed(QComboBox* combo, Connection::Failure kind, const QString& words)
{
    WindowReads::readFailed(WindowReads::sayingOn(combo->window()), kind, words);
}
}  // namespace

bool Combo_Fill(QComboBox* combo, const QString& column, const QString& table)
{
    combo->clear();
    const QString where = QStringLiteral("Combo_Fill ") + table;
    QString why;
    ConnectionPtr c = Connection::open(ConnStr_Main(), &why);
    // An empty list read is no list without values.
    if (!c) {
        const Connection::Failure kind = DbFailure::openFailure(ConnStr_Main());
        failed(combo, kind, DbFailure::report(where, kind, why));
        return false;
    }
    if (!c->hasColumn(table, column)) return false;
    const QString col = SqlIdent(column);
    RecordsetPtr rs =
        c->query("select distinct " + col + " from " + SqlIdent(table) + " where len(" + col + ")>0  order by " + col);
    if (!rs) {
        failed(combo, c->lastFailure(), DbFailure::report(where, *c));
        return false;
    }
    for (; !rs->eof(); rs->moveNext()) combo->addItem(rs->str(0).trimmed());
    return true;
}
