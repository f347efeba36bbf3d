#pragma once
// Goods documents as the posting library sees them: a header and lines, and a kind that says where they are
// stored and how they move balances. A save or delete of a goods document runs here, inside the transaction the
// caller has begun: the reversal of what the stored document posted, the number test, the header, the lines and
// the postings in their fixed order. Forward postings and the reversal derive their movements from the same
// values, the reversal reading them back from the stored document (the line amount as posted included), so that
// saving a document unchanged, or saving and deleting it, leaves every balance as it was.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "core/context.h"
#include "posting/steps.h"
#include "posting/vouchers.h"

struct DocLine {
    int part = 0;  // index into DocKind::lineTables (an assembly's consumed and produced lines)
    qint64 spid = 0;
    double sl = 0;
    double dj = 0;
    double je = 0;  // the line amount as shown, which is what the cost posting takes
    QString bz;
    qint64 yrdhbid = 0;  // the order the line was imported from; 0 for a line typed in
    QString yrdjh;
    double shsl = 0;  // order lines: received (delivered) so far; read, never written by a save
    // Stored as Null, which a form shows as an empty cell: the quantity, the price, and the amount (when it is not
    // stored and either factor is Null). Read only; a save writes the numbers above.
    bool nullSl = false, nullDj = false, nullJe = false;
};

struct DocHeader {
    qint64 id = 0;
    QString djh;      // number as shown
    QString autodjh;  // system number
    qint64 dwid = 0;
    qint64 ckid = 0;
    qint64 yhzhid = 0;
    qint64 jbrid = 0;
    QDate ywrq;
    QString zdr;
    QString bz;
    double hjje = 0;
    double yhhje = 0;
    double sfje = 0;   // paid now
    double qkje = 0;   // left owing
    double fjfy = 0;   // extra fees paid in cash (expenses minus incomes)
    QVariantMap more;  // other columns of the kind's header table (shckid, lxid, ...), by column name
    qint64 ver = 0;    // the stored document's version when it was read; each save of it counts one up
};

struct Document {
    DocHeader head;
    std::vector<DocLine> lines;
};

// One stock movement: q into stock (negative: out of stock), a its amount at cost.
struct StockMove {
    qint64 ckid = 0;
    qint64 spid = 0;
    double q = 0;
    double a = 0;
    bool cost = false;  // folds a into the moving-average cost
    bool total = true;  // moves the goods' total stock (a transfer between warehouses does not)
};

// A header column that names a row of another table: the save refuses the document, with the message, when the
// row is gone (or fails the condition) at the moment of saving.
struct DocReference {
    QString field;      // "jbrid": a DocHeader id member, or a column of DocHeader::more
    QString table;      // "ygxxb"
    QString message;    // "该经办人已经删除！"
    QString condition;  // a further test of the row ("dwlx=1"); empty: none
    PostStatus status = PostStatus::ReferenceMissing;
};

