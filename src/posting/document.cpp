// Reading, writing, saving and deleting goods documents.
#include "posting/document.h"

#include <QHash>
#include <QSet>

#include "core/db.h"
#include "core/numbering.h"
#include "core/numfmt.h"
#include "platform/clock.h"
#include "posting/docparts.h"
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
    .storedPartnerMissing = QStringLiteral("该单据原来的供应商已被网络其他用户删除，不能保存！"),
    .references = purchaseReferences(),
    .goodsMissing = QStringLiteral("商品信息有误，请检查！"),
    .noGoods = QStringLiteral("无商品信息！"),
    .orderLinks = true,
    .shownWithReferences = true,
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
    .storedPartnerMissing = QStringLiteral("该单据原来的供应商已被网络其他用户删除，不能保存！"),
    .references = purchaseReferences(),
    .goodsMissing = QStringLiteral("商品信息有误，请检查！"),
    .noGoods = QStringLiteral("无商品信息！"),
    .shownWithReferences = true,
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
        .shownWithReferences = true,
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
        .storedPartnerMissing = QStringLiteral("该单据原来的客户已被网络其他用户删除，不能保存！"),
        .references = salesReferences(),
        .goodsMissing = QStringLiteral("商品信息有误，请检查！"),
        .noGoods = QStringLiteral("无商品信息！"),
        .orderLinks = !returns,
        .shownWithReferences = true,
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
    .shownWithReferences = true,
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
    .references = {{"dwid", "wldwb", "该对方单位已经删除，请重新选择对方单位！", "", PostStatus::PartnerMissing},
                   {"jbrid", "ygxxb", "该经办人已经删除！"},
                   {"ckid", "ckglb", "该仓库已经删除！"}},
    .goodsMissing = QStringLiteral("商品信息有误，请检查！"),
    .noGoods = QStringLiteral("无商品信息！"),
    .moves = lendMoves,
};

namespace Posting {

PostResult documentMissing()
{
    return {PostStatus::DocumentMissing, QStringLiteral("该单据已被网络其他用户删除！")};
}

qint64 headerId(const DocHeader& h, const QString& field)
{
    if (field == QLatin1String("dwid")) return h.dwid;
    if (field == QLatin1String("ckid")) return h.ckid;
    if (field == QLatin1String("yhzhid")) return h.yhzhid;
    if (field == QLatin1String("jbrid")) return h.jbrid;
    return h.more.value(field).toLongLong();
}

const QStringList& columnsOf(Connection& c, const QString& table)
{
    static QHash<QString, QStringList> cache;
    auto it = cache.find(table);
    if (it == cache.end() || it->isEmpty()) it = cache.insert(table, c.columns(table));
    return *it;
}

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

DocumentReads readDocument(Reads& reads, const DocKind& k, qint64 id)
{
    DocumentReads at;
    at.header = reads.add("SELECT * FROM " + k.table + " WHERE id=?", {id});
    for (const QString& table : k.lineTables)
        at.lines.push_back(reads.add("SELECT * FROM " + table + " WHERE " + k.lineKey + "=? ORDER BY id", {id}));
    return at;
}

PostResult takeDocument(const Reads& reads, const DocumentReads& at, Document* doc)
{
    *doc = Document();
    Recordset& rs = reads.at(at.header);
    rs.moveFirst();
    if (rs.eof()) return documentMissing();
    DocHeader& h = doc->head;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString f = rs.fieldName(i).toLower();
        const QVariant v = rs.value(i);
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
            h.yhhje = v.isNull() ? rs.num("hjje") : v.toDouble();  // no discount recorded: the lines' total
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
    for (int part = 0; part < int(at.lines.size()); ++part) {
        Recordset& lr = reads.at(at.lines[size_t(part)]);
        const bool hasJe = lr.fieldIndex("je") >= 0;
        for (lr.moveFirst(); !lr.eof(); lr.moveNext()) {
            DocLine l;
            l.part = part;
            l.spid = lr.integer("spid");
            l.sl = lr.num("sl");
            l.dj = lr.num("dj");
            const bool storedJe = hasJe && !lr.isNull("je");
            l.je = storedJe ? lr.num("je") : l.sl * l.dj;  // rows stored before the amount was
            l.nullSl = lr.fieldIndex("sl") >= 0 && lr.isNull("sl");
            l.nullDj = lr.fieldIndex("dj") >= 0 && lr.isNull("dj");
            l.nullJe = !storedJe && (l.nullSl || l.nullDj);
            l.bz = lr.str("bz");
            l.yrdhbid = lr.integer("yrdhbid");
            l.yrdjh = lr.str("yrdjh");
            l.shsl = lr.num("shsl");
            doc->lines.push_back(l);
        }
    }
    return {};
}

// Tables, columns and conditions are the kinds' own names, never input.
int readRows(Reads& reads, const std::vector<DocReference>& refs, const std::function<qint64(const QString&)>& idOf)
{
    int first = -1;
    for (const DocReference& ref : refs) {
        const int at = reads.add("SELECT 1 FROM " + ref.table + " WHERE id=?" +
                                     (ref.condition.isEmpty() ? QString() : " AND " + ref.condition) + " LIMIT 1",
                                 {idOf(ref.field)});
        if (first < 0) first = at;
    }
    return first;
}

PostResult judgeRows(const Reads& reads, const std::vector<DocReference>& refs, int first)
{
    for (size_t i = 0; i < refs.size(); ++i)
        if (reads.at(first + int(i)).eof()) return {refs[i].status, refs[i].message};
    return {};
}

ReferenceReads readReferences(Reads& reads, const DocKind& k, const Document& doc)
{
    ReferenceReads at;
    at.first = readRows(reads, k.references, [&](const QString& field) { return headerId(doc.head, field); });
    if (k.goodsMissing.isEmpty()) return at;
    for (const DocLine& l : doc.lines)
        if (!at.tested.contains(l.spid) && (k.goodsTestedParts < 0 || l.part < k.goodsTestedParts))
            at.tested << l.spid;
    if (at.tested.isEmpty()) return at;
    QVariantList params;
    at.goods = reads.add("SELECT id FROM spxxb WHERE id IN (" + SqlIds(at.tested, &params) + ")", params);
    at.anyGoods = reads.add(QStringLiteral("SELECT 1 FROM spxxb LIMIT 1"));
    return at;
}

PostResult judgeReferences(const Reads& reads, const DocKind& k, const ReferenceReads& at)
{
    if (PostResult r = judgeRows(reads, k.references, at.first); !r.ok()) return r;
    if (at.goods < 0) return {};
    QSet<qint64> there;
    Recordset& rs = reads.at(at.goods);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) there.insert(rs.integer(0));
    for (qint64 spid : at.tested)
        if (!there.contains(spid)) {
            const bool any = !reads.at(at.anyGoods).eof();
            return {PostStatus::GoodsMissing, any || k.noGoods.isEmpty() ? k.goodsMissing : k.noGoods};
        }
    return {};
}

}  // namespace Posting

