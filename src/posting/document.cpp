// Reading, writing, saving and deleting goods documents.
#include "posting/document.h"

#include <QHash>
#include <QSet>

#include "core/db.h"
#include "core/numbering.h"
#include "core/numfmt.h"
#include "platform/clock.h"
#include "posting/locks.h"

namespace {
// The supplier (of the supplier type), the handler, the warehouse and the paying account.
std::vector<DocReference> purchaseReferences()
{
    return {{"dwid", "wldwb", "无该供应商，请重新选择供应商！", "dwlx=1", PostStatus::PartnerMissing},
            {"jbrid", "ygxxb", "该经办人已经删除！"},
            {"ckid", "ckglb", "该仓库已经删除！"},
            {"yhzhid", "yhzhb", "该银行账户已经删除！"}};
}
}  // namespace

const DocKind kPurchaseReceipt{
    .table = QStringLiteral("cgb"),
    .lineTables = {QStringLiteral("cgb_mx")},
    .lineKey = QStringLiteral("cgbid"),
    .prefix = QStringLiteral("CGRK-"),
    .djlx = 0,
    .stockSign = +1,
    .cost = true,
    .priceColumn = QStringLiteral("zjjj"),
    .partnerSign = +1,
    .accountSign = -1,
    .settlement = &kPaymentVoucher,
    .settlementSign = +1,
    .settlementNote = QStringLiteral("采购入库现款结算"),
    .clearNote = QStringLiteral("采购入库清帐"),
    .feeNote = QStringLiteral("采购附加费用"),
    .partnerMissing = QStringLiteral("无该供应商，请重新选择供应商！"),
    .paidEdit = QStringLiteral("此单已开始付款，无法修改！"),
    .paidDelete = QStringLiteral("此单已开始付款，无法删除！"),
    .references = purchaseReferences(),
    .goodsMissing = QStringLiteral("商品信息有误，请检查！"),
    .noGoods = QStringLiteral("无商品信息！"),
    .orderLinks = true,
};

const DocKind kPurchaseReturn{
    .table = QStringLiteral("cgb"),
    .lineTables = {QStringLiteral("cgb_mx")},
    .lineKey = QStringLiteral("cgbid"),
    .prefix = QStringLiteral("CGTH-"),
    .djlx = 1,
    .stockSign = -1,
    .cost = true,
    .partnerSign = -1,
    .accountSign = +1,
    .settlement = &kPaymentVoucher,
    .settlementSign = -1,
    .settlementNote = QStringLiteral("采购退货现款结算"),
    .clearNote = QStringLiteral("采购退货清帐"),
    .feeNote = QStringLiteral("采购退货附加费用"),
    .partnerMissing = QStringLiteral("无该供应商，请重新选择供应商！"),
    .paidEdit = QStringLiteral("此单已开始付款，无法修改！"),
    .paidDelete = QStringLiteral("此单已开始付款，无法删除！"),
    .references = purchaseReferences(),
    .goodsMissing = QStringLiteral("商品信息有误，请检查！"),
    .noGoods = QStringLiteral("无商品信息！"),
};

namespace {
// An order posts nothing: its save tests what it names and that nothing was delivered against it yet. Purchase
// orders (djlx 0) and sales orders (djlx 1) share the table and its daily number series.
DocKind orderKind(bool sales)
{
    return {
        .table = QStringLiteral("dhb"),
        .lineTables = {QStringLiteral("dhb_mx")},
        .lineKey = QStringLiteral("dhbid"),
        .prefix = sales ? QStringLiteral("XSDH-") : QStringLiteral("CGDH-"),
        .djlx = sales ? 1 : 0,
        .startedEdit = QStringLiteral("本单已开始收货，无法再修改"),
        .startedDelete = QStringLiteral("本单已开始收货，无法删除"),
        .references = {sales ? DocReference{"dwid", "wldwb", "无该客户，请重新选择客户！", "dwlx=2",
                                            PostStatus::PartnerMissing}
                             : DocReference{"dwid", "wldwb", "无该供应商，请重新选择供应商！", "dwlx=1",
                                            PostStatus::PartnerMissing},
                       {"jbrid", "ygxxb", "该经办人已经删除！"}},
        .goodsMissing = QStringLiteral("商品信息有误，请检查！"),
        .noGoods = QStringLiteral("无商品信息！"),
    };
}
}  // namespace

