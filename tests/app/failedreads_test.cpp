// A read that failed is never taken for an answer: through each family's save, delete and check, with the read the
// decision rests on made to fail (the server lost, or the files' lock held by another process, or a damaged disk),
// the failure is said in its kind's words, what the clerk entered stays where it was, and nothing is stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <optional>
#include <vector>

#include "admin/operators.h"
#include "admin/password.h"
#include "admin/rights.h"
#include "admin/settings.h"
#include "basedata/basedata.h"
#include "basedata/categorydialog.h"
#include "basedata/categoryeditor.h"
#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "basedata/frmjbxx_spgl_editsp.h"
#include "cash/frmqtgl_cqkd.h"
#include "common/frmgridset.h"
#include "core/context.h"
#include "core/numfmt.h"
#include "documents/orderform.h"
#include "documents/partnerdoc.h"
#include "documents/voucherform.h"
#include "editors/lineeditor.h"
#include "opening/openingeditors.h"
#include "opening/openinglists.h"
#include "platform/apppaths.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "posting/cashvouchers.h"
#include "posting/voucherdoc.h"
#include "purchasing/purchasing.h"
#include "registerforms.h"
#include "registers/docregister.h"
#include "sales/sales.h"
#include "stock/stock.h"
#include "stock/stockdocform.h"
#include "support/docformdriver.h"
#include "support/heldbyanother.h"
#include "support/postingfixture.h"

using namespace TestSupport;
using Failure = Connection::Failure;

namespace {
class FailedReadsTest;

// What the clerk sees of the failure: its kind's words; or, for a window that loads, the watch's words for the server
// out of reach where it was lost (said once, the window not shown), and the kind's words otherwise.
enum class Said { Kind, WindowLoad };

struct Case {
    const char* family;
    const char* what;   // what the clerk does
    const char* reads;  // words of the read made to fail
    Said said;
    // Drives the forms: `failNow` makes the read fail from then on; the script checks what the controls keep.
    std::function<void(FailedReadsTest&, const std::function<void()>& failNow)> act;
    bool stopServer = false;  // on the server, the server stopped in place of the read made to fail
    const char* before = "";  // the form's own words before the failure's
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.family << ": " << c.what;
}

class FailedReadsTest : public PostingTest {
public:
    using PostingTest::m_ckA;
    using PostingTest::m_gys;
    void SetUp() override
    {
        PostingTest::SetUp();
        RegisterForms();
        m_kh = insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (2, 'key0001', 'KH0001', '华南客户')");
        m_g1 = goods("螺丝", 100, 5);
        MsgBox::clearLog();
    }
    void TearDown() override
    {
        DbTest::clearReadFaults();
        if (onServer()) serverStarts();
        FormRegistry::closeAll();
        PostingTest::TearDown();
    }

    // Every row the families store, on the business and the operators databases, and every balance.
    QStringList stored()
    {
        ConnectionPtr db = mainDb(), account = accountDb();
        QStringList all{TestSupport::balances(*db)};
        for (const char* t : {"cgb", "cgb_mx", "xsb", "xsb_mx", "dhb", "dhb_mx", "fkb", "fkb_mx", "skb", "skb_mx",
                              "cqkb", "qtszb", "qtszb_mx", "ckdbb", "ckdbb_mx", "wldwb", "spxxb", "spxxb_jg",
                              "ckglb", "ckglb_mx", "ygxxb", "yhzhb", "xtglb", "qcjrjcb"})
            all += rows(*db, QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(t));
        all += rows(*account, "SELECT * FROM czyb ORDER BY id");
        return all;
    }

    // A stored document of the kind over the standing supplier (or the customer), warehouse A, the bank, 张三.
    qint64 storedDocument(const DocKind& k, qint64 partner)
    {
        Document d = document(k, header(partner, k.stockSign || k.moves ? m_ckA : 0, k.accountSign ? m_bank : 0,
                                        m_jbr, lc::dlrq),
                              {{m_g1, 2, 10}}, k.accountSign ? 5 : 0);
        if (&k == &kTransfer) {
            d.head.more.insert(QStringLiteral("fhckid"), m_ckA);
            d.head.more.insert(QStringLiteral("shckid"), m_ckB);
        }
        const PostResult r = save(k, d, SaveMode::Add);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return d.head.id;
    }
    // A payment of 15 settling a receipt of 20 of which 5 were paid.
    qint64 storedPayment()
    {
        const qint64 receipt = storedDocument(kPurchaseReceipt, m_gys);
        Voucher v;
        v.lines.push_back({receipt, 5.0, 15.0, 15});
        v.djh = QStringLiteral("FK-1");
        v.autodjh = v.djh;
        v.dwid = m_gys;
        v.yhzhid = m_bank;
        v.jbrid = m_jbr;
        v.ywrq = lc::dlrq;
        v.zdr = QStringLiteral("system");
        v.amount = 15;
        const PostResult r =
            Posting::inTransaction([&](Connection& c) { return saveVoucher(c, kSupplierPayment, v, SaveMode::Add); });
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return v.id;
    }
    qint64 storedDeposit()
    {
        DepositVoucher v;
        v.djh = QStringLiteral("CQK-1");
        v.autodjh = v.djh;
        v.ywrq = lc::dlrq;
        v.zczhid = m_cash;
        v.zrzhid = m_bank;
        v.je = 300;
        v.jbrid = m_jbr;
        v.zdr = QStringLiteral("system");
        const PostResult r = Posting::inTransaction(
            [&](Connection& c) { return CashVouchers::saveDeposit(c, v, SaveMode::Add, lc::dlrq); });
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return v.id;
    }

