#pragma once
// A fresh business database with a few goods, suppliers, warehouses, employees and accounts, and helpers that
// save and delete documents through the posting library the way a form does (begin, post, commit or roll back).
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

class PostingTest : public DataFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    qint64 insert(const QString& sql, const QVariantList& params = {});
    double num(const QString& sql, const QVariantList& params = {});
    qint64 count(const QString& table, const QString& where = "1=1", const QVariantList& params = {});

    qint64 goods(const QString& name, double dqsl = 0, double pjjj = 0);
    qint64 supplier(const QString& name, double qkje = 0);
    qint64 account(const QString& name, double yhye = 0);
    struct OrderLine {
        qint64 spid;
        double sl, dj;
    };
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
    // Fee lines staged by this program (or another workstation's key) for a document's system number.
    void stage(const QString& dyautodjh, const QString& fymc, const QString& szlx, double je,
               const QString& session = QString());

    PostResult save(const DocKind& k, Document& doc, SaveMode mode);
    PostResult remove(const DocKind& k, qint64 id);
    // Every balance the postings touch, as text, so that "nothing moved" is one comparison.
    QString balances();

    ConnectionPtr m_db;
    qint64 m_ckA = 0, m_ckB = 0, m_jbr = 0, m_gys = 0, m_bank = 0;
    const qint64 m_cash = 1;  // the shipped cash account
};
