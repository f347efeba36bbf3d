#pragma once
// Goods documents in tests: builders that make a document and save or delete it the way a form does (begin, post,
// commit or roll back), and one snapshot of every balance a document posts to, so that a document test reads
// "before = balances(); ...; EXPECT_EQ(balances(), before)". PostingTest is a fresh business database with a
// few goods, suppliers, warehouses, employees and accounts over them.
#include <QStringList>
#include <ostream>
#include <vector>

#include "core/db.h"
#include "posting/document.h"
#include "support/fixture.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace TestSupport {
struct Line {
    qint64 spid;
    double sl, dj;
    qint64 order = 0;  // yrdhbid
};
// A header naming the partner, warehouse, paying account and handler, dated `ywrq`.
DocHeader header(qint64 dwid, qint64 ckid, qint64 yhzhid, qint64 jbrid, const QDate& ywrq);
// A new document of the kind over `head` (partner, warehouse, account, handler, date), numbered as a new form
// numbers it: one line each with the amount quantity times price, the total, the amount after discount
// (`discounted`, or the total when negative), `paid` now and the rest owed.
Document document(const DocKind& k, const DocHeader& head, const std::vector<Line>& lines, double paid = 0,
                  double discounted = -1);
PostResult save(const DocKind& k, Document& doc, SaveMode mode, const PostContext& ctx = {});
PostResult remove(const DocKind& k, qint64 id);
// A fee line staged by this program (or another workstation's key) for a document's system number.
void stage(Connection& db, const QString& dyautodjh, const QString& fymc, const QString& szlx, double je,
           const QString& session = QString());
// Stock per warehouse, total stock and average cost, order fulfilment, partner debts, account balances and the
// vouchers with what they settle, as text.
QString balances(Connection& db);
}  // namespace TestSupport

class PostingTest : public DataFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // What SetUp puts into the business database of m_db: warehouses, a handler, a supplier, a bank account.
    void baseData();

    qint64 insert(const QString& sql, const QVariantList& params = {});
    double num(const QString& sql, const QVariantList& params = {});
    qint64 count(const QString& table, const QString& where = "1=1", const QVariantList& params = {});

    qint64 goods(const QString& name, double dqsl = 0, double pjjj = 0);
    qint64 supplier(const QString& name, double qkje = 0);
    qint64 account(const QString& name, double yhye = 0);
    using OrderLine = TestSupport::Line;
    qint64 order(qint64 dwid, const std::vector<OrderLine>& lines);  // a stored purchase order, open

    double dqsl(qint64 spid) { return num("SELECT dqsl FROM spxxb WHERE id=?", {spid}); }
    double pjjj(qint64 spid) { return num("SELECT pjjj FROM spxxb WHERE id=?", {spid}); }
    double kcsl(qint64 ckid, qint64 spid);
    double qkje(qint64 dwid) { return num("SELECT qkje FROM wldwb WHERE id=?", {dwid}); }
    double yhye(qint64 yhzhid) { return num("SELECT yhye FROM yhzhb WHERE id=?", {yhzhid}); }
    double shsl(qint64 dhbLineId) { return num("SELECT shsl FROM dhb_mx WHERE id=?", {dhbLineId}); }
    int wcbz(qint64 dhbid) { return int(num("SELECT wcbz FROM dhb WHERE id=?", {dhbid})); }

    // A receipt of the standing supplier into warehouse A, paid from the bank account, numbered as a new form
    // numbers it. Lines: goods, quantity, price; the amount is quantity times price.
    Document receipt(const std::vector<OrderLine>& lines, double paid = 0, double discounted = -1);
    void stage(const QString& dyautodjh, const QString& fymc, const QString& szlx, double je,
               const QString& session = QString())
    {
        TestSupport::stage(*m_db, dyautodjh, fymc, szlx, je, session);
    }

    PostResult save(const DocKind& k, Document& doc, SaveMode mode) { return TestSupport::save(k, doc, mode); }
    PostResult remove(const DocKind& k, qint64 id) { return TestSupport::remove(k, id); }
    QString balances() { return TestSupport::balances(*m_db); }

    ConnectionPtr m_db;
    qint64 m_ckA = 0, m_ckB = 0, m_jbr = 0, m_gys = 0, m_bank = 0;
    const qint64 m_cash = 1;  // the shipped cash account
};