    // A stored document opened from its register: its 备注 changed, then saved with the read failing.
    template <class Form>
    void saveWithRemarkChanged(const char* form, qint64 id, const std::function<void()>& failNow,
                               const std::function<QLineEdit*(Form*)> partnerBox = nullptr)
    {
        bool opened = false;
        onDialog<Form>([&](Form* f) {
            opened = true;
            EXPECT_TRUE(MsgBox::texts().isEmpty());
            const QString partner = partnerBox ? partnerBox(f)->text() : QString();
            f->txtbz->setText(QStringLiteral("改过的备注"));
            failNow();
            f->cmdbc->click();
            EXPECT_EQ(f->txtbz->text(), "改过的备注");
            if (partnerBox) {
                EXPECT_EQ(partnerBox(f)->text(), partner);
            }
            EXPECT_FALSE(partner.isNull() && partnerBox);
            f->reject();
        });
        Registers::openDocument(QString::fromLatin1(form), nullptr, QStringLiteral("Edit"), id);
        EXPECT_TRUE(opened);
    }

    // The list window `name`, open.
    QWidget* openList(const char* name)
    {
        EXPECT_TRUE(FormRegistry::open(QString::fromLatin1(name)));
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String(name) && top->isVisible()) return top;
            for (QWidget* c : top->findChildren<QWidget*>(QString::fromLatin1(name)))
                if (c->isVisible()) return c;
        }
        ADD_FAILURE() << name;
        return nullptr;
    }

    // The list window `name` with the row whose column `key` shows `text` chosen.
    FlexGrid* listWithRow(const char* name, const QString& key, const QString& text, QWidget** window = nullptr)
    {
        EXPECT_TRUE(FormRegistry::open(QString::fromLatin1(name)));
        QWidget* w = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QWidget* c : top->findChildren<QWidget*>(QString::fromLatin1(name)))
                if (c->isVisible()) w = c;
        if (!w)
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String(name) && top->isVisible()) w = top;
        EXPECT_TRUE(w) << name;
        if (!w) return nullptr;
        if (window) *window = w;
        auto* g = w->findChild<FlexGrid*>(QStringLiteral("VSFlexGrid1"));
        EXPECT_TRUE(g);
        const int c = g ? DocBits::keyCol(g, key) : -1;
        for (int r = 1; g && c >= 0 && r < g->Rows(); ++r)
            if (g->TextMatrix(r, c) == text) {
                g->Select(r, 0);
                return g;
            }
        ADD_FAILURE() << "no row " << text.toStdString() << " in " << name;
        return g;
    }
    template <class Button = QPushButton>
    static void click(QWidget* w, const char* name)
    {
        auto* b = w ? w->findChild<Button*>(QString::fromLatin1(name)) : nullptr;
        ASSERT_TRUE(b) << name;
        b->click();
    }

    // What was said before the case closed its windows (a question at the close of a form the clerk changed), and
    // how many lock waits had run out by then.
    void keepSaid()
    {
        m_said = MsgBox::texts();
        if (m_waitsFrom >= 0) m_waits = lockWaits(m_waitsFrom);
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        ConnectionPtr db = mainDb();
        EXPECT_TRUE(db->exec(sql, params)) << db->lastError().toStdString();
    }

    // A stored document of the kind opened by 修改, its first line's price picked in the line editor while the prices
    // cannot be read: the editor keeps the price the line had, and the line goes back with it.
    void repriceWithThePick(const char* form, const DocKind& k, qint64 partner, const std::function<void()>& failNow)
    {
        exec(
            "INSERT INTO spxxb_jg (spid, yssj, zjsj, hysj, pfsj, ysjj, zjjj, hyjj, pfjj) "
            "VALUES (?, 12.5, 11, 10, 9, 8.5, 8, 7, 6)",
            {m_g1});
        const qint64 id = storedDocument(k, partner);
        bool edited = false;
        onDialog<PartnerDocForm>([&](PartnerDocForm* f) {
            ASSERT_EQ(f->VSFlexGrid1->Rows(), 2);
            f->VSFlexGrid1->Select(1, 0);
            onDialog<PriceLineEditor>([&](PriceLineEditor* e) {
                edited = true;
                EXPECT_EQ(e->txtdj->text(), Fmt_Je(10));
                failNow();
                e->cmddj->click();
                EXPECT_EQ(e->txtdj->text(), Fmt_Je(10));
                e->cmdedit->click();
            });
            f->cmdxg->click();
            EXPECT_EQ(cell(f, 1, "dj"), Fmt_Je(10));
            EXPECT_EQ(cell(f, 1, "je"), Fmt_Je(20));
            f->reject();
        });
        Registers::openDocument(QString::fromLatin1(form), nullptr, QStringLiteral("Edit"), id);
        EXPECT_TRUE(edited);
    }

    // The goods editor opened from its list, in the category 五金, by `button` while a read of its load fails: on the
    // files it shows, and `check` looks at it; on the server, the server lost, it is not shown.
    void goodsEditorOpened(const char* button, const std::function<void(frmjbxx_spgl_editsp*)>& check,
                           const std::function<void()>& failNow)
    {
        QWidget* list = nullptr;
        listWithRow(Basedata::kGoodsList, "spmc", "螺丝", &list);
        ASSERT_TRUE(list);
        clickNode(list->findChild<CategoryTree*>("TreeView1"), QStringLiteral("key0001"));
        listWithRow(Basedata::kGoodsList, "spmc", "螺丝");
        if (!onServer())
            onDialog<frmjbxx_spgl_editsp>([&](frmjbxx_spgl_editsp* e) {
                check(e);
                keepSaid();
                e->reject();
            });
        failNow();
        click(list, button);
    }

    // A stored receipt opened by 修改 and printed while a read of the print fails: nothing is shown to print.
    void printStored(const std::function<void()>& failNow)
    {
        const qint64 id = storedDocument(kPurchaseReceipt, m_gys);
        Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
        bool opened = false;
        onDialog<PartnerDocForm>([&](PartnerDocForm* f) {
            opened = true;
            failNow();
            const qsizetype shown = Modal::log().size();
            f->cmddy->click();
            EXPECT_EQ(Modal::log().size(), shown) << "a printout shown";
            f->reject();
        });
        Registers::openDocument(QString::fromLatin1(Purchasing::kReceipt), nullptr, QStringLiteral("Edit"), id);
        Printers::clearTestPrinters();
        EXPECT_TRUE(opened);
    }

    // A new receipt filled in as a clerk does, with a fee of 5 paid from cash.
    void fillReceipt(PartnerDocForm* f)
    {
        pickPartner(f, QStringLiteral("华东"));
        choose(f->cbockmc, QStringLiteral("一号库"));
        choose(f->cbojbr, QStringLiteral("张三"));
        addLine(f, QStringLiteral("SP螺丝"), QStringLiteral("2"), QStringLiteral("10"));
        addFees(f, {{"运费", "支出", "5"}});
        f->txtsfje->setText(QStringLiteral("0"));
    }

    qint64 m_kh = 0, m_g1 = 0;
    std::optional<QStringList> m_said;
    qsizetype m_waitsFrom = -1;
    int m_waits = 0;
};

