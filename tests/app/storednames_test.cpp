// A stored document opened again after a row it names was taken away by another program (here by SQL): the forms
// that read a document together with its partner, handler, warehouse and account say which row is gone and that the
// document still stands, open without it, and refuse its save in the same words, however much the clerk enters
// there, so that the stored document keeps every value and line, never moved onto the default account or warehouse,
// replaced by what was entered nor entered a second time; a document itself gone is said so, with the advice to
// enter it anew; a line whose goods row is gone is shown, and its save is refused. The same forms after a read that
// failed; a save whose stored partner is gone; and the money vouchers, which show a stored voucher without the name
// whose row is gone.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <functional>
#include <vector>

#include "cash/cash.h"
#include "documents/orderform.h"
#include "documents/partnerdoc.h"
#include "editors/lineeditor.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "posting/cashvouchers.h"
#include "posting/voucherdoc.h"
#include "purchasing/purchasing.h"
#include "registers/docregister.h"
#include "sales/sales.h"
#include "stock/frmjxcgl_spczd.h"
#include "stock/stock.h"
#include "support/docformdriver.h"
#include "support/postingfixture.h"

using namespace TestSupport;

namespace {
enum class Gone { Partner, Handler, Warehouse, Account, Goods, Document };

struct Kind {
    const char* what;
    const char* form;
    const DocKind* doc;
    int partnerType;  // 1 supplier, 2 customer, 0 the walk-in customer (the counter), -1 none
    // The header boxes the form has, and what they show without a document (the walk-in customer's name aside).
    std::vector<std::pair<const char*, QString>> opensEmpty;
    std::vector<Gone> rows;
    // What the form calls the partner, handler, warehouse and account rows, as it says them gone.
    std::array<const char*, 4> names;
    std::function<qint64(const DocForm*)> id;
};

const std::vector<Gone> kPartnerDocRows{Gone::Partner, Gone::Handler, Gone::Warehouse,
                                        Gone::Account, Gone::Goods,   Gone::Document};
const std::vector<std::pair<const char*, QString>> kPartnerDocEmpty{
    {"txtdjh", ""}, {"txtdwmc", ""}, {"cbockmc", ""}, {"cbojbr", ""}, {"cboyhzh", "现金"}};

qint64 partnerDocId(const DocForm* f)
{
    return static_cast<const PartnerDocForm*>(f)->docId;
}

const Kind kKinds[] = {
    {"purchase receipt", Purchasing::kReceipt, &kPurchaseReceipt, 1, kPartnerDocEmpty, kPartnerDocRows,
     {"供应商", "经办人", "收货仓库", "付款账户"}, partnerDocId},
    {"purchase return", Purchasing::kReturn, &kPurchaseReturn, 1, kPartnerDocEmpty, kPartnerDocRows,
     {"供应商", "经办人", "退货仓库", "付款账户"}, partnerDocId},
    {"delivery", Sales::kDelivery, &kSalesDelivery, 2, kPartnerDocEmpty, kPartnerDocRows,
     {"客户", "经办人", "出货仓库", "收款账户"}, partnerDocId},
    {"sales return", Sales::kReturn, &kSalesReturn, 2, kPartnerDocEmpty, kPartnerDocRows,
     {"客户", "经办人", "退货仓库", "付款账户"}, partnerDocId},
    // The counter's own defaults: the walk-in customer, the default handler and warehouse, cash.
    {"retail sale",
     Sales::kRetail,
     &kRetailSale,
     0,
     {{"txtdjh", ""}, {"txtdwmc", "零散客户"}, {"cbockmc", "一号库"}, {"cbojbr", "张三"}, {"cboyhzh", "现金"}},
     kPartnerDocRows,
     {"客户", "经办人", "出货仓库", "收款账户"},
     partnerDocId},
    {"purchase order",
     Purchasing::kOrder,
     &kPurchaseOrder,
     1,
     {{"txtdjh", ""}, {"txtdwmc", ""}, {"cbojbr", ""}},
     {Gone::Partner, Gone::Handler, Gone::Goods, Gone::Document},
     {"供应商", "经办人", "", ""},
     [](const DocForm* f) { return static_cast<const OrderForm*>(f)->dhbid; }},
    {"sales order",
     Sales::kOrder,
     &kSalesOrder,
     2,
     {{"txtdjh", ""}, {"txtdwmc", ""}, {"cbojbr", ""}},
     {Gone::Partner, Gone::Handler, Gone::Goods, Gone::Document},
     {"客户", "经办人", "", ""},
     [](const DocForm* f) { return static_cast<const OrderForm*>(f)->dhbid; }},
    {"assembly",
     Stock::kAssembly,
     &kAssembly,
     -1,
     {{"txtdjh", ""}, {"cbockmc", ""}, {"cbojbr", ""}},
     {Gone::Handler, Gone::Warehouse, Gone::Document},
     {"", "经办人", "仓库", ""},
     [](const DocForm* f) { return static_cast<const frmjxcgl_spczd*>(f)->czbid; }},
};

struct Case {
    const Kind* kind;
    Gone gone;
};

const char* goneName(Gone g)
{
    switch (g) {
        case Gone::Partner:
            return "partner";
        case Gone::Handler:
            return "handler";
        case Gone::Warehouse:
            return "warehouse";
        case Gone::Account:
            return "account";
        case Gone::Goods:
            return "goods";
        case Gone::Document:
            return "document";
    }
    return "";
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const Kind& k : kKinds)
        for (Gone g : k.rows) all.push_back({&k, g});
    return all;
}

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.kind->what << ", " << goneName(c.gone) << " gone";
}