const DocKind kPurchaseOrder = orderKind(false);
const DocKind kSalesOrder = orderKind(true);

namespace {
// The customer (of the customer type), the handler, the warehouse and the receiving or refunding account.
std::vector<DocReference> salesReferences()
{
    return {{"dwid", "wldwb", "无该客户，请重新选择客户！", "dwlx=2", PostStatus::PartnerMissing},
            {"jbrid", "ygxxb", "该经办人已经删除！"},
            {"ckid", "ckglb", "该仓库已经删除！"},
            {"yhzhid", "yhzhb", "该银行账户已经删除！"}};
}

// A delivery's goods leave at their average cost, which a sale therefore leaves as it is; a return brings them back
// at it. The return moves stock, the customer's debt and the account the other way.
DocKind salesKind(bool returns)
{
    const int sign = returns ? -1 : +1;
    return {
        .table = QStringLiteral("xsb"),
        .lineTables = {QStringLiteral("xsb_mx")},
        .lineKey = QStringLiteral("xsbid"),
        .prefix = returns ? QStringLiteral("XSTH-") : QStringLiteral("XSCK-"),
        .djlx = returns ? 1 : 0,
        .stockSign = -sign,
        .cost = false,
        .priceColumn = returns ? QString() : QStringLiteral("zjsj"),
        .partnerSign = sign,
        .accountSign = sign,
        .settlement = &kReceiptVoucher,
        .settlementSign = sign,
        .settlementNote = returns ? QStringLiteral("销售退货现款结算") : QStringLiteral("销售出库现款结算"),
        .clearNote = returns ? QStringLiteral("销售退货清帐") : QStringLiteral("销售出库清帐"),
        .feeNote = returns ? QStringLiteral("销售退货附加费用") : QStringLiteral("销售附加费用"),
        .partnerMissing = QStringLiteral("无该客户，请重新选择客户！"),
        .paidEdit = QStringLiteral("此单已开始收款，无法修改！"),
        .paidDelete = QStringLiteral("此单已开始收款，无法删除！"),
        .references = salesReferences(),
        .goodsMissing = QStringLiteral("商品信息有误，请检查！"),
        .noGoods = QStringLiteral("无商品信息！"),
        .orderLinks = !returns,
    };
}

// A loss (djlx 0) takes its lines out of its warehouse, an overage puts them in. The direction is the stored
// document's own, so that a loss changed into an overage is reversed as the loss it was.
PostResult lossOverageMoves(Connection&, const Document& d, std::vector<StockMove>* out)
{
    const int sign = d.head.more.value(QStringLiteral("djlx")).toInt() == 0 ? -1 : +1;
    for (const DocLine& l : d.lines) out->push_back({d.head.ckid, l.spid, sign * l.sl, 0, false, true});
    return {};
}

// Every line out of the sending warehouse, then every line into the receiving one; the total stock stays.
PostResult transferMoves(Connection&, const Document& d, std::vector<StockMove>* out)
{
    const qint64 from = d.head.more.value(QStringLiteral("fhckid")).toLongLong();
    const qint64 to = d.head.more.value(QStringLiteral("shckid")).toLongLong();
    for (const DocLine& l : d.lines) out->push_back({from, l.spid, -l.sl, 0, false, false});
    for (const DocLine& l : d.lines) out->push_back({to, l.spid, l.sl, 0, false, false});
    return {};
}

// In or out by the type's direction; the amount posted (the line's je, kept with the line) moves the cost.
PostResult inOutMoves(Connection& c, const Document& d, std::vector<StockMove>* out)
{
    bool ok = false;
    const QVariant lx = c.scalar(QStringLiteral("SELECT lx FROM qtcrkb_lx WHERE id=?"),
                                 {d.head.more.value(QStringLiteral("lxid")).toLongLong()}, &ok);
    if (!ok) return Posting::failed(c);
    // Types that documents name cannot be deleted; a stored document's type gone leaves its direction unknown.
    if (!lx.isValid()) return {PostStatus::Refused, QStringLiteral("操作有误！")};
    const int sign = lx.toInt() == 1 ? -1 : +1;
    for (const DocLine& l : d.lines) out->push_back({d.head.ckid, l.spid, sign * l.sl, sign * l.je, true, true});
    return {};
}

// The consumed lines leave the warehouse first, so that goods both consumed and produced are averaged against
// the stock after the consumption; only the produced amounts reach the cost.
PostResult assemblyMoves(Connection&, const Document& d, std::vector<StockMove>* out)
{
    for (const DocLine& l : d.lines)
        if (l.part == 0) out->push_back({d.head.ckid, l.spid, -l.sl, 0, false, true});
    for (const DocLine& l : d.lines)
        if (l.part == 1) out->push_back({d.head.ckid, l.spid, l.sl, l.je, true, true});
    return {};
}

// By the stored document's own kind, so that a document changed to another kind is reversed as it was.
PostResult lendMoves(Connection&, const Document& d, std::vector<StockMove>* out)
{
    const int djlx = d.head.more.value(QStringLiteral("djlx")).toInt();
    const int sign = djlx == 1 || djlx == 4 ? +1 : -1;
    for (const DocLine& l : d.lines) out->push_back({d.head.ckid, l.spid, sign * l.sl, 0, false, true});
    return {};
}
}  // namespace