const Case kFailedReadCases[] = {
    // ---- the partner documents: the partner's check at the save ----
    {"partner documents", "a stored receipt's remark changed, saved while its supplier cannot be read",
     "FROM wldwb WHERE dwlx = ? AND dwmc", Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         t.saveWithRemarkChanged<PartnerDocForm>(Purchasing::kReceipt, t.storedDocument(kPurchaseReceipt, t.m_gys),
                                                 failNow, [](PartnerDocForm* f) { return f->txtdwmc; });
     }},
    {"partner documents", "a stored receipt's remark changed, saved with the server gone",
     "FROM wldwb WHERE dwlx = ? AND dwmc", Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         t.saveWithRemarkChanged<PartnerDocForm>(Purchasing::kReceipt, t.storedDocument(kPurchaseReceipt, t.m_gys),
                                                 failNow, [](PartnerDocForm* f) { return f->txtdwmc; });
     },
     true},
    {"partner documents", "a stored delivery's remark changed, saved while its customer cannot be read",
     "FROM wldwb WHERE dwlx = ? AND dwmc", Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         t.saveWithRemarkChanged<PartnerDocForm>(Sales::kDelivery, t.storedDocument(kSalesDelivery, t.m_kh), failNow,
                                                 [](PartnerDocForm* f) { return f->txtdwmc; });
     }},
    // ---- the orders ----
    {"orders", "a stored purchase order's remark changed, saved while its supplier cannot be read",
     "FROM wldwb WHERE dwlx = ? AND dwmc", Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         t.saveWithRemarkChanged<OrderForm>(Purchasing::kOrder, t.storedDocument(kPurchaseOrder, t.m_gys), failNow,
                                            [](OrderForm* f) { return f->txtdwmc; });
     }},
    {"orders", "a stored sales order's remark changed, saved while its customer cannot be read",
     "FROM wldwb WHERE dwlx = ? AND dwmc", Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         t.saveWithRemarkChanged<OrderForm>(Sales::kOrder, t.storedDocument(kSalesOrder, t.m_kh), failNow,
                                            [](OrderForm* f) { return f->txtdwmc; });
     }},
    // ---- the money vouchers: the partner's, the handler's and the account's checks ----
    {"money vouchers", "a stored payment's remark changed, saved while its supplier cannot be read",
     "FROM wldwb WHERE dwlx = ? AND dwmc", Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         t.saveWithRemarkChanged<VoucherForm>(Purchasing::kPayment, t.storedPayment(), failNow,
                                              [](VoucherForm* f) { return f->txtdwmc; });
     }},
    {"money vouchers", "a stored payment saved while its handler cannot be read", "SELECT id FROM ygxxb WHERE id",
     Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         t.saveWithRemarkChanged<VoucherForm>(Purchasing::kPayment, t.storedPayment(), failNow);
     }},
    {"money vouchers", "a stored payment saved while its account cannot be read", "SELECT id FROM yhzhb WHERE id",
     Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         t.saveWithRemarkChanged<VoucherForm>(Purchasing::kPayment, t.storedPayment(), failNow);
     }},
    // ---- the cash dialogs and the stock documents: the reads of the save's transaction ----
    {"cash dialogs", "a stored deposit saved while its accounts cannot be read", "FROM yhzhb", Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         t.saveWithRemarkChanged<frmqtgl_cqkd>("frmqtgl_cqkd", t.storedDeposit(), failNow);
     }},
    {"stock documents", "a stored transfer saved while its warehouses cannot be read", "FROM ckglb", Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         t.saveWithRemarkChanged<StockDocForm>(Stock::kTransfer, t.storedDocument(kTransfer, 0), failNow);
     }},
    // ---- the base-data editors and deletes ----
    {"base-data editors", "a goods item's remark changed, saved while its code's uniqueness cannot be read",
     "FROM spxxb WHERE spbh", Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         FlexGrid* g = t.listWithRow(Basedata::kGoodsList, "spmc", "螺丝");
         ASSERT_TRUE(g);
         bool opened = false;
         onDialog<frmjbxx_spgl_editsp>([&](frmjbxx_spgl_editsp* e) {
             opened = true;
             e->txtbz->setText(QStringLiteral("改过的备注"));
             failNow();
             e->cmdqd->click();
             EXPECT_EQ(e->txtbz->text(), "改过的备注");
             EXPECT_EQ(e->txtspbh->text(), "SP螺丝");
             e->reject();
         });
         FailedReadsTest::click(g->parentWidget()->window(), "cmdxgsp");
         EXPECT_TRUE(opened);
     },
     false, "保存商品失败："},
    {"base-data editors", "a new warehouse saved while its code's uniqueness cannot be read", "FROM ckglb WHERE \"ckbh\"",
     Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         QWidget* list = nullptr;
         t.listWithRow(Basedata::kWarehouseList, "ckmc", "一号库", &list);
         bool opened = false;
         onDialog<QDialog>([&](QDialog* e) {
             opened = true;
             auto* code = e->findChild<QLineEdit*>("txtckbh");
             auto* name = e->findChild<QLineEdit*>("txtckmc");
             ASSERT_TRUE(code && name);
             code->setText(QStringLiteral("CK0009"));
             name->setText(QStringLiteral("三号库"));
             failNow();
             FailedReadsTest::click(e, "cmdqd");
             EXPECT_EQ(code->text(), "CK0009");
             EXPECT_EQ(name->text(), "三号库");
             e->reject();
         });
         FailedReadsTest::click(list, "cmdxz");
         EXPECT_TRUE(opened);
     }},
    {"base-data deletes", "a supplier deleted while its documents cannot be counted", "FROM cgb", Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         QWidget* list = nullptr;
         t.listWithRow(Basedata::kSupplierList, "dwmc", "华东供应商", &list);
         failNow();
         FailedReadsTest::click(list, "cmdscdw");
     },
     false, "删除失败："},
    {"base-data deletes", "a goods item deleted while its stock cannot be read", "FROM ckglb_mx WHERE spid",
     Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         QWidget* list = nullptr;
         t.listWithRow(Basedata::kGoodsList, "spmc", "螺丝", &list);
         failNow();
         FailedReadsTest::click(list, "cmdscsp");
     },
     false, "删除商品失败："},
    {"base-data deletes", "the cash account deleted while its name cannot be read", "SELECT yhmc FROM yhzhb",
     Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         QWidget* list = nullptr;
         t.listWithRow(Basedata::kAccountList, "yhmc", "现金", &list);
         failNow();
         MsgBox::pushAnswer(MsgBox::Yes);  // the question, should it come
         FailedReadsTest::click(list, "cmdsc");
     }},
    // ---- the pick boxes and the type-ahead ----
    {"pick boxes", "a supplier typed into a new receipt and taken with Enter while the list cannot be read",
     "FROM wldwb WHERE", Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         bool opened = false;
         onDialog<PartnerDocForm>([&](PartnerDocForm* f) {
             opened = true;
             failNow();
             f->txtdwmc->setText(QStringLiteral("华东"));
             QTest::keyClick(f->txtdwmc, Qt::Key_Return);
             EXPECT_EQ(f->txtdwmc->text(), "华东");
             t.keepSaid();
             MsgBox::pushAnswer(MsgBox::Yes);  // to close it unsaved
             f->reject();
         });
         Registers::openDocument(QString::fromLatin1(Purchasing::kReceipt), nullptr, QStringLiteral("Add"), 0);
         EXPECT_TRUE(opened);
     }},
    {"pick boxes", "a goods code typed into an opening loan and the box left while the goods cannot be read",
     "FROM spxxb INNER JOIN spxxb_jg", Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         t.exec("INSERT INTO spxxb_jg (spid, ysjj, yssj) VALUES (?, 5, 8)", {t.m_g1});
         lc::qybz = 0;  // the opening phase
         auto* list = FormRegistry::show<frmjbxx_qcxx_qcjrjc>(false);
         ASSERT_TRUE(list);
         bool opened = false;
         onDialog<frmjbxx_qcxx_qcjrjc_edit>([&](frmjbxx_qcxx_qcjrjc_edit* e) {
             opened = true;
             QApplication::setActiveWindow(e);
             e->txtspmc->setFocus();
             e->txtspmc->setText(QStringLiteral("SP螺丝"));
             failNow();
             e->txtsl->setFocus();
             EXPECT_EQ(e->txtspmc->text(), "SP螺丝");
             t.keepSaid();
             e->reject();
         });
         list->cmdxz->click();
         EXPECT_TRUE(opened);
     }},
    {"base-data editors", "an in/out type's direction changed while its use cannot be read", "FROM qtcrkb WHERE lxid",
     Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         t.exec("INSERT INTO qtcrkb_lx (lxmc, lx) VALUES ('盘盈', 0)");
         QWidget* list = nullptr;
         t.listWithRow(Basedata::kInOutTypeList, "lxmc", "盘盈", &list);
         bool opened = false;
         onDialog<QDialog>([&](QDialog* e) {
             opened = true;
             auto* direction = e->findChild<QComboBox*>("cbolx");
             ASSERT_TRUE(direction);
             direction->setCurrentIndex(1);
             failNow();
             FailedReadsTest::click(e, "cmdqd");
             EXPECT_EQ(direction->currentIndex(), 1);
             EXPECT_TRUE(e->isVisible());
             e->reject();
         });
         FailedReadsTest::click(list, "cmdxg");
         EXPECT_TRUE(opened);
     }},
    {"base-data editors", "a goods item opened for change while it cannot be read", "FROM spxxb INNER JOIN spxxb_lb",
     Said::WindowLoad,
     [](FailedReadsTest& t, const auto& failNow) {
         // With nothing to store.
         t.goodsEditorOpened("cmdxgsp", [](frmjbxx_spgl_editsp* e) { EXPECT_FALSE(e->cmdqd->isEnabled()); }, failNow);
     }},
    // ---- the cash account fees are paid from, where the start could not read it ----
    {"partner documents", "a new receipt with a fee saved while the cash account cannot be read",
     "FROM yhzhb WHERE yhmc", Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         lc::xjzhidRead = false;
         onDialog<PartnerDocForm>([&](PartnerDocForm* f) {
             t.fillReceipt(f);
             failNow();
             f->cmdbc->click();
             EXPECT_TRUE(f->cmdbc->isEnabled());
             EXPECT_EQ(f->txtfjfy->text(), Fmt_Je(5));
             t.keepSaid();
             MsgBox::pushAnswer(MsgBox::Yes);  // to close it unsaved
             f->reject();
         });
         Registers::openDocument(QString::fromLatin1(Purchasing::kReceipt), nullptr, QStringLiteral("Add"), 0);
     }},
    // ---- the price picks of the line editors ----
    {"price picks", "a stored delivery's line priced by the sale price pick while the prices cannot be read",
     "SELECT spxxb_jg.* FROM spxxb_jg", Said::WindowLoad,
     [](FailedReadsTest& t, const auto& failNow) {
         t.repriceWithThePick(Sales::kDelivery, kSalesDelivery, t.m_kh, failNow);
     }},
    {"price picks", "a stored receipt's line priced by the purchase price pick while the prices cannot be read",
     "SELECT spxxb_jg.* FROM spxxb_jg", Said::WindowLoad,
     [](FailedReadsTest& t, const auto& failNow) {
         t.repriceWithThePick(Purchasing::kReceipt, kPurchaseReceipt, t.m_gys, failNow);
     }},
    // ---- the categories ----
    {"categories", "a goods category deleted while its sub-categories cannot be counted",
     "SELECT 1 FROM spxxb_lb WHERE", Said::Kind,
     [](FailedReadsTest&, const auto& failNow) {
         bool opened = false;
         onDialog<CategoryEditor>([&](CategoryEditor* e) {
             opened = true;
             clickNode(e->TreeView1, QStringLiteral("key0001"));
             failNow();
             e->cmdsclb->click();
             EXPECT_TRUE(e->TreeView1->node(QStringLiteral("key0001")));
         });
         Category_Edit(CategoryKind::goods(), nullptr);
         EXPECT_TRUE(opened);
     }},
    {"categories", "a goods category opened for change while its prefix cannot be read", "SELECT pysz FROM spxxb_lb",
     Said::WindowLoad,
     [](FailedReadsTest& t, const auto& failNow) {
         onDialog<CategoryEditor>([&](CategoryEditor* e) {
             clickNode(e->TreeView1, QStringLiteral("key0001"));
             // On the files it shows, with nothing to store; on the server it is not shown.
             if (!onServer())
                 onDialog<CategoryDialog>([&](CategoryDialog* d) {
                     EXPECT_FALSE(d->cmdqd->isEnabled());
                     t.keepSaid();
                     d->reject();
                 });
             failNow();
             e->cmdxglb->click();
             if (onServer()) t.keepSaid();
         });
         Category_Edit(CategoryKind::goods(), nullptr);
     }},
    {"base-data editors", "a new goods item whose code cannot be proposed", "SELECT spbh FROM spxxb WHERE lbkey",
     Said::WindowLoad,
     [](FailedReadsTest& t, const auto& failNow) {
         t.goodsEditorOpened("cmdxzsp", [](frmjbxx_spgl_editsp* e) { EXPECT_EQ(e->txtspbh->text(), ""); }, failNow);
     }},
    {"base-data editors", "a goods item opened for change while its stock cannot be read",
     "FROM ckglb INNER JOIN ckglb_mx", Said::WindowLoad,
     [](FailedReadsTest& t, const auto& failNow) {
         t.goodsEditorOpened("cmdxgsp", [](frmjbxx_spgl_editsp* e) { EXPECT_EQ(e->VSFlexGrid1->Rows(), 1); }, failNow);
     }},
    {"partner documents", "a new retail sale opened while its default warehouse cannot be read",
     "FROM ckglb WHERE sfmr = 1", Said::WindowLoad,
     [](FailedReadsTest& t, const auto& failNow) {
         t.exec("UPDATE ckglb SET sfmr = 1 WHERE id = ?", {t.m_ckA});
         // On the files it shows without a warehouse; on the server it is not shown.
         if (!onServer())
             onDialog<PartnerDocForm>([&](PartnerDocForm* f) {
                 EXPECT_EQ(f->cbockmc->currentIndex(), -1);
                 t.keepSaid();
                 f->reject();
             });
         failNow();
         Registers::openDocument(QString::fromLatin1(Sales::kRetail), nullptr, QStringLiteral("Add"), 0);
     }},
    {"base-data editors", "a goods item opened for change while its units cannot be read", "from \"fz_dwb\" where len(",
     Said::WindowLoad,
     [](FailedReadsTest& t, const auto& failNow) {
         t.goodsEditorOpened(
             "cmdxgsp", [](frmjbxx_spgl_editsp* e) { EXPECT_EQ(e->cmbspdw->currentText(), ""); }, failNow);
     }},
    {"grid layouts", "a list's grid layout opened while its columns cannot be read",
     "SELECT * FROM GridSet WHERE FormName = ? AND GridName = ? AND Visible", Said::WindowLoad,
     [](FailedReadsTest& t, const auto& failNow) {
         QWidget* list = t.openList(Basedata::kWarehouseList);
         if (!onServer())
             onDialog<frmGridSet>([&](frmGridSet* d) {
                 EXPECT_EQ(d->VSFlexGrid1->Rows(), 1);
                 t.keepSaid();
                 d->reject();
             });
         failNow();
         FailedReadsTest::click(list, "cmdgrid");
     }},
    // ---- the printouts ----
    {"printouts", "a stored receipt printed while the page settings cannot be read", "from Report where frmName",
     Said::Kind, [](FailedReadsTest& t, const auto& failNow) { t.printStored(failNow); }},
    {"printouts", "a stored receipt printed while its supplier's address cannot be read",
     "SELECT dwdz, lxr, dh FROM wldwb", Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) { t.printStored(failNow); }},
    {"printouts", "a stored receipt printed while the print texts cannot be read", "from reportset where frmname",
     Said::Kind, [](FailedReadsTest& t, const auto& failNow) { t.printStored(failNow); }},
    // ---- the registers' delete ----
    {"registers", "a payment deleted from its register while it cannot be read", "SELECT sys FROM fkb", Said::Kind,
     [](FailedReadsTest& t, const auto& failNow) {
         t.storedPayment();
         QWidget* list = nullptr;
         t.listWithRow(Purchasing::kPaymentRegister, "djh", "FK-1", &list);
         failNow();
         MsgBox::pushAnswer(MsgBox::Yes);  // the question, should it come
         FailedReadsTest::click(list, "cmdsc");
     }},
    // ---- the administration ----
    {"administration", "an operator's rights opened while they cannot be read", "SELECT qx FROM czyb",
     Said::WindowLoad,
     [](FailedReadsTest& t, const auto& failNow) {
         QWidget* list = nullptr;
         t.listWithRow(Admin::kOperatorList, "user", "system", &list);
         failNow();
         FailedReadsTest::click(list, "cmdqx");
         EXPECT_EQ(Modal::log().size(), 0) << "shown";
     }},
    {"administration", "the password changed while the operator cannot be read", "FROM czyb WHERE id", Said::Kind,
     [](FailedReadsTest&, const auto& failNow) {
         frmxtgl_mmxg d;
         d.show();
         d.txtymm->setText(QString());
         d.txtxmm->setText(QStringLiteral("new"));
         d.txtxmmcf->setText(QStringLiteral("new"));
         failNow();
         d.cmdxg->click();
         EXPECT_TRUE(d.isVisible());
         EXPECT_EQ(d.txtxmm->text(), "new");
     }},
    {"administration", "the settings opened while they cannot be read", "FROM xtglb", Said::WindowLoad,
     [](FailedReadsTest&, const auto& failNow) {
         failNow();
         FormRegistry::open(QString::fromLatin1(Admin::kSettings));
         EXPECT_EQ(Modal::log().size(), 0) << "shown";
     }},
};

