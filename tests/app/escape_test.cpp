// Escape in every window the program opens, as a clerk meets them: each form the menus open by name, and the dialogs
// it opens in turn (a new document and a stored one opened by 修改 from its register, their line editors, the picks,
// the price pick, the fees, the search and layout dialogs, the editors of the lists). Something is entered, Escape is
// pressed where the focus is, and the window stays open, asks nothing and keeps what was entered; no button of it is
// a default button. Only the retail line editor's name box takes Escape: it closes the editor, writing no line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <vector>

#include "admin/yearclose.h"
#include "basedata/basedata.h"
#include "basedata/baseeditor.h"
#include "cash/cash.h"
#include "core/context.h"
#include "documents/docform.h"
#include "editors/lineeditor.h"
#include "picks/picks.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "posting/cashvouchers.h"
#include "posting/voucherdoc.h"
#include "purchasing/purchasing.h"
#include "registerforms.h"
#include "registers/docregister.h"
#include "sales/sales.h"
#include "shell/mdifrmmain.h"
#include "stock/stock.h"
#include "support/formdriver.h"
#include "support/postingfixture.h"
#include "support/screen.h"

using namespace TestSupport;

namespace {
// The buttons that open a dialog rather than change data (新增, 修改 over a row, 查找 and the like).
bool opensDialog(const QString& name)
{
    static const QStringList kOpeners{"cmdqxz", "cmdhxz", "cmdgrid", "cmdbgsz",  "cmdfjfy", "cmddwmc", "cmdspmc",
                                      "cmddj",  "cmdtj",  "cmdlb",   "cmdyrdhd", "cmddr",   "cmdqk",   "cmdqx"};
    for (const char* prefix : {"cmdxz", "cmdxg", "cmdcz"})
        if (name.startsWith(QLatin1String(prefix))) return true;
    return kOpeners.contains(name);
}
bool needsRow(const QString& name)
{
    return (name.startsWith(QLatin1String("cmdxg")) && name != QLatin1String("cmdxglb")) ||
           name == QLatin1String("cmdqk") || name == QLatin1String("cmdqx");
}
// The grid of the window's rows that a 修改 acts on: the first shown one holding a row.
FlexGrid* rowGrid(QWidget* w)
{
    for (FlexGrid* g : w->findChildren<FlexGrid*>())
        if (g->window() == w->window() && g->isVisible() && g->Rows() > g->FixedRows()) return g;
    return nullptr;
}

// A box a clerk types into: shown, enabled, editable, not a part of a list or a date box.
bool typedInto(const QLineEdit* e)
{
    return e->isVisible() && e->isEnabled() && !e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget()) &&
           !qobject_cast<QAbstractSpinBox*>(e->parentWidget());
}

// The box to enter something into: the remark where there is one, else the box with the focus, else the first.
QLineEdit* entryBox(QWidget* w)
{
    if (auto* bz = w->findChild<QLineEdit*>("txtbz"); bz && bz->window() == w->window() && typedInto(bz)) return bz;
    if (auto* f = qobject_cast<QLineEdit*>(w->window()->focusWidget()); f && w->isAncestorOf(f) && typedInto(f))
        return f;
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
        if (e->window() == w->window() && typedInto(e)) return e;
    return nullptr;
}