const DocKind kSalesDelivery = salesKind(false);
const DocKind kSalesReturn = salesKind(true);
const DocKind kRetailSale = [] {
    DocKind k = salesKind(false);
    k.fixed = {{QStringLiteral("sfls"), 1}};
    k.settlementNote = QStringLiteral("零售出库现款结算");
    k.feeNote.clear();
    k.orderLinks = false;  // a sale at the counter never comes from an order
    return k;
}();

const DocKind kLossOverage{
    .table = QStringLiteral("bsbyb"),
    .lineTables = {QStringLiteral("bsbyb_mx")},
    .lineKey = QStringLiteral("bsbybid"),
    .prefix = QStringLiteral("BSBY-"),
    .feeNote = QStringLiteral("报损报溢附加费用"),
    .duplicateEdit = QStringLiteral("已存在该单据号,请更换!"),
    // A line's goods gone since the save: the stock it took or gave cannot be given back.
    .reverseSkipsMissingGoods = false,
    .references = {{"jbrid", "ygxxb", "该经办人已经删除！"}, {"ckid", "ckglb", "该仓库已经删除！"}},
    .goodsMissing = QStringLiteral("商品信息有误，请检查！"),
    .noGoods = QStringLiteral("无商品信息！"),
    .moves = lossOverageMoves,
};

const DocKind kTransfer{
    .table = QStringLiteral("ckdbb"),
    .lineTables = {QStringLiteral("ckdbb_mx")},
    .lineKey = QStringLiteral("ckdbbid"),
    .prefix = QStringLiteral("CKDB-"),
    .feeNote = QStringLiteral("仓库调拨附加费用"),
    .references = {{"jbrid", "ygxxb", "该经办人已经删除！"},
                   {"fhckid", "ckglb", "该发货仓库已经删除！"},
                   {"shckid", "ckglb", "该收货仓库已经删除！"}},
    .goodsMissing = QStringLiteral("商品信息有误，请检查！"),
    .noGoods = QStringLiteral("无商品信息！"),
    .moves = transferMoves,
};