struct DocKind {
    QString table;           // header table
    QStringList lineTables;  // line tables; DocLine::part indexes them
    QString lineKey;         // column of the line tables that holds the header id
    QString prefix;          // of the system number
    int djlx = -1;           // written into the header when not negative
    QVariantMap fixed;       // further header columns the kind always writes (the retail sale's sfls 1)
    int stockSign = 0;       // each line moves head.ckid by stockSign * sl (and stockSign * je at cost)
    bool cost = false;
    QString priceColumn;  // latest price the lines set ("zjjj", "zjsj"), or none
    int partnerSign = 0;  // head.qkje onto the partner's balance with this sign; 0: no partner posting
    int accountSign = 0;  // head.sfje onto head.yhzhid with this sign when it is not zero; 0: none
    const VoucherKind* settlement = nullptr;  // voucher of the paid-now amount
    int settlementSign = 1;                   // sign of its amounts
    QString settlementNote;
    QString clearNote;       // remark of the clear-debt voucher
    QString feeNote;         // remark of the fee voucher; empty: the kind has no fees
    QString partnerMissing;  // message when the partner row is gone
    QString paidEdit;        // message when a user's voucher settles a document being saved again
    QString paidDelete;      // the same for a delete
    // Message when the stored document's partner, whose balance a save takes its debt back from, is gone: no choice
    // on the form can help.
    QString storedPartnerMissing;
    // Orders: a line received (delivered) against, shsl not 0, locks the order for a save and a delete, with
    // these messages; empty: no such lock.
    QString startedEdit;
    QString startedDelete;
    // The number test's refusals; the Edit text differs from the Add text in its last character.
    QString duplicateAdd = QStringLiteral("已存在该单据号,请更换!");
    QString duplicateEdit = QStringLiteral("已存在该单据号,请更换！");
    bool reverseSkipsMissingGoods = true;
    // Tested by every save inside its transaction, before anything is written: the header's references in this
    // order, then the goods of the lines (goodsMissing when a line's goods row is gone, noGoods when there are no
    // goods at all; no test while goodsMissing is empty).
    std::vector<DocReference> references;
    QString goodsMissing;
    QString noGoods;
    int goodsTestedParts = -1;  // only lines of parts below this are tested (-1: all); the others stop their posting
    // Movements of kinds whose lines do not simply move head.ckid (transfers, assembly, in/out by type).
    PostResult (*moves)(Connection& c, const Document& doc, std::vector<StockMove>* out) = nullptr;
    // Lines write the order they came from (yrdhbid, yrdjh) and post to its lines; other kinds leave both alone.
    bool orderLinks = false;
    // A stored document is shown only together with every row its references name, whatever their conditions: one
    // gone since is said as the document gone (lookUpStoredNames), and the form opens without it, never with a
    // default in its place.
    bool shownWithReferences = false;
};
extern const DocKind kPurchaseReceipt;  // cgb djlx 0
extern const DocKind kPurchaseReturn;   // cgb djlx 1
extern const DocKind kPurchaseOrder;    // dhb djlx 0: no postings
extern const DocKind kSalesDelivery;    // xsb djlx 0
extern const DocKind kSalesReturn;      // xsb djlx 1
// A retail sale: a delivery to the walk-in customer paid at once (sfje the amount after discount, qkje 0), without
// fees; its settlement voucher says so.
extern const DocKind kRetailSale;  // xsb djlx 0, sfls 1
extern const DocKind kSalesOrder;       // dhb djlx 1: no postings
// Stock documents without prices. A loss (djlx 0) takes its lines out of its warehouse, an overage (djlx 1, in
// DocHeader::more) puts them in; both move the total stock, never the cost.
extern const DocKind kLossOverage;  // bsbyb
// A transfer moves its lines from fhckid to shckid (DocHeader::more); the total stock stays.
extern const DocKind kTransfer;  // ckdbb
// An other in/out document moves its lines into its warehouse or out of it by the direction of its type
// (qtcrkb_lx.lx: 0 in, 1 out, as the type stands when the posting runs), and their amounts into the average cost
// either way.
extern const DocKind kOtherInOut;  // qtcrkb
// An assembly takes its consumed lines (part 0) out of its warehouse at no cost change and puts its produced lines
// (part 1) in, their shown amounts into the average cost; a reversal that meets a goods row gone stops.
extern const DocKind kAssembly;  // czb
// Borrowing and lending with a partner (jrjcb): borrowed in (djlx 1 in DocHeader::more) and lent goods got back (4)
// come into the warehouse, lent out (2) and borrowed goods given back (3) leave it; the total stock moves with
// them, the cost and the partner's balance never.
extern const DocKind kLend;

struct PostContext {
    QDate numberDate = lc::dlrq;  // day of the numbers drawn in the save (the login's business date)
    qint64 cashId = lc::xjzhid;   // the cash account that pays the fees
    QString stagedKey;            // key of this program's staged fee lines; the document's system number when empty
};