class EscapeTest : public PostingTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        RegisterForms();
        m_kh = insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (2, 'key0001', 'KH0001', '华南客户')");
        m_g1 = goods("螺丝", 100, 5);
        m_g2 = goods("螺母", 100, 2);
        insert("INSERT INTO qtcrkb_lx (lxmc, lx) VALUES ('领用出库', 1)");
        m_main = FormRegistry::instance<MDIfrmmain>();
        m_main->resize(1300, 700);
        m_main->show();
        m_main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_main));
        clearSeams();
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        clearSeams();
        PostingTest::TearDown();
    }

    // One stored document of every kind, each in its register's month: a goods document, a payment and a receipt,
    // a deposit and an income voucher.
    void storeOneOfEach()
    {
        const qint64 walkIn = qint64(num("SELECT id FROM wldwb WHERE dwbh = 'lskh'"));
        const qint64 lx = qint64(num("SELECT id FROM qtcrkb_lx WHERE lxmc = '领用出库'"));
        const struct {
            const DocKind* kind;
            qint64 partner;
        } goodsKinds[] = {{&kPurchaseReceipt, m_gys},
                          {&kPurchaseReturn, m_gys},
                          {&kPurchaseOrder, m_gys},
                          {&kSalesDelivery, m_kh},
                          {&kSalesReturn, m_kh},
                          {&kSalesOrder, m_kh},
                          {&kRetailSale, walkIn},
                          {&kLossOverage, 0},
                          {&kTransfer, 0},
                          {&kOtherInOut, 0},
                          {&kLend, m_kh},
                          {&kAssembly, 0}};
        qint64 receipt = 0, delivery = 0;
        for (const auto& g : goodsKinds) {
            const DocKind& k = *g.kind;
            const bool money = k.accountSign != 0;
            Document d =
                document(k, header(g.partner, k.stockSign || k.moves ? m_ckA : 0, money ? m_cash : 0, m_jbr, lc::dlrq),
                         {{m_g1, 2, 10}, {m_g2, 3, 4}}, 0);
            if (&k == &kRetailSale) {
                d.head.sfje = d.head.yhhje;
                d.head.qkje = 0;
            }
            if (&k == &kAssembly) d.lines[1].part = 1;
            if (&k == &kTransfer) d.head.more = {{"fhckid", m_ckA}, {"shckid", m_ckB}};
            if (&k == &kLossOverage) d.head.more.insert("djlx", 0);
            if (&k == &kLend) d.head.more.insert("djlx", 2);
            if (&k == &kOtherInOut) d.head.more.insert("lxid", lx);
            const PostResult r = save(k, d, SaveMode::Add);
            ASSERT_TRUE(r.ok()) << k.table.toStdString() << ": " << r.message.toStdString();
            if (&k == &kPurchaseReceipt) receipt = d.head.id;
            if (&k == &kSalesDelivery) delivery = d.head.id;
        }
        for (const bool payment : {true, false}) {
            Voucher v{.djh = payment ? "FK-1" : "SK-1",
                      .autodjh = payment ? "FK-1" : "SK-1",
                      .dwid = payment ? m_gys : m_kh,
                      .yhzhid = m_cash,
                      .jbrid = m_jbr,
                      .ywrq = lc::dlrq,
                      .zdr = "系统管理员",
                      .amount = 5,
                      .lines = {{payment ? receipt : delivery, 0.0, 32.0, 5}}};
            const PostResult r = Posting::inTransaction([&](Connection& c) {
                return saveVoucher(c, payment ? kSupplierPayment : kCustomerReceipt, v, SaveMode::Add);
            });
            ASSERT_TRUE(r.ok()) << r.message.toStdString();
        }
        DepositVoucher deposit{.djh = "CQK-1",
                               .autodjh = "CQK-1",
                               .ywrq = lc::dlrq,
                               .zczhid = m_bank,
                               .zrzhid = m_cash,
                               .je = 300,
                               .jbrid = m_jbr,
                               .zdr = "系统管理员"};
        ASSERT_TRUE(Posting::inTransaction([&](Connection& c) {
                        return CashVouchers::saveDeposit(c, deposit, SaveMode::Add, lc::dlrq);
                    }).ok());
        OtherVoucher other{.djh = "QTSZ-1",
                           .autodjh = "QTSZ-1",
                           .ywrq = lc::dlrq,
                           .jbrid = m_jbr,
                           .yhzhid = m_bank,
                           .zdr = "系统管理员",
                           .hjje = 100,
                           .lines = {{"利息", "收入", 100}}};
        ASSERT_TRUE(Posting::inTransaction([&](Connection& c) {
                        return CashVouchers::saveOther(c, other, SaveMode::Add, lc::dlrq);
                    }).ok());
    }

    // Something entered in `w` (a goods item chosen in a line editor, a text in its remark or first box), Escape
    // given where the focus is: `w` stays open, nothing is asked or opened, and what was entered stays. None of its
    // buttons is a default button.
    void escapeTakesNothing(QWidget* w)
    {
        std::vector<std::pair<QPointer<QLineEdit>, QString>> entered;
        if (auto* e = qobject_cast<PriceLineEditor*>(w); e && e->txtspmc->isEnabled()) {
            e->txtspmc->setText(QStringLiteral("螺丝"));
            QTest::keyClick(e->txtspmc, Qt::Key_Return);  // picked from the list
            entered.push_back({e->txtspmc, e->txtspmc->text()});
        }
        QLineEdit* box = entryBox(w);
        if (box) {
            box->setFocus();
            box->setText(QStringLiteral("12"));
            entered.push_back({box, box->text()});
        }
        QWidget* focus = w->window()->focusWidget();
        QWidget* target = focus && w->isAncestorOf(focus) ? focus : w;
        const QPointer<QWidget> guard(w);
        MsgBox::clearLog();
        const qsizetype dialogs = Modal::log().size();
        QTest::keyClick(target, Qt::Key_Escape);
        QCoreApplication::processEvents();
        ASSERT_TRUE(guard && guard->isVisible()) << "closed by Escape in " << target->objectName().toStdString();
        EXPECT_EQ(MsgBox::texts(), QStringList()) << "asked on Escape";
        EXPECT_EQ(Modal::log().size(), dialogs) << "a dialog opened on Escape";
        for (const auto& [e, text] : entered) {
            ASSERT_TRUE(e);
            EXPECT_EQ(e->text(), text) << e->objectName().toStdString();
        }
        for (const QPushButton* b : w->findChildren<QPushButton*>()) {
            if (b->window() != w->window()) continue;
            EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->text().toStdString() << " is a default button";
        }
    }

    // `w` checked, then the dialogs its buttons open, `depth` levels down; a register's 修改 opens its stored document.
    void walk(QWidget* w, int depth, const QString& path)
    {
        SCOPED_TRACE(path.toStdString());
        ASSERT_NO_FATAL_FAILURE(escapeTakesNothing(w));
        if (depth == 0) return;
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            if (b->window() != w->window() || !opensDialog(b->objectName())) continue;
            if (!b->isVisible() || !b->isEnabled()) continue;
            if (needsRow(b->objectName())) {
                FlexGrid* grid = rowGrid(w);
                if (!grid) continue;
                grid->Select(grid->FixedRows(), 1);
            }
            bool opened = false;
            Modal::push([&, depth](QDialog* d) {
                opened = true;
                MsgBox::clearLog();
                walk(d, depth - 1, path + " / " + b->objectName() + " " + d->objectName());
                MsgBox::clearLog();  // its closing question answered by its first button
            });
            b->click();
            if (!opened) Modal::clearLog();
            if (qobject_cast<DocRegister*>(w) && b->objectName() == QLatin1String("cmdxg")) {
                EXPECT_TRUE(opened) << "the stored document of " << w->objectName().toStdString() << " opened";
            }
            QCoreApplication::processEvents();
        }
    }

    MDIfrmmain* m_main = nullptr;
    qint64 m_kh = 0, m_g1 = 0, m_g2 = 0;
};