const DocKind kOtherInOut{
    .table = QStringLiteral("qtcrkb"),
    .lineTables = {QStringLiteral("qtcrkb_mx")},
    .lineKey = QStringLiteral("qtcrkbid"),
    .prefix = QStringLiteral("CRK-"),
    .feeNote = QStringLiteral("其它出入库附加费用"),
    .duplicateEdit = QStringLiteral("已存在该单据号,请更换!"),
    // A line's goods gone since the save: its stock and cost cannot be given back.
    .reverseSkipsMissingGoods = false,
    .references = {{"jbrid", "ygxxb", "该经办人已经删除！"},
                   {"ckid", "ckglb", "该仓库已经删除！"},
                   {"lxid", "qtcrkb_lx", "该出/入库类型已经删除！"}},
    .goodsMissing = QStringLiteral("商品信息有误，请检查！"),
    .noGoods = QStringLiteral("无商品信息！"),
    .moves = inOutMoves,
};

const DocKind kAssembly{
    .table = QStringLiteral("czb"),
    .lineTables = {QStringLiteral("czqb_mx"), QStringLiteral("czhb_mx")},
    .lineKey = QStringLiteral("czbid"),
    .prefix = QStringLiteral("SPCZ-"),
    .feeNote = QStringLiteral("拆装附加费用"),
    // Goods named by documents cannot be deleted: one gone is damage, and the reversal stops.
    .reverseSkipsMissingGoods = false,
    .references = {{"jbrid", "ygxxb", "该经办人已经删除！"}, {"ckid", "ckglb", "该仓库已经删除！"}},
    .goodsMissing = QStringLiteral("商品信息有误，请检查！"),
    .noGoods = QStringLiteral("无商品信息！"),
    // The produced goods are found missing by their posting ("操作有误！").
    .goodsTestedParts = 1,
    .moves = assemblyMoves,
};

const DocKind kLend{
    .table = QStringLiteral("jrjcb"),
    .lineTables = {QStringLiteral("jrjcb_mx")},
    .lineKey = QStringLiteral("jrjcbid"),
    .prefix = QStringLiteral("JRJC-"),
    .feeNote = QStringLiteral("借入借出附加费用"),
    // A line's goods gone since the save: the stock it moved cannot be given back.
    .reverseSkipsMissingGoods = false,
    // Any partner, supplier or customer, as long as it is still on file.
    .references = {{"dwid", "wldwb", "请选择对方单位！", "", PostStatus::PartnerMissing},
                   {"jbrid", "ygxxb", "该经办人已经删除！"},
                   {"ckid", "ckglb", "该仓库已经删除！"}},
    .goodsMissing = QStringLiteral("商品信息有误，请检查！"),
    .noGoods = QStringLiteral("无商品信息！"),
    .moves = lendMoves,
};