class StoredNamesTest : public PostingTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        Purchasing::registerForms();
        Sales::registerForms();
        Stock::registerForms();
        // The counter's defaults are other rows than the stored sale's.
        insert("UPDATE ckglb SET sfmr = 1 WHERE id = ?", {m_ckA});
        insert("UPDATE ygxxb SET sfmr = 1 WHERE id = ?", {m_jbr});
        m_jbr2 = insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0002', '李四')");
        m_kh = insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (2, 'key0001', 'KH0001', '华南客户')");
        // The partners a clerk enters a document for again, whatever row is gone.
        supplier("华北供应商");
        insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (2, 'key0001', 'KH0002', '华北客户')");
        m_walkIn = qint64(num("SELECT id FROM wldwb WHERE dwbh = 'lskh'"));
        m_g1 = goods("螺丝", 100, 5);
        m_g2 = goods("螺母", 100, 2);
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        PostingTest::TearDown();
    }

    // The kind's document from warehouse B, paid in part from the bank account, handled by 李四: rows that are
    // none of the counter's defaults.
    qint64 stored(const Kind& k)
    {
        const qint64 partner = k.partnerType == 1 ? m_gys : k.partnerType == 2 ? m_kh : m_walkIn;
        const bool partnerDoc = k.doc->accountSign != 0;
        Document d = document(*k.doc,
                              header(k.partnerType < 0 ? 0 : partner, k.doc->stockSign || k.doc->moves ? m_ckB : 0,
                                     partnerDoc ? m_bank : 0, m_jbr2, lc::dlrq),
                              {{m_g1, 2, 10}, {m_g2, 3, 4}}, partnerDoc ? 5 : 0);
        if (k.partnerType == 0) {  // a sale at the counter is paid in full
            d.head.sfje = d.head.yhhje;
            d.head.qkje = 0;
        }
        if (k.doc == &kAssembly) d.lines[1].part = 1;  // 螺丝 taken apart into 螺母
        const PostResult r = save(*k.doc, d, SaveMode::Add);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return d.head.id;
    }
    void takeAway(Gone g)
    {
        const qint64 partner = GetParam().kind->partnerType == 1   ? m_gys
                               : GetParam().kind->partnerType == 2 ? m_kh
                                                                   : m_walkIn;
        const std::pair<const char*, qint64> row = g == Gone::Partner     ? std::pair{"wldwb", partner}
                                                   : g == Gone::Handler   ? std::pair{"ygxxb", m_jbr2}
                                                   : g == Gone::Warehouse ? std::pair{"ckglb", m_ckB}
                                                   : g == Gone::Account   ? std::pair{"yhzhb", m_bank}
                                                                          : std::pair{"spxxb", m_g2};
        ASSERT_TRUE(m_db->exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(row.first), {row.second}))
            << m_db->lastError().toStdString();
    }
    QStringList documents(const DocKind& k)
    {
        QStringList all = rows(*m_db, "SELECT * FROM " + k.table + " ORDER BY id");
        for (const QString& t : k.lineTables) all += rows(*m_db, "SELECT * FROM " + t + " ORDER BY id");
        return all;
    }
    // The balances and the rows of the case's documents, as they must stay.
    void keep()
    {
        m_before = balances();
        m_stored = documents(*GetParam().kind->doc);
    }
    // Opens the stored document `id` from its register, its form driven by `script`; everything kept (keep(), from
    // the opening unless the script keeps it again) is then as it was.
    void openStored(qint64 id, const std::function<void(DocForm*)>& script)
    {
        const Kind& k = *GetParam().kind;
        keep();
        MsgBox::clearLog();
        bool opened = false;
        onDialog<DocForm>([&](DocForm* f) {
            opened = true;
            EXPECT_EQ(f->Editbz, "Edit");
            EXPECT_EQ(k.id(f), id);
            script(f);
            f->reject();
        });
        Registers::openDocument(QString::fromLatin1(k.form), nullptr, "Edit", id);
        EXPECT_TRUE(opened);
        EXPECT_EQ(Modal::pending(), 0);
        EXPECT_EQ(balances(), m_before);
        EXPECT_EQ(documents(*k.doc), m_stored);
    }

    qint64 m_jbr2 = 0, m_kh = 0, m_walkIn = 0, m_g1 = 0, m_g2 = 0;
    QString m_before;
    QStringList m_stored;
};