struct Param {
    const Case* c;
    Failure kind;
};

void PrintTo(const Param& p, std::ostream* os)
{
    PrintTo(*p.c, os);
    *os << " (failure " << int(p.kind) << ")";
}

// Each case with each failure: on the server a lost server, on the files another process's lock and a damaged disk.
std::vector<Param> params()
{
    std::vector<Param> all;
    for (const Case& c : kFailedReadCases)
        for (Failure kind : {Failure::Lost, Failure::Busy, Failure::Damaged}) all.push_back({&c, kind});
    return all;
}

class FailedReadCases : public FailedReadsTest, public ::testing::WithParamInterface<Param> {};
}  // namespace

TEST_P(FailedReadCases, TheFailureIsSaidAsItsKindAndNothingIsStored)
{
    const Case& c = *GetParam().c;
    const Failure kind = GetParam().kind;
    if ((kind == Failure::Lost) != onServer()) GTEST_SKIP() << "a failure of the other engine";
    m_db.reset();
    QStringList before;
    bool failed = false;
    const bool stops = c.stopServer && onServer();
    c.act(*this, [&] {
        before = stored();
        failed = true;
        MsgBox::clearLog();
        Modal::clearLog();
        if (stops)
            serverStops();
        else
            DbTest::failReads(QString::fromLatin1(c.reads), kind);
    });
    const QStringList said = m_said ? *m_said : MsgBox::texts();
    DbTest::clearReadFaults();
    if (stops) serverStarts();
    FormRegistry::closeAll();
    ASSERT_TRUE(failed) << "the read was never made to fail";
    const QString words = c.said == Said::WindowLoad && kind == Failure::Lost
                              ? DbFailure::sentence(QString::fromUtf8(DbFailure::kUnreachable))
                              : QString::fromUtf8(c.before) + DbFailure::text(kind);
    EXPECT_EQ(said, QStringList{words});
    EXPECT_EQ(Modal::pending(), 0);
    EXPECT_EQ(stored(), before);
    m_db = mainDb();
}