namespace {

const PostResult kOk;

PostResult documentMissing()
{
    return {PostStatus::DocumentMissing, QStringLiteral("该单据已被网络其他用户删除！")};
}

// The id a header column holds: one of the header's id members, or a column of `more`.
qint64 headerId(const DocHeader& h, const QString& field)
{
    if (field == QLatin1String("dwid")) return h.dwid;
    if (field == QLatin1String("ckid")) return h.ckid;
    if (field == QLatin1String("yhzhid")) return h.yhzhid;
    if (field == QLatin1String("jbrid")) return h.jbrid;
    return h.more.value(field).toLongLong();
}

// Real columns of our own tables; the schema does not change while the program runs.
const QStringList& columnsOf(Connection& c, const QString& table)
{
    static QHash<QString, QStringList> cache;
    auto it = cache.find(table);
    if (it == cache.end() || it->isEmpty()) it = cache.insert(table, c.columns(table));
    return *it;
}

// The header's values by column, those the table has. `more` may only name real columns.
void headerValues(Connection& c, const DocKind& k, const DocHeader& h, QStringList* cols, QVariantList* vals)
{
    const QStringList& real = columnsOf(c, k.table);
    auto put = [&](const QString& col, const QVariant& v) {
        if (real.contains(col) && !cols->contains(col)) {
            *cols << col;
            *vals << v;
        }
    };
    put("djh", h.djh);
    put("autodjh", h.autodjh);
    if (k.djlx >= 0) put("djlx", k.djlx);
    for (auto it = k.fixed.cbegin(); it != k.fixed.cend(); ++it) put(it.key(), it.value());
    put("dwid", h.dwid);
    put("ckid", h.ckid);
    put("yhzhid", h.yhzhid);
    put("jbrid", h.jbrid);
    put("ywrq", h.ywrq);
    put("sjrq", Clock::now());
    put("zdr", h.zdr);
    put("hjje", h.hjje);
    put("yhhje", h.yhhje);
    put("sfje", h.sfje);
    put("qkje", h.qkje);
    put("fjfy", h.fjfy);
    put("bz", h.bz);
    for (auto it = h.more.cbegin(); it != h.more.cend(); ++it)
        if (it.key().toLower() != QLatin1String("id")) put(it.key().toLower(), it.value());
}

PostResult writeHeader(Connection& c, const DocKind& k, DocHeader& h, SaveMode mode)
{
    QStringList cols;
    QVariantList vals;
    headerValues(c, k, h, &cols, &vals);
    if (mode == SaveMode::Add) {
        if (!c.exec(InsertSQL(k.table, cols), vals)) return Posting::failed(c);
        h.id = c.lastInsertId();
        return kOk;
    }
    vals << h.id;
    const QString counted = columnsOf(c, k.table).contains(QLatin1String("ver")) ? ", ver=ver+1" : QString();
    if (!c.exec("UPDATE " + k.table + " SET " + cols.join("=?, ") + "=?" + counted + " WHERE id=?", vals))
        return Posting::failed(c);
    return c.changes() > 0 ? kOk : documentMissing();
}

PostResult writeLines(Connection& c, const DocKind& k, const Document& doc)
{
    for (const DocLine& l : doc.lines) {
        if (l.part < 0 || l.part >= k.lineTables.size())
            return {PostStatus::Failed, QStringLiteral("明细表无效：%1").arg(l.part)};
        const QString& table = k.lineTables.at(l.part);
        const QStringList& real = columnsOf(c, table);
        QStringList cols{k.lineKey, QStringLiteral("spid"), QStringLiteral("sl")};
        QVariantList vals{doc.head.id, l.spid, l.sl};
        auto put = [&](const char* col, const QVariant& v) {
            if (real.contains(QLatin1String(col))) {
                cols << QLatin1String(col);
                vals << v;
            }
        };
        put("dj", l.dj);
        put("je", l.je);
        put("bz", l.bz);
        if (k.orderLinks) {
            if (l.yrdhbid != 0) put("yrdhbid", l.yrdhbid);  // a typed line keeps the column's default
            put("yrdjh", l.yrdjh);
        }
        if (!c.exec(InsertSQL(table, cols), vals)) return Posting::failed(c);
    }
    return kOk;
}

// A new document keeps the system number proposed when its form opened unless another document took it
// meanwhile; then both numbers are drawn again here, inside the transaction.
PostResult drawNumber(Connection& c, const DocKind& k, DocHeader& h, const PostContext& ctx)
{
    bool ok = false;
    const bool taken = h.autodjh.isEmpty() || c.scalar("SELECT 1 FROM " + k.table + " WHERE autodjh=? OR djh=? LIMIT 1",
                                                       {h.autodjh, h.autodjh}, &ok)
                                                  .isValid();
    if (!h.autodjh.isEmpty() && !ok) return Posting::failed(c);
    if (!taken) return kOk;
    QString why;
    const QString day = SwTimeDJH(k.table, ctx.numberDate, &c, &why);
    if (day.isEmpty()) return {PostStatus::Failed, why};
    if (h.djh.isEmpty() || h.djh == h.autodjh) h.djh = k.prefix + day;
    h.autodjh = k.prefix + day;
    return kOk;
}

// The number series a save may draw from, locked before anything else and in name order: the document's own,
// the fee voucher's when this program staged fee lines for it, the settlement voucher's when it pays now.
PostResult lockSeries(Connection& c, const DocKind& k, const DocHeader& h, const PostContext& pc)
{
    QStringList tables{k.table};
    if (!k.feeNote.isEmpty()) {
        bool ok = false;
        const bool staged =
            c.scalar(QStringLiteral("SELECT 1 FROM Temp_fjfy WHERE sessionkey=? AND dyautodjh=? LIMIT 1"),
                     {lc::sessionKey(), pc.stagedKey}, &ok)
                .isValid();
        if (!ok) return Posting::failed(c);
        if (staged) tables << QStringLiteral("qtszb");
    }
    if (k.settlement && !IsZero(h.sfje, Posting::amountDecimals())) tables << QLatin1String(k.settlement->table);
    tables.sort();
    tables.removeDuplicates();
    for (const QString& t : tables)
        if (!c.lockKey(QStringLiteral("number:") + t)) return Posting::failed(c);
    return kOk;
}

// The stored document's header row, locked; refused when it is gone or was saved since `ver` was read (ver < 0:
// not tested).
PostResult lockStored(Connection& c, const DocKind& k, qint64 id, qint64 ver)
{
    const bool versioned = ver >= 0 && columnsOf(c, k.table).contains(QLatin1String("ver"));
    return Posting::lockStored(c, k.table, id, versioned ? ver : -1);
}

// The rows the postings of the stored document (its reversal) and of the new one write to, locked table by table
// in one fixed order and by id within a table.
PostResult lockPosted(Connection& c, const DocKind& k, const Document* stored, const Document* doc,
                      const PostContext& pc)
{
    Posting::PostedRows rows;
    auto& [goods, orders, partners, accounts] = rows;
    for (const Document* d : {stored, doc}) {
        if (!d) continue;
        for (const DocLine& l : d->lines) {
            goods << l.spid;
            if (l.yrdhbid != 0) orders << l.yrdhbid;
        }
        if (k.partnerSign != 0) partners << d->head.dwid;
        if (k.accountSign != 0 && d->head.yhzhid != 0) accounts << d->head.yhzhid;
    }
    if (!k.feeNote.isEmpty() && doc) accounts << pc.cashId;
    if (!k.feeNote.isEmpty() && stored) {
        RecordsetPtr rs = c.query(QStringLiteral("SELECT yhzhid FROM qtszb WHERE dyautodjh=? AND sys=1"),
                                  {stored->head.autodjh.trimmed()});
        if (!rs) return Posting::failed(c);
        for (; !rs->eof(); rs->moveNext()) accounts << rs->integer(0);
    }
    return Posting::lockPosted(c, rows);
}

PostResult testNumber(Connection& c, const DocKind& k, const DocHeader& h, SaveMode mode)
{
    bool ok = false;
    const bool taken =
        c.scalar("SELECT 1 FROM " + k.table + " WHERE djh=? AND id<>? LIMIT 1", {h.djh, h.id}, &ok).isValid();
    if (!ok) return Posting::failed(c);
    if (!taken) return kOk;
    return {PostStatus::DuplicateNumber, mode == SaveMode::Add ? k.duplicateAdd : k.duplicateEdit};
}

}  // namespace