// A test's name for a case: its words, spaces as underscores.
std::string testName(std::string words)
{
    for (char& ch : words)
        if (ch == ' ') ch = '_';
    return words;
}

// A case of each kind that `take` takes.
std::vector<Case> kindCases(const std::function<bool(const Kind&)>& take)
{
    std::vector<Case> all;
    for (const Kind& k : kKinds)
        if (take(k)) all.push_back({&k, Gone::Partner});
    return all;
}

QString boxText(const DocForm* f, const char* name)
{
    if (const auto* e = f->findChild<QLineEdit*>(name)) return e->text();
    if (const auto* c = f->findChild<QComboBox*>(name)) return c->currentText();
    return QStringLiteral("<no %1>").arg(name);
}

// The other supplier or customer, typed and picked with Enter.
void chooseOtherPartner(DocForm* f, const Kind& k)
{
    auto* partner = f->findChild<QLineEdit*>("txtdwmc");
    partner->setText(k.partnerType == 1 ? QStringLiteral("华北") : QStringLiteral("华北客"));
    QTest::keyClick(partner, Qt::Key_Return);
    EXPECT_EQ(partner->text(), k.partnerType == 1 ? "华北供应商" : "华北客户");
}

// The clerk, told the document is gone, enters one again in the same form: a number, the partner (another one),
// the warehouse, handler and account that still exist, a line (one consumed and one produced in an assembly) and
// nothing paid now.
void enterDocument(DocForm* f, const Kind& k)
{
    f->findChild<QLineEdit*>("txtdjh")->setText(QStringLiteral("NEW-0001"));
    if (k.partnerType > 0) chooseOtherPartner(f, k);
    for (const auto& [name, text] :
         {std::pair{"cbockmc", "一号库"}, std::pair{"cbojbr", "张三"}, std::pair{"cboyhzh", "现金"}})
        if (auto* box = f->findChild<QComboBox*>(name)) choose(box, QString::fromUtf8(text));
    if (auto* consumed = f->findChild<QPushButton*>("cmdqxz")) {
        for (QPushButton* add : {consumed, f->findChild<QPushButton*>("cmdhxz")}) {
            Modal::push([](QDialog* d) {
                auto* e = qobject_cast<PriceLineEditor*>(d);
                ASSERT_TRUE(e);
                e->txtspmc->setText(QStringLiteral("螺丝"));
                QTest::keyClick(e->txtspmc, Qt::Key_Return);
                e->txtsl->setText(QStringLiteral("1"));
                e->txtdj->setText(QStringLiteral("5"));
                MsgBox::pushAnswer(MsgBox::No);
                e->cmdedit->click();
            });
            add->click();
        }
    } else {
        addLine(f, QStringLiteral("螺丝"), QStringLiteral("1"), QStringLiteral("60"));
    }
    if (k.partnerType > 0 && k.doc->accountSign != 0) f->txtsfje->setText(QStringLiteral("0"));  // paid later
    EXPECT_EQ(Modal::pending(), 0);
    EXPECT_GE(f->VSFlexGrid1->Rows(), 2);
}
}  // namespace

