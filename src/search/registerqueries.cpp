// The queries of the sixteen document registers: each register's list query (select, joins, fixed condition),
// the layout keys its search leaves out, and the tables a layout's FieldName may name.
#include "search/docsearch.h"
#include "search/listquery.h"

namespace Search {
namespace {
using Tables = QList<QPair<QString, QString>>;

Tables tables(std::initializer_list<const char*> names)
{
    return namePairs(names);
}

// The joins of the documents with partner, handler, warehouse and account: receipts, returns and sales.
QString documentSelect(const QString& t)
{
    return "SELECT " + t + ".*, wldwb.dwmc, ygxxb.ygmc, ckglb.ckmc, yhzhb.yhmc FROM " + t + " INNER JOIN wldwb ON " +
           t + ".dwid = wldwb.id INNER JOIN ygxxb ON " + t + ".jbrid = ygxxb.id INNER JOIN ckglb ON " + t +
           ".ckid = ckglb.id INNER JOIN yhzhb ON " + t + ".yhzhid = yhzhb.id";
}
QString orderSelect()
{
    return QStringLiteral(
        "SELECT dhb.*, wldwb.dwmc, ygxxb.ygmc FROM dhb INNER JOIN wldwb ON dhb.dwid = wldwb.id "
        "INNER JOIN ygxxb ON dhb.jbrid = ygxxb.id");
}
QString voucherSelect(const QString& t)
{
    return "SELECT " + t + ".*, ygxxb.ygmc, wldwb.dwmc, yhzhb.yhmc FROM " + t + " INNER JOIN ygxxb ON " + t +
           ".jbrid = ygxxb.id INNER JOIN wldwb ON " + t + ".dwid = wldwb.id INNER JOIN yhzhb ON " + t +
           ".yhzhid = yhzhb.id";
}

const QStringList kOrders = {"hh", "fjfy", "hjje", "ywrq"};
const QStringList kDocuments = {"hh", "fjfy", "hjje", "yhhje", "qkje", "sfje", "ywrq"};
const QStringList kVouchers = {"hh", "fkje", "ywrq"};

const QList<RegisterQuery>& all()
{
    static const QList<RegisterQuery> list = [] {
        const Tables orderTables = tables({"dhb", "wldwb", "ygxxb"});
        const auto docTables = [](const char* t) { return tables({t, "wldwb", "ygxxb", "ckglb", "yhzhb"}); };
        const auto voucherTables = [](const char* t) { return tables({t, "ygxxb", "wldwb", "yhzhb"}); };
        QList<RegisterQuery> l;
        // purchase side
        l.append(
            {"frmjxcgl_cgdhgl", "dhbsql_wgfz", "dhb", orderSelect(), "dhb.djlx = 0", kOrders, kOrders, orderTables});
        l.append({"frmjxcgl_cgrkgl", "cgbsql_wgfz", "cgb", documentSelect("cgb"), "cgb.djlx = 0", kDocuments,
                  kDocuments, docTables("cgb")});
        l.append({"frmjxcgl_cgthgl", "cgbsql_wgfz", "cgb", documentSelect("cgb"), "cgb.djlx = 1", kDocuments,
                  kDocuments, docTables("cgb")});
        l.append({"frmjxcgl_fkdgl", "fkbsql_wgfz", "fkb", voucherSelect("fkb"), "", kVouchers, kVouchers,
                  voucherTables("fkb")});
        // sales side; the retail register does not offer its customer column, but "全部" searches it
        l.append(
            {"frmjxcgl_xsdhgl", "dhbsql_wgfz", "dhb", orderSelect(), "dhb.djlx = 1", kOrders, kOrders, orderTables});
        l.append({"frmjxcgl_xsckgl", "xsbsql_wgfz", "xsb", documentSelect("xsb"), "xsb.djlx = 0", kDocuments,
                  kDocuments, docTables("xsb")});
        l.append({"frmjxcgl_lsckgl", "xsbsql_wgfz", "xsb", documentSelect("xsb"), "xsb.djlx = 0 AND xsb.sfls = 1",
                  kDocuments + QStringList{"dwmc"}, kDocuments, docTables("xsb")});
        l.append({"frmjxcgl_xsthgl", "xsbsql_wgfz", "xsb", documentSelect("xsb"), "xsb.djlx = 1", kDocuments,
                  kDocuments, docTables("xsb")});
        l.append({"frmjxcgl_skdgl", "skbsql_wgfz", "skb", voucherSelect("skb"), "", kVouchers, kVouchers,
                  voucherTables("skb")});
        // stock and money; the loss register offers its warehouse column alone but leaves it out of "全部"
        l.append({"frmjxcgl_bsbygl",
                  "bsbybsql_wgfz",
                  "bsbyb",
                  "SELECT bsbyb.*, ygxxb.ygmc, ckglb.ckmc FROM bsbyb INNER JOIN ygxxb ON bsbyb.jbrid = ygxxb.id "
                  "INNER JOIN ckglb ON bsbyb.ckid = ckglb.id",
                  "",
                  {"hh", "fjfy", "ywrq"},
                  {"hh", "fjfy", "ywrq", "ckmc"},
                  tables({"bsbyb", "ygxxb", "ckglb"})});
        const QStringList lend = {"hh", "fjfy", "ywrq", "hjje", "djlx"};
        l.append({"frmjxcgl_jrjcgl", "jhbsql_wgfz", "jrjcb",
                  "SELECT jrjcb.*, wldwb.dwmc, ckglb.ckmc, ygxxb.ygmc FROM jrjcb INNER JOIN wldwb ON jrjcb.dwid = "
                  "wldwb.id INNER JOIN ygxxb ON jrjcb.jbrid = ygxxb.id INNER JOIN ckglb ON jrjcb.ckid = ckglb.id",
                  "", lend, lend, tables({"jrjcb", "wldwb", "ckglb", "ygxxb"})});
        // the two warehouses come back apart, under the keys the register shows them by: out (fhck), in (shck)
        const QStringList transfer = {"hh", "fjfy", "ywrq"};
        l.append({"frmjxcgl_ckdbgl", "dbbsql_wgfz", "ckdbb",
                  "SELECT ckdbb.*, ckglb.ckmc AS fhck, ckglb_1.ckmc AS shck, ygxxb.ygmc FROM "
                  "ckdbb INNER JOIN ckglb ON ckdbb.fhckid = ckglb.id INNER JOIN ckglb AS ckglb_1 ON ckdbb.shckid = "
                  "ckglb_1.id INNER JOIN ygxxb ON ckdbb.jbrid = ygxxb.id",
                  "", transfer, transfer, tables({"ckdbb", "ckglb", "ckglb_1=ckglb", "ygxxb"})});
        const QStringList assembly = {"hh", "fjfy", "ywrq", "czqhj", "czhhj"};
        l.append({"frmjxcgl_spczgl", "spczsql_wgfz", "czb",
                  "SELECT czb.*, ygxxb.ygmc, ckglb.ckmc FROM czb INNER JOIN ygxxb ON czb.jbrid = ygxxb.id "
                  "INNER JOIN ckglb ON czb.ckid = ckglb.id",
                  "", assembly, assembly, tables({"czb", "ygxxb", "ckglb"})});
        // either side may be no account (0), so the accounts are joined outer
        const QStringList deposit = {"hh", "je", "ywrq"};
        l.append({"frmqtgl_cqkgl", "cqkbsql_wgfz", "cqkb",
                  "SELECT cqkb.*, ygxxb.ygmc, yhzhb.yhmc AS \"yhzhb.yhmc\", yhzhb_1.yhmc AS \"yhzhb_1.yhmc\" FROM "
                  "cqkb INNER JOIN ygxxb ON cqkb.jbrid = ygxxb.id LEFT JOIN yhzhb ON cqkb.zczhid = yhzhb.id "
                  "LEFT JOIN yhzhb AS yhzhb_1 ON cqkb.zrzhid = yhzhb_1.id",
                  "", deposit, deposit, tables({"cqkb", "ygxxb", "yhzhb", "yhzhb_1=yhzhb"})});
        const QStringList other = {"hh", "fjfy", "ywrq", "hjje"};
        l.append({"frmqtgl_qtszgl", "qtszbsql_wgfz", "qtszb",
                  "SELECT qtszb.*, ygxxb.ygmc, yhzhb.yhmc FROM qtszb INNER JOIN ygxxb ON qtszb.jbrid = ygxxb.id "
                  "INNER JOIN yhzhb ON qtszb.yhzhid = yhzhb.id",
                  "", other, other, tables({"qtszb", "ygxxb", "yhzhb"})});
        // like every other register, the amount and fee columns are not searched
        const QStringList inOut = {"hh", "ywrq", "hjje", "fjfy"};
        l.append({"frmjxcgl_qtcrkgl", "qtcrkbsql_wgfz", "qtcrkb",
                  "SELECT qtcrkb.id AS qtcrkid, qtcrkb.*, ygxxb.ygmc, ckglb.ckmc, qtcrkb_lx.* FROM qtcrkb "
                  "INNER JOIN ygxxb ON qtcrkb.jbrid = ygxxb.id INNER JOIN ckglb ON qtcrkb.ckid = ckglb.id "
                  "INNER JOIN qtcrkb_lx ON qtcrkb.lxid = qtcrkb_lx.id",
                  "", inOut, inOut, tables({"qtcrkb", "ygxxb", "ckglb", "qtcrkb_lx"})});
        return l;
    }();
    return list;
}
}  // namespace

QString RegisterQuery::head() const
{
    return select + " WHERE " + (fixed.isEmpty() ? QString() : fixed + " AND ");
}

const RegisterQuery* registerQuery(const QString& form)
{
    for (const RegisterQuery& q : all())
        if (q.form == form) return &q;
    return nullptr;
}

QStringList registerNames()
{
    QStringList names;
    for (const RegisterQuery& q : all()) names << q.form;
    return names;
}

}  // namespace Search