// What the menus open that is no window of its own: a command and its questions.
const QStringList kCommands{Admin::kYearClose, Admin::kReverseClose};

std::vector<std::string> registeredForms()
{
    RegisterForms();
    std::vector<std::string> names;
    for (const QString& n : FormRegistry::registered()) names.push_back(n.toStdString());
    return names;
}
}  // namespace

TEST_P(EscapeTest, TakesNothingInAnyWindowTheFormOpens)
{
    const QString name = QString::fromStdString(GetParam());
    ASSERT_NO_FATAL_FAILURE(storeOneOfEach());
    QMdiArea* area = m_main->mdiArea();
    const QList<QMdiSubWindow*> before = area->subWindowList();
    QList<QWidget*> windowsBefore;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) windowsBefore << w;
    bool opened = false;
    Modal::push([&](QDialog* d) {
        opened = true;
        MsgBox::clearLog();
        walk(d, 3, name);
        MsgBox::clearLog();
    });
    for (int i = 0; i < 4; ++i) MsgBox::pushAnswer(MsgBox::No);  // a command's questions declined
    ASSERT_TRUE(FormRegistry::open(name));
    QCoreApplication::processEvents();
    MsgBox::clearLog();
    Modal::clearLog();
    for (QMdiSubWindow* sub : area->subWindowList()) {
        if (before.contains(sub)) continue;
        opened = true;
        QWidget* child = sub->widget();
        walk(child, 3, name);
        EXPECT_TRUE(sub->isVisible()) << "the child window closed by Escape";
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !windowsBefore.contains(w)) {
            opened = true;
            walk(w, 1, name);
        }
    EXPECT_TRUE(opened || kCommands.contains(name)) << "nothing opened";
}