TEST_P(StoredNamesTest, AStoredDocumentWhoseRowIsGoneIsSaidGoneOrItsLineRefused)
{
    const Kind& k = *GetParam().kind;
    const Gone gone = GetParam().gone;
    const qint64 id = stored(k);
    ASSERT_GT(id, 0);
    if (gone == Gone::Document)
        ASSERT_TRUE(remove(*k.doc, id).ok());
    else
        ASSERT_NO_FATAL_FAILURE(takeAway(gone));
    openStored(id, [&](DocForm* f) {
        if (gone == Gone::Goods) {
            // The line is shown without its goods' names; the save refuses it.
            EXPECT_EQ(MsgBox::texts(), QStringList());
            ASSERT_EQ(f->VSFlexGrid1->Rows(), 3);
            EXPECT_EQ(cell(f, 1, "spmc"), "螺丝");
            EXPECT_EQ(cell(f, 2, "spmc"), "");
            EXPECT_EQ(cell(f, 2, "spid"), QString::number(m_g2));
            EXPECT_NE(cell(f, 2, "sl"), "");
            f->cmdbc->click();
            EXPECT_EQ(MsgBox::texts(), QStringList{"商品信息有误，请检查！"});
        } else {
            // The document gone is said in the load's words, and entered anew it is stored once. One that stands
            // has the row gone named, and is never to be entered again.
            const QString row = gone == Gone::Document ? QString() : QString::fromUtf8(k.names[size_t(gone)]);
            const auto words = [&](const char* consequence) {
                return QStringLiteral("该单据的%1已被网络其他用户删除，%2！原单据仍然有效，请勿重新录入。")
                    .arg(row, QString::fromUtf8(consequence));
            };
            const QString refused = gone == Gone::Document
                                         ? QStringLiteral("该单据已被网络其他用户删除，不能保存！请关闭窗口后用“新增”录入。")
                                         : words("不能保存");
            ASSERT_EQ(MsgBox::log().size(), 1);
            const MsgBox::Record& said = MsgBox::log().front();
            EXPECT_EQ(said.text, gone == Gone::Document ? QStringLiteral("该单据已被网络其他用户删除！") : words("无法显示"));
            EXPECT_EQ(said.title, "系统提示");
            EXPECT_EQ(said.icon, MsgBox::Information);
            // Nothing of the document: the form's common set-up alone.
            EXPECT_EQ(f->VSFlexGrid1->Rows(), 1);
            for (const auto& [box, empty] : k.opensEmpty) {
                const bool walkInGone = k.partnerType == 0 && gone == Gone::Partner && QString(box) == "txtdwmc";
                EXPECT_EQ(boxText(f, box), walkInGone ? QString() : empty) << box;
            }
            // Its save is refused at once, and again once the clerk has entered a document there.
            MsgBox::clearLog();
            f->cmdbc->click();
            EXPECT_EQ(MsgBox::texts(), QStringList{refused});
            enterDocument(f, k);
            MsgBox::clearLog();
            f->cmdbc->click();
            ASSERT_FALSE(MsgBox::log().empty());
            const MsgBox::Record& refusal = MsgBox::log().front();
            EXPECT_EQ(MsgBox::texts(), QStringList{refused});
            EXPECT_EQ(refusal.title, "系统提示");
            EXPECT_EQ(refusal.icon, MsgBox::Information);
            EXPECT_TRUE(f->isVisible());
        }
    });
}