// Everything a save writes after the form's field checks: the kind's reference tests, for an edited document the
// reversal of what it stored (refused when the document is gone, was saved again since doc.head.ver was read, or a
// user's voucher settles it), then the number test, the header, the lines and every posting. A kind with fees stores
// as its fee the total of the lines this program staged for it (expenses minus incomes), which is what its fee
// voucher takes from cash. In Add mode doc.head.id receives the new id, and a system number that was taken meanwhile
// is replaced by a fresh one (the visible number with it while the two were equal); on success doc.head.ver is the
// version the save stored. A caller that may run the save again after a failure (Posting::inTransaction) hands it a
// copy each time.
//
// Saves, deletes and clearings of several workstations run at once (Connection::Isolation::Rows): each locks
// what it posts to, the document first, then goods, orders, partners and accounts, each table in id order, and the
// number series it draws from last (posting/locks.h), so that no two wait for each other in a circle. The
// moving-average cost is computed under the goods row's lock. A save crosses to the server in a few round trips
// (postdoc.cpp).
PostResult saveDocument(Connection& c, const DocKind& k, Document& doc, SaveMode mode, const PostContext& ctx = {});
// A form's save: saveDocument in a transaction of its own (Posting::inTransaction, run again from `doc` as given), the
// numbers it drew read with its commit. `doc` as saveDocument leaves it, once stored.
PostResult saveInTransaction(const DocKind& k, Document& doc, SaveMode mode, const PostContext& ctx = {});
// The kind's reference tests alone (the first that fails, with its status and message).
PostResult testReferences(Connection& c, const DocKind& k, const Document& doc);
// Reference tests of any header: `idOf` gives the id a reference's field holds.
PostResult testRows(Connection& c, const std::vector<DocReference>& refs,
                    const std::function<qint64(const QString& field)>& idOf);
// The register's delete: the reversal, then the header.
PostResult deleteDocument(Connection& c, const DocKind& k, qint64 id);
// Undoes what the stored document posted, from its stored values, all but the latest prices; deletes its system
// vouchers and its lines; leaves the header.
PostResult dj_Reverse(Connection& c, const DocKind& k, qint64 id);
// Whether an order of a kind with the fulfilment lock has a line received (delivered) against. The register asks it
// before its delete question; the reversal asks it again inside the transaction.
bool fulfilmentBegun(const DocKind& k, const Document& stored);
// The stored document with every stored value (an amount after discount never recorded reads as the total).
// DocumentMissing when it is gone.
PostResult loadDocument(Connection& c, const DocKind& k, qint64 id, Document* doc);
// The names a form shows beside a document's ids: its partner's, and the asked columns of each line's goods row.
// A row that is gone has an empty name and no goods entry.
struct DocNames {
    QString partner;
    QHash<qint64, QVariantMap> goods;
    // The header fields (DocReference::field) whose rows are gone, of a stored document shown only with them.
    QStringList gone;
};
PostResult lookUpNames(Connection& c, const Document& doc, const QStringList& goodsColumns, DocNames* names);
// The names of a stored document of kind `k` as its form opens it: its partner's. Where the kind is shown only with
// the rows it names (DocKind::shownWithReferences) and some are gone, ReferenceMissing with their fields in
// DocNames::gone: the document itself still stands.
PostResult lookUpStoredNames(Connection& c, const DocKind& k, const Document& doc, DocNames* names);
// Settles the whole open amount of a stored document in cash with a voucher entered in the user's name (sys 0).
// `confirmed` is the amount the user agreed to; a stored amount that differs now is refused (DebtChanged), and so is a
// voucher that would name a row gone (the document's partner, the handler, the cash account), with the kind's
// reference status and message, as its save refuses it.
PostResult clearDebt(Connection& c, const DocKind& k, qint64 id, double confirmed, qint64 jbrid, const QString& zdr,
                     const PostContext& ctx = {});