PostResult loadDocument(Connection& c, const DocKind& k, qint64 id, Document* doc)
{
    *doc = Document();
    RecordsetPtr rs = c.query("SELECT * FROM " + k.table + " WHERE id=?", {id});
    if (!rs) return Posting::failed(c);
    if (rs->eof()) return documentMissing();
    DocHeader& h = doc->head;
    for (int i = 0; i < rs->fieldCount(); ++i) {
        const QString f = rs->fieldName(i).toLower();
        const QVariant v = rs->value(i);
        if (f == "id")
            h.id = v.toLongLong();
        else if (f == "djh")
            h.djh = v.toString();
        else if (f == "autodjh")
            h.autodjh = v.toString();
        else if (f == "dwid")
            h.dwid = v.toLongLong();
        else if (f == "ckid")
            h.ckid = v.toLongLong();
        else if (f == "yhzhid")
            h.yhzhid = v.toLongLong();
        else if (f == "jbrid")
            h.jbrid = v.toLongLong();
        else if (f == "ywrq")
            h.ywrq = QDate::fromString(v.toString().left(10), Qt::ISODate);
        else if (f == "zdr")
            h.zdr = v.toString();
        else if (f == "bz")
            h.bz = v.toString();
        else if (f == "hjje")
            h.hjje = v.toDouble();
        else if (f == "yhhje")
            h.yhhje = v.isNull() ? rs->num("hjje") : v.toDouble();  // no discount recorded: the lines' total
        else if (f == "sfje")
            h.sfje = v.toDouble();
        else if (f == "qkje")
            h.qkje = v.toDouble();
        else if (f == "fjfy")
            h.fjfy = v.toDouble();
        else if (f == "ver")
            h.ver = v.toLongLong();
        else
            h.more.insert(f, v);
    }
    for (int part = 0; part < k.lineTables.size(); ++part) {
        RecordsetPtr lr =
            c.query("SELECT * FROM " + k.lineTables.at(part) + " WHERE " + k.lineKey + "=? ORDER BY id", {id});
        if (!lr) return Posting::failed(c);
        const bool hasJe = lr->fieldIndex("je") >= 0;
        for (; !lr->eof(); lr->moveNext()) {
            DocLine l;
            l.part = part;
            l.spid = lr->integer("spid");
            l.sl = lr->num("sl");
            l.dj = lr->num("dj");
            const bool storedJe = hasJe && !lr->isNull("je");
            l.je = storedJe ? lr->num("je") : l.sl * l.dj;  // rows stored before the amount was
            l.nullSl = lr->fieldIndex("sl") >= 0 && lr->isNull("sl");
            l.nullDj = lr->fieldIndex("dj") >= 0 && lr->isNull("dj");
            l.nullJe = !storedJe && (l.nullSl || l.nullDj);
            l.bz = lr->str("bz");
            l.yrdhbid = lr->integer("yrdhbid");
            l.yrdjh = lr->str("yrdjh");
            l.shsl = lr->num("shsl");
            doc->lines.push_back(l);
        }
    }
    return kOk;
}