INSTANTIATE_TEST_SUITE_P(KindsAndRows, StoredNamesTest, ::testing::ValuesIn(cases()), [](const auto& info) {
    return testName(std::string(info.param.kind->what) + "_" + goneName(info.param.gone));
});

// Several rows gone are all named, in the order the form shows them.
class StoredRowsGoneTest : public StoredNamesTest {};

TEST_P(StoredRowsGoneTest, EveryRowGoneIsNamed)
{
    const qint64 id = stored(*GetParam().kind);
    ASSERT_GT(id, 0);
    ASSERT_NO_FATAL_FAILURE(takeAway(Gone::Account));
    ASSERT_NO_FATAL_FAILURE(takeAway(Gone::Handler));
    openStored(id, [&](DocForm* f) {
        EXPECT_EQ(MsgBox::texts(),
                  QStringList{"该单据的经办人、收款账户已被网络其他用户删除，无法显示！原单据仍然有效，请勿重新录入。"});
        MsgBox::clearLog();
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::texts(),
                  QStringList{"该单据的经办人、收款账户已被网络其他用户删除，不能保存！原单据仍然有效，请勿重新录入。"});
    });
}

INSTANTIATE_TEST_SUITE_P(Delivery, StoredRowsGoneTest,
                         ::testing::ValuesIn(kindCases([](const Kind& k) { return k.doc == &kSalesDelivery; })),
                         [](const auto& info) { return testName(info.param.kind->what); });

// A stored document moved to another partner, whose stored partner another program took away after the form
// loaded it: the save cannot take the stored debt back from it, and says so, whatever the form names, with nothing
// changed.
class StoredPartnerTest : public StoredNamesTest {};

TEST_P(StoredPartnerTest, ASaveWhoseStoredPartnerIsGoneSaysSoAndChangesNothing)
{
    const Kind& k = *GetParam().kind;
    const qint64 id = stored(k);
    ASSERT_GT(id, 0);
    openStored(id, [&](DocForm* f) {
        EXPECT_EQ(f->VSFlexGrid1->Rows(), 3);
        chooseOtherPartner(f, k);
        ASSERT_NO_FATAL_FAILURE(takeAway(Gone::Partner));
        keep();
        MsgBox::clearLog();
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::texts(),
                  QStringList{k.partnerType == 1 ? "该单据原来的供应商已被网络其他用户删除，不能保存！"
                                                 : "该单据原来的客户已被网络其他用户删除，不能保存！"});
        EXPECT_TRUE(f->isVisible());
    });
}

INSTANTIATE_TEST_SUITE_P(PartnerDocuments, StoredPartnerTest, ::testing::ValuesIn(kindCases([](const Kind& k) {
                             return k.partnerType > 0 && k.doc->accountSign != 0;
                         })),
                         [](const auto& info) { return testName(info.param.kind->what); });

// A stored document whose read failed (another program holding the file's lock, a lock on the server's rows): the
// form says the failure, never the document gone, and shows none of it; a save of what the clerk enters there is
// refused with words that say why, and the stored document stays as it was.
class StoredUnreadTest : public StoredNamesTest {
protected:
    void TearDown() override
    {
        DbTest::clearReadFaults();
        StoredNamesTest::TearDown();
    }
};

TEST_P(StoredUnreadTest, ASaveOfAFormWhoseDocumentCouldNotBeReadIsRefused)
{
    const Kind& k = *GetParam().kind;
    const qint64 id = stored(k);
    ASSERT_GT(id, 0);
    DbTest::failReads("SELECT * FROM " + k.doc->table + " WHERE id=?", Connection::Failure::Busy);
    openStored(id, [&](DocForm* f) {
        DbTest::clearReadFaults();
        EXPECT_EQ(MsgBox::texts(), QStringList{DbFailure::kBusy});
        EXPECT_EQ(f->VSFlexGrid1->Rows(), 1);
        enterDocument(f, k);
        MsgBox::clearLog();
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{"单据读取失败，不能保存！请关闭窗口后重新打开。"});
    });
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoredUnreadTest, ::testing::ValuesIn(kindCases([](const Kind&) { return true; })),
                         [](const auto& info) { return testName(info.param.kind->what); });

