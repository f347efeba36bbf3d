#pragma once
// The rows a save posts to, held in memory between one read and one write: the goods' total stock and cost, the
// stock per warehouse, the orders' lines and completion, the latest prices, and the partners' and accounts'
// balances. A save reads every row it will move in one go (Reads: on the server one round trip), runs its steps
// in their fixed order on the rows read, each step testing what the step of the same name in steps.h tests, and
// queues the rows' final values (Connection::queue). The values are computed one step after another exactly as the
// single steps compute them, so a row ends as it would have after those steps one by one.
//
// Rows are read in the save's lock order: goods (locked, in id order) with their stock and price rows, orders
// (locked) with all their lines, partners, accounts (locked). A step on a row not read yet reads it first.
#include <QHash>
#include <QPair>
#include <QSet>
#include <map>
#include <vector>

#include "core/db.h"
#include "posting/locks.h"
#include "posting/steps.h"

namespace Posting {

// Queries answered together (Connection::queryAll); each add() gives the index of its rows after run().
class Reads {
public:
    int add(const QString& sql, const QVariantList& params = {});
    int add(const Connection::Query& q) { return add(q.sql, q.params); }
    bool empty() const { return m_queries.empty(); }
    PostResult run(Connection& c);
    Recordset& at(int i) const { return *m_rows[size_t(i)]; }

private:
    std::vector<Connection::Query> m_queries;
    std::vector<RecordsetPtr> m_rows;
};

class Ledger {
public:
    explicit Ledger(Connection& c) : m_c(c) {}

    // Adds the reads of these rows (those not read yet) to `reads`, each table locked in id order and the tables in
    // the lock order; take() keeps what they read. A save reads its partners and accounts apart, after its goods
    // and orders, as it locks them only after its number series.
    void read(Reads& reads, const PostedRows& rows);
    void take(const Reads& reads);
    // A save judges all its steps in their order before it takes its last locks: its partners and accounts are then
    // read without their lock (false), and read again locked (rereadBalances) once it takes them; their steps run
    // again on what they hold then. Rows read without their lock are never written but by writeBalanceMoves.
    // rereadBalances locks the rows at once (a queued lock, Connection::lockRows), after what the caller locked
    // before it (its number series).
    void lockBalances(bool lock) { m_lockBalances = lock; }
    void rereadBalances(Reads& reads, const PostedRows& more);
    // Or, where its steps were judged on the balances read without their lock, it queues what they added to each
    // (in their order) onto the row as it is then: the rows are locked only from these statements to the commit. A
    // partner that is gone fails the statement (the save with it); an account that is gone takes nothing, as its
    // step lets it.
    PostResult writeBalanceMoves();

    // The steps of steps.h on the rows held.
    PostResult goods(qint64 spid, double q, double a, bool cost, bool quantity, bool zeroCost = false);
    PostResult kcsl(qint64 ckid, qint64 spid, double q);
    PostResult shsl(qint64 dhbid, qint64 spid, double q);
    PostResult wcbz(qint64 dhbid);
    PostResult price(qint64 spid, double price, const QString& column);
    PostResult qkje(qint64 dwid, double amount);
    PostResult yhye(qint64 yhzhid, double amount);

    // Queues the final values of the rows changed since the last write.
    PostResult write();

private:
    struct Goods {
        bool exists = false;
        double dqsl = 0, pjjj = 0;
        bool qtyChanged = false, costChanged = false;
    };
    // A number column that may hold Null, which no addition changes.
    struct Balance {
        bool exists = false;
        bool null = false;
        double value = 0;
        bool changed = false;
        bool inserted = false;  // a stock row the steps made
        QVariantList moves;     // the amounts the steps added, in their order
    };
    struct OrderLine {
        qint64 id = 0, spid = 0;
        double sl = 0, shsl = 0;
        bool changed = false;
    };
    struct Price {
        bool exists = false;
        QVariantMap set;  // column -> price
    };
    using StockKey = QPair<qint64, qint64>;  // ckid, spid

    void ask(Reads& reads, int kind, const QList<qint64>& ids);
    // The read of one row's kinds, when a step meets a row not read yet.
    PostResult fetch(std::initializer_list<int> kinds, qint64 id);
    PostResult addTo(QHash<qint64, Balance>& rows, qint64 id, double amount, bool* found);

    Connection& m_c;
    bool m_lockBalances = true;
    QHash<qint64, Goods> m_goods;
    QSet<qint64> m_stockOf;  // goods whose stock rows (every warehouse) are read
    QHash<StockKey, Balance> m_stock;
    std::map<qint64, std::vector<OrderLine>> m_orders;  // every line of each order read, in id order
    QHash<qint64, int> m_wcbz;                          // completion to write
    QHash<qint64, Price> m_prices;
    QHash<qint64, Balance> m_partners, m_accounts;
    // The reads added by read() and not taken yet: the kind of rows, the index of their query, the ids asked for.
    struct Asked {
        int kind;
        int at;
        QList<qint64> ids;
    };
    std::vector<Asked> m_pending;
};

}  // namespace Posting