PostResult testRows(Connection& c, const std::vector<DocReference>& refs,
                    const std::function<qint64(const QString& field)>& idOf)
{
    // Tables, columns and conditions are the kinds' own names, never input.
    for (const DocReference& ref : refs) {
        bool ok = false;
        const QString sql = "SELECT 1 FROM " + ref.table + " WHERE id=?" +
                            (ref.condition.isEmpty() ? QString() : " AND " + ref.condition) + " LIMIT 1";
        const bool there = c.scalar(sql, {idOf(ref.field)}, &ok).isValid();
        if (!ok) return Posting::failed(c);
        if (!there) return {ref.status, ref.message};
    }
    return kOk;
}

PostResult testReferences(Connection& c, const DocKind& k, const Document& doc)
{
    PostResult r = testRows(c, k.references, [&](const QString& field) { return headerId(doc.head, field); });
    if (!r.ok()) return r;
    bool ok = false;
    auto found = [&](const QString& sql, const QVariantList& params) {
        return c.scalar(sql + " LIMIT 1", params, &ok).isValid();
    };
    if (k.goodsMissing.isEmpty()) return kOk;
    QSet<qint64> seen;
    for (const DocLine& l : doc.lines) {
        if (seen.contains(l.spid) || (k.goodsTestedParts >= 0 && l.part >= k.goodsTestedParts)) continue;
        seen.insert(l.spid);
        const bool there = found(QStringLiteral("SELECT 1 FROM spxxb WHERE id=?"), {l.spid});
        if (!ok) return Posting::failed(c);
        if (there) continue;
        const bool any = found(QStringLiteral("SELECT 1 FROM spxxb"), {});
        if (!ok) return Posting::failed(c);
        return {PostStatus::GoodsMissing, any || k.noGoods.isEmpty() ? k.goodsMissing : k.noGoods};
    }
    return kOk;
}