// The money vouchers and the stock documents without prices read their stored row alone and show each name whose
// row is still there. A row gone meanwhile (taken away by another program) is said as the form opens and leaves its
// box empty, never "无账户", the cash account or another row in its place: a save is refused until the clerk
// chooses a real one, and then stores it.
namespace {
enum class Named {
    Paying,
    Account,
    Handler,
    Partner,
    Warehouse
};  // Account, Paying: a deposit's receiving one, its paying one
enum class Money { Deposit, Other, Payment, Receipt, Loss, Transfer, Lend };

struct NamedCase {
    const char* what;
    const char* form;
    Money voucher;
    Named gone;
    const char* field;    // as the form says it gone
    const char* box;      // left empty
    const char* refused;  // a save while it is empty
    const char* column;   // where the save stores the row chosen then; empty: the partner, which is not chosen again
};

const NamedCase kNamedCases[] = {
    {"deposit_paying_account", Cash::kDeposit, Money::Deposit, Named::Paying, "转出账户", "cbozczh",
     "转出账户不能为空账户！", "zczhid"},
    {"deposit_receiving_account", Cash::kDeposit, Money::Deposit, Named::Account, "转入账户", "cbozrzh",
     "转入账户不能为空账户！", "zrzhid"},
    {"deposit_handler", Cash::kDeposit, Money::Deposit, Named::Handler, "经办人", "cbojbr", "经办人不能为空!", "jbrid"},
    {"income_expense_account", Cash::kOtherVoucher, Money::Other, Named::Account, "银行账户", "cboyhzh",
     "请选择银行账户", "yhzhid"},
    {"income_expense_handler", Cash::kOtherVoucher, Money::Other, Named::Handler, "经办人", "cbojbr",
     "经办人不能为空！", "jbrid"},
    {"payment_supplier", Purchasing::kPayment, Money::Payment, Named::Partner, "供应商", "txtdwmc", "请选择供应商！",
     ""},
    {"payment_account", Purchasing::kPayment, Money::Payment, Named::Account, "付款账户", "cboyhzh", "请选择账户！",
     "yhzhid"},
    {"payment_handler", Purchasing::kPayment, Money::Payment, Named::Handler, "经办人", "cbojbr", "经办人不能为空！",
     "jbrid"},
    {"receipt_customer", Sales::kReceipt, Money::Receipt, Named::Partner, "客户", "txtdwmc", "请选择客户！", ""},
    {"receipt_account", Sales::kReceipt, Money::Receipt, Named::Account, "收款账户", "cboyhzh", "请选择账户！",
     "yhzhid"},
    {"receipt_handler", Sales::kReceipt, Money::Receipt, Named::Handler, "经办人", "cbojbr", "经办人不能为空！",
     "jbrid"},
    {"loss_warehouse", Stock::kLoss, Money::Loss, Named::Warehouse, "仓库", "cbockmc", "请选择仓库", "ckid"},
    {"loss_handler", Stock::kLoss, Money::Loss, Named::Handler, "经办人", "cbojbr", "经办人不能为空！", "jbrid"},
    {"transfer_sending_warehouse", Stock::kTransfer, Money::Transfer, Named::Warehouse, "发货仓库", "cbofhck",
     "请选择发货仓库", "fhckid"},
    {"lend_partner", Stock::kLend, Money::Lend, Named::Partner, "对方单位", "txtdwmc", "请选择对方单位！", ""},
};

void PrintTo(const NamedCase& c, std::ostream* os)
{
    *os << c.what;
}

const char* const kVoucherTables[][3] = {{"cqkb", "", ""},         {"qtszb", "qtszb_mx", ""}, {"fkb", "fkb_mx", "cgb"},
                                         {"skb", "skb_mx", "xsb"}, {"bsbyb", "bsbyb_mx", ""}, {"ckdbb", "ckdbb_mx", ""},
                                         {"jrjcb", "jrjcb_mx", ""}};

class NamedRowGoneTest : public PostingTest, public ::testing::WithParamInterface<NamedCase> {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        Cash::registerForms();
        Purchasing::registerForms();
        Sales::registerForms();
        Stock::registerForms();
        m_jbr2 = insert("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0002', '李四')");
        m_kh = insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (2, 'key0001', 'KH0001', '华南客户')");
        m_bank2 = account("农业银行", 5000);
        m_cash = qint64(num("SELECT id FROM yhzhb WHERE yhmc = '现金'"));
        m_g1 = goods("螺丝", 100, 5);
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        PostingTest::TearDown();
    }