namespace {
std::string paramName(const ::testing::TestParamInfo<Param>& info)
{
    static const char* const kinds[] = {"lost", "busy", "damaged"};
    return "case" + std::to_string(info.index / 3) + "_" + kinds[info.index % 3];
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(EveryFamily, FailedReadCases, ::testing::ValuesIn(params()), paramName);

// A start that could not read the cash account leaves it to the first save that pays from it: the fee is taken from
// the cash account, never from an account 0 that names none.
TEST_F(FailedReadsTest, AFeePaidWhereTheStartCouldNotReadTheCashAccountIsTakenFromIt)
{
    lc::xjzhid = 0;
    lc::xjzhidRead = false;
    const double cash = mainDb()->scalar("SELECT yhye FROM yhzhb WHERE id = ?", {m_cash}).toDouble();
    onDialog<PartnerDocForm>([&](PartnerDocForm* f) {
        fillReceipt(f);
        f->cmdbc->click();
        EXPECT_EQ(MsgBox::lastText(), "保存成功!");
        f->reject();
    });
    Registers::openDocument(QString::fromLatin1(Purchasing::kReceipt), nullptr, QStringLiteral("Add"), 0);
    EXPECT_EQ(rows(*mainDb(), "SELECT yhzhid, hjje FROM qtszb ORDER BY id"),
              QStringList{QStringLiteral("%1|-5").arg(m_cash)});
    EXPECT_DOUBLE_EQ(mainDb()->scalar("SELECT yhye FROM yhzhb WHERE id = ?", {m_cash}).toDouble(), cash - 5);
    EXPECT_EQ(lc::xjzhid, m_cash);
}

// A record saved whose read back for the window fails is said stored, with the failure: never a list without the row
// the clerk just added without a word.
TEST_F(FailedReadsTest, ARecordSavedWhoseReadBackFailsIsSaidStored)
{
    const QString said =
        DbFailure::sentence(QStringLiteral("已保存，但未能读出保存后的内容：") + DbFailure::cause(Failure::Busy));
    const struct {
        const char* what;
        const char* reads;
        const char* stored;
        std::function<void(FailedReadsTest&, const std::function<void()>& failNow)> act;
    } cases[] = {
        {"a new unit, its list row", "WHERE fz_dwb.id", "SELECT dwmc FROM fz_dwb WHERE dwmc = '箱'",
         [](FailedReadsTest& t, const auto& failNow) {
             QWidget* list = t.openList(Basedata::kUnitList);
             onDialog<QDialog>([&](QDialog* e) {
                 e->findChild<QLineEdit*>("txtdwmc")->setText(QStringLiteral("箱"));
                 failNow();
                 MsgBox::pushAnswer(MsgBox::No);  // no further unit
                 FailedReadsTest::click(e, "cmdqd");
             });
             FailedReadsTest::click(list, "cmdxz");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(*this, [&] {
            MsgBox::clearLog();
            DbTest::failReads(QString::fromLatin1(c.reads), Failure::Busy);
        });
        DbTest::clearReadFaults();
        EXPECT_EQ(MsgBox::texts().count(said), 1) << MsgBox::texts().join('\n').toStdString();
        EXPECT_EQ(rows(*mainDb(), QString::fromUtf8(c.stored)).size(), 1);
        FormRegistry::closeAll();
    }
}

// ---- a lock another program holds, for real ----
namespace {
struct HeldCase {
    const char* what;
    const char* tables;       // what the other session holds on the server; on the files it holds the whole file
    const char* before = "";  // the form's own words before the lock's
    // Drives the forms: `holdNow` has the other program take its lock from then on.
    std::function<void(FailedReadsTest&, const std::function<void()>& holdNow)> act;
};

void PrintTo(const HeldCase& c, std::ostream* os)
{
    *os << c.what;
}

const HeldCase kHeldCases[] = {
    {"a stored receipt opened from its register", "cgb, cgb_mx, wldwb, ckglb, ygxxb, yhzhb", "",
     [](FailedReadsTest& t, const auto& holdNow) {
         const qint64 id = t.storedDocument(kPurchaseReceipt, t.m_gys);
         holdNow();
         // Its load is one command: what is said by the time it shows.
         onDialog<PartnerDocForm>([&](PartnerDocForm* f) {
             t.keepSaid();
             f->cmdbc->click();  // a form without its document stores nothing
             EXPECT_EQ(MsgBox::lastText(), "单据读取失败，不能保存！请关闭窗口后重新打开。");
             f->reject();
         });
         Registers::openDocument(QString::fromLatin1(Purchasing::kReceipt), nullptr, QStringLiteral("Edit"), id);
     }},
    {"a new receipt saved", "wldwb, cgb, cgb_mx, spxxb", "",
     [](FailedReadsTest& t, const auto& holdNow) {
         onDialog<PartnerDocForm>([&](PartnerDocForm* f) {
             pickPartner(f, QStringLiteral("华东"));
             addLine(f, QStringLiteral("SP螺丝"), QStringLiteral("2"), QStringLiteral("10"));
             holdNow();
             f->cmdbc->click();
             t.keepSaid();
             EXPECT_EQ(f->VSFlexGrid1->Rows(), 2);
             EXPECT_TRUE(f->cmdbc->isEnabled());
             MsgBox::pushAnswer(MsgBox::Yes);  // to close it unsaved
             f->reject();
         });
         Registers::openDocument(QString::fromLatin1(Purchasing::kReceipt), nullptr, QStringLiteral("Add"), 0);
     }},
    {"a new warehouse saved", "ckglb", "",
     [](FailedReadsTest& t, const auto& holdNow) {
         QWidget* list = nullptr;
         t.listWithRow(Basedata::kWarehouseList, "ckmc", "一号库", &list);
         onDialog<QDialog>([&](QDialog* e) {
             e->findChild<QLineEdit*>("txtckbh")->setText(QStringLiteral("CK0009"));
             e->findChild<QLineEdit*>("txtckmc")->setText(QStringLiteral("三号库"));
             holdNow();
             FailedReadsTest::click(e, "cmdqd");
             t.keepSaid();
             EXPECT_EQ(e->findChild<QLineEdit*>("txtckmc")->text(), "三号库");
             e->reject();
         });
         FailedReadsTest::click(list, "cmdxz");
     }},
    {"a supplier deleted", "wldwb", "删除失败：",
     [](FailedReadsTest& t, const auto& holdNow) {
         QWidget* list = nullptr;
         t.listWithRow(Basedata::kSupplierList, "dwmc", "华东供应商", &list);
         holdNow();
         MsgBox::pushAnswer(MsgBox::Ok);  // the question, should it come
         FailedReadsTest::click(list, "cmdscdw");
         t.keepSaid();
     }},
    {"a new delivery's line priced by the sale price pick", "spxxb_jg", "",
     [](FailedReadsTest& t, const auto& holdNow) {
         t.exec("INSERT INTO spxxb_jg (spid, yssj) VALUES (?, 12.5)", {t.m_g1});
         onDialog<PartnerDocForm>([&](PartnerDocForm* f) {
             onDialog<PriceLineEditor>([&](PriceLineEditor* e) {
                 e->txtspmc->setText(QStringLiteral("SP螺丝"));
                 QTest::keyClick(e->txtspmc, Qt::Key_Return);
                 e->txtdj->setText(QStringLiteral("11"));
                 holdNow();
                 e->cmddj->click();
                 t.keepSaid();
                 EXPECT_EQ(e->txtdj->text(), "11");
                 e->reject();
             });
             f->cmdxz->click();
             MsgBox::pushAnswer(MsgBox::Yes);  // to close it unsaved
             f->reject();
         });
         Registers::openDocument(QString::fromLatin1(Sales::kDelivery), nullptr, QStringLiteral("Add"), 0);
     }},
};

class HeldLockCases : public FailedReadsTest, public ::testing::WithParamInterface<HeldCase> {};
}  // namespace

// Another program holds the data (on the files the file itself, by its exclusive locking mode; on the server the
// tables the command reads, locked against readers): each command says the lock in the server's words, once, after
// one wait, keeps what the clerk entered and stores nothing.
TEST_P(HeldLockCases, TheLockIsSaidOnceAsALockAndNothingIsStored)
{
    const HeldCase& c = GetParam();
    Settings::setValue("Database/BusyTimeoutMs", 300);
    Connection::closeIdle();  // the lock timeout of the server's sessions from now on
    m_db.reset();
    QStringList before;
    std::unique_ptr<HeldByAnother> held;
    c.act(*this, [&] {
        before = stored();
        Connection::closeIdle();
        MsgBox::clearLog();
        m_waitsFrom = TestSupport::logText().size();
        held = std::make_unique<HeldByAnother>(QString::fromLatin1(c.tables).split(QStringLiteral(", ")));
        ASSERT_TRUE(held->held());
    });
    ASSERT_TRUE(held) << "the lock was never taken";
    ASSERT_TRUE(m_said) << "nothing kept of what was said";
    EXPECT_EQ(*m_said, QStringList{QString::fromUtf8(c.before) + DbFailure::text(Failure::Busy)});
    EXPECT_EQ(m_waits, 1);
    held.reset();
    FormRegistry::closeAll();
    EXPECT_EQ(Modal::pending(), 0);
    EXPECT_EQ(stored(), before);
    m_db = mainDb();
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, HeldLockCases, ::testing::ValuesIn(kHeldCases));