PostResult loadDocument(Connection& c, const DocKind& k, qint64 id, Document* doc)
{
    Posting::Reads reads;
    const Posting::DocumentReads at = Posting::readDocument(reads, k, id);
    if (PostResult r = reads.run(c); !r.ok()) {
        *doc = Document();
        return r;
    }
    return Posting::takeDocument(reads, at, doc);
}

PostResult testRows(Connection& c, const std::vector<DocReference>& refs,
                    const std::function<qint64(const QString& field)>& idOf)
{
    if (refs.empty()) return {};
    Posting::Reads reads;
    const int first = Posting::readRows(reads, refs, idOf);
    if (PostResult r = reads.run(c); !r.ok()) return r;
    return Posting::judgeRows(reads, refs, first);
}

PostResult testReferences(Connection& c, const DocKind& k, const Document& doc)
{
    Posting::Reads reads;
    const Posting::ReferenceReads at = Posting::readReferences(reads, k, doc);
    if (PostResult r = reads.run(c); !r.ok()) return r;
    return Posting::judgeReferences(reads, k, at);
}

namespace {
// The partner's name and the asked columns of the lines' goods rows, read in a batch with others.
struct NameReads {
    int partner = -1;
    int goods = -1;
    QStringList cols;
};

NameReads readNames(Posting::Reads& reads, Connection& c, const Document& doc, const QStringList& goodsColumns)
{
    NameReads at;
    const QStringList& real = Posting::columnsOf(c, QStringLiteral("spxxb"));
    for (const QString& col : goodsColumns)
        if (real.contains(col)) at.cols << col;
    QList<qint64> goods;
    for (const DocLine& l : doc.lines)
        if (!goods.contains(l.spid)) goods << l.spid;
    at.partner = reads.add(QStringLiteral("SELECT dwmc FROM wldwb WHERE id=?"), {doc.head.dwid});
    if (!at.cols.isEmpty() && !goods.isEmpty()) {
        QVariantList params;
        at.goods = reads.add(
            "SELECT id, " + at.cols.join(',') + " FROM spxxb WHERE id IN (" + SqlIds(goods, &params) + ")", params);
    }
    return at;
}

void takeNames(const Posting::Reads& reads, const NameReads& at, DocNames* names)
{
    Recordset& p = reads.at(at.partner);
    names->partner = p.eof() ? QString() : p.value(0).toString();
    if (at.goods < 0) return;
    Recordset& rs = reads.at(at.goods);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QVariantMap row;
        for (int i = 0; i < at.cols.size(); ++i) row.insert(at.cols.at(i), rs.value(i + 1));
        names->goods.insert(rs.integer(0), row);
    }
}
}  // namespace

PostResult lookUpNames(Connection& c, const Document& doc, const QStringList& goodsColumns, DocNames* names)
{
    *names = DocNames();
    Posting::Reads reads;
    const NameReads at = readNames(reads, c, doc, goodsColumns);
    if (PostResult r = reads.run(c); !r.ok()) return r;
    takeNames(reads, at, names);
    return {};
}

PostResult lookUpStoredNames(Connection& c, const DocKind& k, const Document& doc, DocNames* names)
{
    *names = DocNames();
    // As a join finds them: by id alone.
    std::vector<DocReference> joined;
    if (k.shownWithReferences)
        for (DocReference ref : k.references) {
            ref.condition.clear();
            joined.push_back(ref);
        }
    Posting::Reads reads;
    const NameReads at = readNames(reads, c, doc, {});
    const int first =
        Posting::readRows(reads, joined, [&](const QString& field) { return Posting::headerId(doc.head, field); });
    if (PostResult r = reads.run(c); !r.ok()) return r;
    for (size_t i = 0; i < joined.size(); ++i)
        if (reads.at(first + int(i)).eof()) names->gone << joined[i].field;
    if (!names->gone.isEmpty())
        return {PostStatus::ReferenceMissing, QStringLiteral("该单据所用的资料已被网络其他用户删除！")};
    takeNames(reads, at, names);
    return {};
}