    // The voucher of the case, handled by 李四 and paid through 工商银行 (a deposit from 农业银行 into it); a
    // payment or receipt settles 40 of a stored document of its partner.
    qint64 stored(Money m)
    {
        PostResult r;
        qint64 id = 0;
        if (m == Money::Deposit) {
            DepositVoucher v{.djh = "CQK-1",
                             .autodjh = "CQK-1",
                             .ywrq = lc::dlrq,
                             .zczhid = m_bank2,
                             .zrzhid = m_bank,
                             .je = 300,
                             .jbrid = m_jbr2,
                             .zdr = "系统管理员"};
            r = Posting::inTransaction(
                [&](Connection& c) { return CashVouchers::saveDeposit(c, v, SaveMode::Add, lc::dlrq); });
            id = v.id;
        } else if (m == Money::Other) {
            OtherVoucher v{.djh = "QTSZ-1",
                           .autodjh = "QTSZ-1",
                           .ywrq = lc::dlrq,
                           .jbrid = m_jbr2,
                           .yhzhid = m_bank,
                           .zdr = "系统管理员",
                           .hjje = 100,
                           .lines = {{"利息", "收入", 100}}};
            r = Posting::inTransaction(
                [&](Connection& c) { return CashVouchers::saveOther(c, v, SaveMode::Add, lc::dlrq); });
            id = v.id;
        } else if (m == Money::Loss || m == Money::Transfer || m == Money::Lend) {
            // A loss from warehouse B, a transfer from B to A, goods lent to the customer from B.
            const DocKind& k = m == Money::Loss ? kLossOverage : m == Money::Transfer ? kTransfer : kLend;
            Document d = document(k, header(m == Money::Lend ? m_kh : 0, m_ckB, 0, m_jbr2, lc::dlrq), {{m_g1, 2, 0}});
            if (m == Money::Transfer) d.head.more = {{"fhckid", m_ckB}, {"shckid", m_ckA}};
            if (m != Money::Transfer) d.head.more.insert("djlx", m == Money::Lend ? 2 : 0);
            r = save(k, d, SaveMode::Add);
            id = d.head.id;
        } else {
            const bool payment = m == Money::Payment;
            const qint64 partner = payment ? m_gys : m_kh;
            Document d = document(payment ? kPurchaseReceipt : kSalesDelivery,
                                  header(partner, m_ckA, m_cash, m_jbr, lc::dlrq), {{m_g1, 10, 10}});
            r = save(payment ? kPurchaseReceipt : kSalesDelivery, d, SaveMode::Add);
            EXPECT_TRUE(r.ok()) << r.message.toStdString();
            Voucher v{.djh = "V-1",
                      .autodjh = "V-1",
                      .dwid = partner,
                      .yhzhid = m_bank,
                      .jbrid = m_jbr2,
                      .ywrq = lc::dlrq,
                      .zdr = "系统管理员",
                      .amount = 40,
                      .lines = {{d.head.id, 0.0, 100.0, 40}}};
            r = Posting::inTransaction([&](Connection& c) {
                return saveVoucher(c, payment ? kSupplierPayment : kCustomerReceipt, v, SaveMode::Add);
            });
            id = v.id;
        }
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return id;
    }
    qint64 goneRow(const NamedCase& c) const
    {
        switch (c.gone) {
            case Named::Paying:
                return m_bank2;
            case Named::Account:
                return m_bank;
            case Named::Handler:
                return m_jbr2;
            case Named::Partner:
                return c.voucher == Money::Payment ? m_gys : m_kh;
            case Named::Warehouse:
                return m_ckB;
        }
        return 0;
    }
    QStringList vouchers(Money m)
    {
        QStringList all;
        for (const char* t : kVoucherTables[int(m)])
            if (*t) all += rows(*m_db, QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(t)));
        return all;
    }

    qint64 m_jbr2 = 0, m_kh = 0, m_bank2 = 0, m_cash = 0, m_g1 = 0;
};
}  // namespace

