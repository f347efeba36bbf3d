#pragma once
// Saves of several workstations lock what they change in one order, so that no two wait for each other in a circle:
// the stored row they change (lockStored), goods and orders (lockPosted), the number series they draw from
// (Connection::lockKey("number:<table>")), then partners and accounts (lockPosted). What every save of a kind shares
// (the series, partners, accounts) comes last, so that saves hold it only for their last moments; the series first,
// so that saves of a kind queue on it, one let in at a time, rather than all woken at each commit by a row's lock. Rows
// a save writes without locking them itself (stock per warehouse, prices, order lines) belong to a goods item or an
// order it has locked. An opening save locks the settings row before all of these (core/startuse.h). Run inside the
// caller's transaction (Connection::Isolation::Rows); the locks hold until it ends.
#include <QList>
#include <QString>

#include "posting/steps.h"

namespace Posting {
// The stored row `id` of `table`, locked. DocumentMissing ("该单据已被网络其他用户删除！") when it is gone;
// DocumentChanged ("该单据已被网络其他用户修改！") when its `ver` is no longer the one read (ver < 0: not tested, as
// for a delete).
PostResult lockStored(Connection& c, const QString& table, qint64 id, qint64 ver = -1);
// The rows postings write to, table by table in this order and by id within a table.
struct PostedRows {
    QList<qint64> goods, orders, partners, accounts;  // spxxb, dhb, wldwb, yhzhb
};
PostResult lockPosted(Connection& c, const PostedRows& rows);
}  // namespace Posting