INSTANTIATE_TEST_SUITE_P(EveryForm, EscapeTest, ::testing::ValuesIn(registeredForms()),
                         [](const auto& info) { return info.param; });

// The same keys on a real screen (through the window system where it runs there): a stored receipt opened by 修改
// with its remark changed, the goods pick, a supplier editor, a new document whose close box still asks, a type-ahead
// list, and the retail editor's name box, which alone closes its window on Escape; and Enter, which presses a focused
// button and nothing else.
namespace {
class EscapeOnScreen : public EscapeTest {
protected:
    // Escape in `box` (given the focus, its window taking the keyboard) leaves its window open with `text` in it.
    static void stays(QLineEdit* box, const QString& text)
    {
        QWidget* window = box->window();
        ASSERT_TRUE(Screen::activate(window));
        box->setFocus();
        box->setText(text);
        MsgBox::clearLog();
        Screen::key(box, Qt::Key_Escape);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(MsgBox::texts(), QStringList());
    }
};
}  // namespace

TEST_F(EscapeOnScreen, AStoredDocumentAPickAndAnEditorStayOpen)
{
    ASSERT_NO_FATAL_FAILURE(storeOneOfEach());
    FormRegistry::open(Purchasing::kReceiptRegister);
    auto* reg = qobject_cast<DocRegister*>(m_main->mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(reg);
    ASSERT_EQ(reg->VSFlexGrid1->Rows(), 2);
    reg->VSFlexGrid1->Select(1, 1);
    bool stored = false;
    onDialog<DocForm>([&](DocForm* f) {
        stored = true;
        EXPECT_EQ(f->Editbz, "Edit");
        stays(f->findChild<QLineEdit*>("txtbz"), QStringLiteral("改了备注"));
    });
    reg->cmdxg->click();
    EXPECT_TRUE(stored);

    bool picked = false;
    Modal::push([&](QDialog* d) {
        picked = true;
        EXPECT_EQ(d->objectName(), Picks::kGoodsPick);
        stays(d->findChild<QLineEdit*>("txtgjz"), QStringLiteral("螺"));
    });
    FormRegistry::open(Picks::kGoodsPick);
    EXPECT_TRUE(picked);

    FormRegistry::open(Basedata::kSupplierList);
    QWidget* list = m_main->mdiArea()->activeSubWindow()->widget();
    auto* grid = list->findChild<FlexGrid*>("VSFlexGrid1");
    ASSERT_TRUE(grid && grid->Rows() == 2);
    grid->Select(1, 1);
    bool edited = false;
    onDialog<QDialog>([&](QDialog* d) {
        edited = true;
        stays(d->findChild<QLineEdit*>("txtdwmc"), QStringLiteral("华西供应商"));
    });
    auto* modify = list->findChild<QPushButton*>("cmdxgdw");
    ASSERT_TRUE(modify);
    modify->click();
    EXPECT_TRUE(edited);
}

// Escape leaves a new document as it is; its close box still asks before it goes.
TEST_F(EscapeOnScreen, TheCloseBoxOfANewDocumentStillAsks)
{
    bool opened = false;
    onDialog<DocForm>([&](DocForm* f) {
        opened = true;
        stays(f->findChild<QLineEdit*>("txtbz"), QStringLiteral("新单"));
        MsgBox::pushAnswer(MsgBox::No);
        f->close();
        EXPECT_EQ(MsgBox::texts(), QStringList{"单据还未保存，确认退出吗？"});
        EXPECT_TRUE(f->isVisible());
        MsgBox::clearLog();
        f->close();
        EXPECT_EQ(MsgBox::texts(), QStringList{"单据还未保存，确认退出吗？"});
        EXPECT_FALSE(f->isVisible());
    });
    Registers::openDocument(Purchasing::kReceipt, nullptr, "Add", 0);
    EXPECT_TRUE(opened);
}

// The borrow/lend document's partner type-ahead: Escape in the box or in its list leaves the list shown.
TEST_F(EscapeOnScreen, TheTypeAheadListStaysShown)
{
    bool opened = false;
    onDialog<DocForm>([&](DocForm* f) {
        opened = true;
        ASSERT_TRUE(Screen::activate(f));
        auto* box = f->findChild<QLineEdit*>("txtdwmc");
        auto* list = f->findChild<FlexGrid*>("VSFlexGrid2");
        ASSERT_TRUE(box && list);
        box->setFocus();
        box->setText(QStringLiteral("华"));
        EXPECT_EQ(listed(list), (QStringList{"华东供应商", "华南客户"}));
        Screen::key(box, Qt::Key_Escape);
        Screen::key(box, Qt::Key_Down);  // into the list
        ASSERT_TRUE(list->hasFocus());
        Screen::key(list, Qt::Key_Escape);
        EXPECT_TRUE(list->isVisible());
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(box->text(), "华");
        EXPECT_EQ(MsgBox::texts(), QStringList());
    });
    Registers::openDocument(Stock::kLend, nullptr, "Add", 0);
    EXPECT_TRUE(opened);
}

TEST_F(EscapeOnScreen, EscapeInTheRetailEditorsNameBoxClosesItWritingNoLine)
{
    bool added = false;
    onDialog<DocForm>([&](DocForm* f) {
        for (const bool nameBox : {false, true}) {
            onDialog<PriceLineEditor>([&](PriceLineEditor* e) {
                ASSERT_TRUE(Screen::activate(e));
                e->txtspmc->setText(QStringLiteral("螺丝"));
                QTest::keyClick(e->txtspmc, Qt::Key_Return);
                e->txtsl->setText(QStringLiteral("2"));
                QLineEdit* at = nameBox ? e->txtspmc : e->txtsl;
                at->setFocus();
                MsgBox::clearLog();
                Screen::key(at, Qt::Key_Escape);
                EXPECT_EQ(e->isVisible(), !nameBox) << (nameBox ? "name box" : "quantity box");
                EXPECT_EQ(MsgBox::texts(), QStringList());
                added = true;
            });
            f->cmdxz->click();
            EXPECT_EQ(f->VSFlexGrid1->Rows(), 1) << "a line written";
        }
    });
    Registers::openDocument(Sales::kRetail, nullptr, "Add", 0);
    EXPECT_TRUE(added);
}

TEST_F(EscapeOnScreen, EnterPressesTheFocusedButtonOnlyInTheEmployeeEditor)
{
    FormRegistry::open(Basedata::kEmployeeList);
    QWidget* list = m_main->mdiArea()->activeSubWindow()->widget();
    const qint64 employees = count("ygxxb");
    onDialog<BaseEditor>([&](BaseEditor* e) {
        ASSERT_TRUE(Screen::activate(e));
        auto* name = e->findChild<QLineEdit*>("txtygmc");
        auto* ok = e->findChild<QPushButton*>("cmdqd");
        ASSERT_TRUE(name && ok);
        EXPECT_FALSE(ok->isDefault() || ok->autoDefault()) << "确 定 drawn as the default button";
        name->setText(QStringLiteral("王五"));
        auto* check = e->findChild<QCheckBox*>("chkmryg");
        check->setFocus();
        MsgBox::clearLog();
        Screen::key(check, Qt::Key_Return);
        EXPECT_EQ(MsgBox::texts(), QStringList()) << "Enter on the check box pressed 确 定";
        EXPECT_EQ(count("ygxxb"), employees);
        ok->setFocus();
        MsgBox::pushAnswer(MsgBox::Yes);  // another one: the dialog stays
        Screen::key(ok, Qt::Key_Return);
        EXPECT_EQ(MsgBox::texts(), QStringList{"添加成功，是否继续添加？"});
        EXPECT_EQ(count("ygxxb"), employees + 1);
    });
    auto* add = list->findChild<QPushButton*>("cmdxz");
    ASSERT_TRUE(add);
    add->click();
}