TEST_P(NamedRowGoneTest, ARowGoneIsSaidAndNoOtherStoredInItsPlace)
{
    const NamedCase& c = GetParam();
    const qint64 id = stored(c.voucher);
    ASSERT_GT(id, 0);
    const char* table = c.gone == Named::Handler     ? "ygxxb"
                        : c.gone == Named::Partner   ? "wldwb"
                        : c.gone == Named::Warehouse ? "ckglb"
                                                     : "yhzhb";
    ASSERT_TRUE(m_db->exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(QLatin1String(table)), {goneRow(c)}));
    const QString before = balances();
    const QStringList stored = vouchers(c.voucher);
    MsgBox::clearLog();

    bool opened = false;
    onDialog<DocForm>([&](DocForm* f) {
        opened = true;
        ASSERT_EQ(MsgBox::log().size(), 1);
        const MsgBox::Record& said = MsgBox::log().front();
        EXPECT_EQ(said.text, QStringLiteral("该单据的%1已被网络其他用户删除！").arg(QString::fromUtf8(c.field)));
        EXPECT_EQ(said.title, "系统提示");
        EXPECT_EQ(said.icon, MsgBox::Information);
        // Every other stored value is shown; the gone row's box is empty.
        EXPECT_NE(f->findChild<QLineEdit*>("txtdjh")->text(), "");
        if (auto* combo = f->findChild<QComboBox*>(c.box)) {
            EXPECT_EQ(combo->currentIndex(), -1);
            EXPECT_EQ(combo->currentText(), "");
        } else {
            EXPECT_EQ(f->findChild<QLineEdit*>(c.box)->text(), "");
        }
        MsgBox::clearLog();
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::texts(), QStringList{QString::fromUtf8(c.refused)});
        EXPECT_EQ(balances(), before);
        EXPECT_EQ(vouchers(c.voucher), stored);
        if (*c.column) {
            // A real row chosen, the save stores it.
            const QString chosen = c.gone == Named::Handler     ? QStringLiteral("张三")
                                   : c.gone == Named::Warehouse ? QStringLiteral("一号库")
                                                                : QStringLiteral("现金");
            choose(f->findChild<QComboBox*>(c.box), chosen);
            MsgBox::clearLog();
            f->cmdbc->click();
            EXPECT_EQ(MsgBox::texts(), QStringList{"保存成功!"});
            EXPECT_EQ(rows(*m_db, QStringLiteral("SELECT %1 FROM %2")
                                      .arg(QLatin1String(c.column), QLatin1String(kVoucherTables[int(c.voucher)][0]))),
                      QStringList{QString::number(c.gone == Named::Handler     ? m_jbr
                                                  : c.gone == Named::Warehouse ? m_ckA
                                                                               : m_cash)});
        }
        if (f->isVisible()) f->reject();
    });
    Registers::openDocument(QString::fromLatin1(c.form), nullptr, "Edit", id);
    EXPECT_TRUE(opened);
    EXPECT_EQ(Modal::pending(), 0);
    if (!*c.column) {
        EXPECT_EQ(balances(), before);
        EXPECT_EQ(vouchers(c.voucher), stored);
    }
}

INSTANTIATE_TEST_SUITE_P(FormsAndRows, NamedRowGoneTest, ::testing::ValuesIn(kNamedCases),
                         [](const auto& info) { return std::string(info.param.what); });
