// A stored document opened again after a row it names was taken away by another program (here by SQL): the forms
// that read a document together with its partner, handler, warehouse and account say it is gone and open without
// it, so that a save moves nothing, never the document onto the default account or warehouse; a line whose goods
// row is gone is shown, and its save is refused.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <vector>

#include "documents/orderform.h"
#include "documents/partnerdoc.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "purchasing/purchasing.h"
#include "registers/docregister.h"
#include "sales/sales.h"
#include "stock/frmjxcgl_spczd.h"
#include "stock/stock.h"
#include "support/docformdriver.h"
#include "support/postingfixture.h"

using namespace TestSupport;

namespace {
enum class Gone { Partner, Handler, Warehouse, Account, Goods };

struct Kind {
    const char* what;
    const char* form;
    const DocKind* doc;
    int partnerType;  // 1 supplier, 2 customer, 0 the walk-in customer (the counter), -1 none
    // The header boxes the form has, and what they show without a document (the walk-in customer's name aside).
    std::vector<std::pair<const char*, QString>> opensEmpty;
    QString refused;  // what a save of the form without a document says; empty: the save is off
    std::vector<Gone> rows;
    std::function<qint64(const DocForm*)> id;
};

const QString kSupplierRefused = QStringLiteral("请选择供应商！");
const QString kCustomerRefused = QStringLiteral("请选择客户！");
const std::vector<Gone> kPartnerDocRows{Gone::Partner, Gone::Handler, Gone::Warehouse, Gone::Account, Gone::Goods};
const std::vector<std::pair<const char*, QString>> kPartnerDocEmpty{
    {"txtdjh", ""}, {"txtdwmc", ""}, {"cbockmc", ""}, {"cbojbr", ""}, {"cboyhzh", "现金"}};

qint64 partnerDocId(const DocForm* f)
{
    return static_cast<const PartnerDocForm*>(f)->docId;
}

const Kind kKinds[] = {
    {"purchase receipt", Purchasing::kReceipt, &kPurchaseReceipt, 1, kPartnerDocEmpty, kSupplierRefused,
     kPartnerDocRows, partnerDocId},
    {"purchase return", Purchasing::kReturn, &kPurchaseReturn, 1, kPartnerDocEmpty, kSupplierRefused, kPartnerDocRows,
     partnerDocId},
    {"delivery", Sales::kDelivery, &kSalesDelivery, 2, kPartnerDocEmpty, kCustomerRefused, kPartnerDocRows,
     partnerDocId},
    {"sales return", Sales::kReturn, &kSalesReturn, 2, kPartnerDocEmpty, kCustomerRefused, kPartnerDocRows,
     partnerDocId},
    // The counter's own defaults: the walk-in customer, the default handler and warehouse, cash.
    {"retail sale",
     Sales::kRetail,
     &kRetailSale,
     0,
     {{"txtdjh", ""}, {"txtdwmc", "零散客户"}, {"cbockmc", "一号库"}, {"cbojbr", "张三"}, {"cboyhzh", "现金"}},
     "无销售明细，无法保存!",
     kPartnerDocRows,
     partnerDocId},
    {"purchase order",
     Purchasing::kOrder,
     &kPurchaseOrder,
     1,
     {{"txtdjh", ""}, {"txtdwmc", ""}, {"cbojbr", ""}},
     kSupplierRefused,
     {Gone::Partner, Gone::Handler, Gone::Goods},
     [](const DocForm* f) { return static_cast<const OrderForm*>(f)->dhbid; }},
    {"sales order",
     Sales::kOrder,
     &kSalesOrder,
     2,
     {{"txtdjh", ""}, {"txtdwmc", ""}, {"cbojbr", ""}},
     kCustomerRefused,
     {Gone::Partner, Gone::Handler, Gone::Goods},
     [](const DocForm* f) { return static_cast<const OrderForm*>(f)->dhbid; }},
    {"assembly",
     Stock::kAssembly,
     &kAssembly,
     -1,
     {{"txtdjh", ""}, {"cbockmc", ""}, {"cbojbr", ""}},
     "",
     {Gone::Handler, Gone::Warehouse},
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

    qint64 m_jbr2 = 0, m_kh = 0, m_walkIn = 0, m_g1 = 0, m_g2 = 0;
};

QString boxText(const DocForm* f, const char* name)
{
    if (const auto* e = f->findChild<QLineEdit*>(name)) return e->text();
    if (const auto* c = f->findChild<QComboBox*>(name)) return c->currentText();
    return QStringLiteral("<no %1>").arg(name);
}
}  // namespace

TEST_P(StoredNamesTest, AStoredDocumentWhoseRowIsGoneIsSaidGoneOrItsLineRefused)
{
    const Kind& k = *GetParam().kind;
    const Gone gone = GetParam().gone;
    const qint64 id = stored(k);
    ASSERT_GT(id, 0);
    ASSERT_NO_FATAL_FAILURE(takeAway(gone));
    const QString before = balances();
    const QStringList stored = documents(*k.doc);
    MsgBox::clearLog();

    bool opened = false;
    onDialog<DocForm>([&](DocForm* f) {
        opened = true;
        EXPECT_EQ(f->Editbz, "Edit");
        EXPECT_EQ(k.id(f), id);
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
            ASSERT_EQ(MsgBox::log().size(), 1);
            const MsgBox::Record& said = MsgBox::log().front();
            EXPECT_EQ(said.text, "该单据已被网络其他用户删除！");
            EXPECT_EQ(said.title, "系统提示");
            EXPECT_EQ(said.icon, MsgBox::Information);
            // Nothing of the document: the form's common set-up alone.
            EXPECT_EQ(f->VSFlexGrid1->Rows(), 1);
            for (const auto& [box, empty] : k.opensEmpty) {
                const bool walkInGone = k.partnerType == 0 && gone == Gone::Partner && QString(box) == "txtdwmc";
                EXPECT_EQ(boxText(f, box), walkInGone ? QString() : empty) << box;
            }
            MsgBox::clearLog();
            f->cmdbc->click();
            const QString refused = k.partnerType == 0 && gone == Gone::Partner ? kCustomerRefused : k.refused;
            EXPECT_EQ(MsgBox::texts(), refused.isEmpty() ? QStringList() : QStringList{refused});
        }
        f->reject();
    });
    Registers::openDocument(QString::fromLatin1(k.form), nullptr, "Edit", id);
    EXPECT_TRUE(opened);
    EXPECT_EQ(Modal::pending(), 0);
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(documents(*k.doc), stored);
}

INSTANTIATE_TEST_SUITE_P(KindsAndRows, StoredNamesTest, ::testing::ValuesIn(cases()), [](const auto& info) {
    std::string name = std::string(info.param.kind->what) + "_" + goneName(info.param.gone);
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
});