PostResult lookUpNames(Connection& c, const Document& doc, const QStringList& goodsColumns, DocNames* names)
{
    *names = DocNames();
    bool ok = false;
    const QVariant partner = c.scalar(QStringLiteral("SELECT dwmc FROM wldwb WHERE id=?"), {doc.head.dwid}, &ok);
    if (!ok) return Posting::failed(c);
    names->partner = partner.toString();
    const QStringList& real = columnsOf(c, QStringLiteral("spxxb"));
    QStringList cols;
    for (const QString& col : goodsColumns)
        if (real.contains(col)) cols << col;
    if (cols.isEmpty()) return kOk;
    const QString sql = "SELECT " + cols.join(',') + " FROM spxxb WHERE id=?";
    for (const DocLine& l : doc.lines) {
        if (names->goods.contains(l.spid)) continue;
        RecordsetPtr rs = c.query(sql, {l.spid});
        if (!rs) return Posting::failed(c);
        if (rs->eof()) continue;
        QVariantMap row;
        for (int i = 0; i < cols.size(); ++i) row.insert(cols.at(i), rs->value(i));
        names->goods.insert(l.spid, row);
    }
    return kOk;
}

PostResult saveDocument(Connection& c, const DocKind& k, Document& doc, SaveMode mode, const PostContext& ctx)
{
    DocHeader& h = doc.head;
    h.djh = h.djh.trimmed();
    h.autodjh = h.autodjh.trimmed();
    PostContext pc = ctx;
    if (pc.stagedKey.isEmpty()) pc.stagedKey = h.autodjh;  // the fee lines stay under the number they were staged by

    PostResult r;
    if (!(r = Posting::needTransaction(c)).ok()) return r;
    if (!(r = lockSeries(c, k, h, pc)).ok()) return r;
    if (mode == SaveMode::Edit) {
        // A document deleted or saved meanwhile says so before anything it names is tested.
        if (!(r = lockStored(c, k, h.id, h.ver)).ok()) return r;
    }
    if (!(r = testReferences(c, k, doc)).ok()) return r;
    if (mode == SaveMode::Edit) {
        Document stored;
        if (!(r = loadDocument(c, k, h.id, &stored)).ok() || !(r = lockPosted(c, k, &stored, &doc, pc)).ok() ||
            !(r = reverseStored(c, k, stored)).ok())
            return r;
    } else {
        h.id = 0;
        if (!(r = lockPosted(c, k, nullptr, &doc, pc)).ok() || !(r = drawNumber(c, k, h, pc)).ok()) return r;
    }
    if (!(r = testNumber(c, k, h, mode)).ok()) return r;
    if (!k.feeNote.isEmpty()) {
        // The header's fees are those the fee voucher will carry: the lines staged now, not a figure shown.
        std::vector<StagedFee> fees;
        if (!(r = stagedFees(c, pc.stagedKey, &fees)).ok()) return r;
        h.fjfy = feeTotal(fees);
    }
    if (!(r = writeHeader(c, k, h, mode)).ok()) return r;
    if (!(r = writeLines(c, k, doc)).ok()) return r;
    if (!(r = postDocument(c, k, doc, pc)).ok()) return r;
    h.ver = mode == SaveMode::Edit ? h.ver + 1 : 0;  // the version this save stored
    return r;
}

PostResult deleteDocument(Connection& c, const DocKind& k, qint64 id)
{
    PostResult r = Posting::needTransaction(c);
    Document stored;
    if (r.ok()) r = lockStored(c, k, id, -1);
    if (r.ok()) r = loadDocument(c, k, id, &stored);
    if (r.ok()) r = lockPosted(c, k, &stored, nullptr, {});
    if (r.ok()) r = reverseStored(c, k, stored);
    if (r.status == PostStatus::AlreadyPaid) r.message = k.paidDelete;
    if (r.status == PostStatus::Fulfilled) r.message = k.startedDelete;
    // The partner's balance cannot be given back: said, rather than rolled back in silence.
    if (r.status == PostStatus::PartnerMissing) r.message = QStringLiteral("该单据的往来单位已被删除，无法删除！");
    if (!r.ok()) return r;
    if (!c.exec("DELETE FROM " + k.table + " WHERE id=?", {id})) return Posting::failed(c);
    return kOk;
}
