// The keys and the focus of every document form as a clerk meets them: a new document opened from its register (the
// register opened from the menu, then 新增 by its Alt+letter or by a click) has the focus in its first box; Tab walks
// the form's order with the date box as one stop between its neighbours, and Shift+Tab walks the same way back; a
// quick add in any of its lists, and in the fee names of its fees, chooses nothing afterwards.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "editors/docbits.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "registerforms.h"
#include "shell/mdifrmmain.h"
#include "support/formdriver.h"
#include "support/postingfixture.h"
#include "support/screen.h"

using namespace TestSupport;

namespace {
struct DocumentKeys {
    const char* item;   // the menu item of its register
    const char* first;  // the control that has the focus as a new document opens
    // The date box's neighbours in the form's order (from its last control the order goes on with its first).
    const char* beforeDate;
    const char* afterDate;
};

// Named by its register's menu item in the test names.
void PrintTo(const DocumentKeys& d, std::ostream* os)
{
    *os << d.item;
}

const DocumentKeys kDocuments[] = {
    {"jxcgl_cgdhd", "txtdwmc", "cmddwmc", "txtdjh"}, {"jxcgl_cgrkd", "txtdwmc", "cmddwmc", "txtdjh"},
    {"jxcgl_cgthd", "txtdwmc", "cmddwmc", "txtdjh"}, {"jxcgl_fkd", "txtdwmc", "cmddwmc", "txtdjh"},
    {"jxcgl_xsdhd", "txtdwmc", "cmddwmc", "txtdjh"}, {"jxcgl_lsckd", "cmdxz", "cbojbr", "txtyhhje"},
    {"jxcgl_xsckd", "txtdwmc", "cmddwmc", "txtdjh"}, {"jxcgl_xsthd", "txtdwmc", "cmddwmc", "txtdjh"},
    {"jxcgl_skd", "cmdxgje", "cboyhzh", "cmdxgje"},  {"jxcgl_qtcrk", "txtdjh", "txtdjh", "cbolx"},
    {"jxcgl_bsby", "txtdjh", "txtdjh", "cbodjlx"},   {"jxcgl_jrjc", "txtdwmc", "cmddwmc", "txtdjh"},
    {"jxcgl_spcz", "txtdjh", "txtdjh", "cbockmc"},   {"jxcgl_ckdb", "txtdjh", "txtdjh", "cbojbr"},
    {"qtgl_qtsz", "txtdjh", "txtdjh", "cboyhzh"},    {"qtgl_cqkgl", "dtpdqrq", "cmdtc", "txtdjh"},
};

class DocumentKeysTest : public PostingTest, public ::testing::WithParamInterface<DocumentKeys> {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        RegisterForms();
        insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (2, 'key0001', 'KH0001', '华南客户')");
        insert("INSERT INTO qtcrkb_lx (lxmc, lx) VALUES ('领用出库', 1)");
        m_main = FormRegistry::instance<MDIfrmmain>();
        m_main->resize(1300, 700);
        ASSERT_TRUE(Screen::activate(m_main));
        clearSeams();
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        clearSeams();
        PostingTest::TearDown();
    }

    // The register of the document chosen from the menu, and its 新增.
    QPushButton* registerAdd()
    {
        QAction* item = m_main->item(QString::fromLatin1(GetParam().item));
        if (!item || !item->isEnabled()) return nullptr;
        item->trigger();
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = m_main->mdiArea()->activeSubWindow();
        return sub && sub->widget() ? sub->widget()->findChild<QPushButton*>("cmdxz") : nullptr;
    }

    // The new document that `open` brings: `check` sees it with the keyboard, then it is closed, its question
    // answered Yes.
    static void onNewDocument(const std::function<void()>& open, const std::function<void(QDialog*)>& check)
    {
        bool opened = false;
        Modal::push([&](QDialog* d) {
            opened = true;
            ASSERT_TRUE(Screen::activate(d));
            check(d);
            MsgBox::pushAnswer(MsgBox::Yes);
        });
        open();
        QTRY_VERIFY_WITH_TIMEOUT(opened, 10000);
        Modal::clearLog();
        MsgBox::clearLog();
    }

    MDIfrmmain* m_main = nullptr;
};
}  // namespace

TEST_P(DocumentKeysTest, ANewDocumentOpensWithTheFocusInItsFirstBox)
{
    QPushButton* add = registerAdd();
    ASSERT_TRUE(add) << "no register with 新增 opened";
    const QString first = QString::fromLatin1(GetParam().first);
    const QKeySequence mnemonic = QKeySequence::mnemonic(add->text());
    ASSERT_FALSE(mnemonic.isEmpty());
    const auto focusIsFirst = [&](QDialog*) { EXPECT_EQ(focusedName().toStdString(), first.toStdString()); };
    {
        SCOPED_TRACE("新增 by its key");
        ASSERT_TRUE(Screen::activate(m_main));
        onNewDocument([&] { Screen::key(QGuiApplication::focusWindow(), mnemonic[0].key(), Qt::AltModifier); },
                      focusIsFirst);
    }
    {
        SCOPED_TRACE("新增 clicked");
        ASSERT_TRUE(Screen::activate(m_main));
        onNewDocument([&] { Screen::click(add); }, focusIsFirst);
    }
}

TEST_P(DocumentKeysTest, TheDateIsOneStopOfTabAndShiftTab)
{
    QPushButton* add = registerAdd();
    ASSERT_TRUE(add) << "no register with 新增 opened";
    const DocumentKeys& doc = GetParam();
    onNewDocument([&] { add->click(); },
                  [&](QDialog* d) {
                      auto* first = d->findChild<QWidget*>(QString::fromLatin1(doc.first));
                      ASSERT_TRUE(first);
                      // The whole round from the first control and back to it, forward and then backward.
                      QStringList round = QStringList{first->objectName()} + tabWalk(first);
                      EXPECT_EQ(round.count("dtpdqrq"), 1) << round.join(' ').toStdString();
                      const qsizetype at = round.indexOf("dtpdqrq");
                      ASSERT_GE(at, 0);
                      EXPECT_EQ(round.value((at + round.size() - 1) % round.size()).toStdString(), doc.beforeDate);
                      EXPECT_EQ(round.value((at + 1) % round.size()).toStdString(), doc.afterDate);
                      QStringList back = tabWalk(first, 40, true);
                      std::reverse(back.begin(), back.end());
                      EXPECT_EQ(back.join(' ').toStdString(), round.mid(1).join(' ').toStdString())
                          << "Shift+Tab walks the round back";
                  });
}

namespace {
// A list's quick-add item chosen by the keys (Down to the last item): its editor, whose name box has the focus, adds
// `name`; the list is filled again with it and nothing is chosen, the record just added neither.
void quickAdd(QComboBox* box, const QString& name)
{
    ASSERT_TRUE(Screen::activate(box->window()));
    box->setFocus();
    bool added = false;
    Modal::push([&](QDialog* e) {
        ASSERT_TRUE(Screen::activate(e));
        auto* nameBox = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(nameBox && e->isAncestorOf(nameBox)) << "the editor's name box has the focus";
        nameBox->setText(name);
        MsgBox::pushAnswer(MsgBox::No);  // no more to add
        e->findChild<QPushButton*>("cmdqd")->click();
        added = true;
    });
    for (int i = 0; i <= box->count() && !added; ++i) Screen::key(box, Qt::Key_Down);
    ASSERT_TRUE(added) << "the editor of " << box->itemText(box->count() - 1).toStdString();
    EXPECT_GE(box->findText(name), 0) << "the list filled again";
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(box->currentText().toStdString(), "");
}

bool isQuickAdd(const QString& item)
{
    return item.startsWith(QStringLiteral("新增")) && item.endsWith(QStringLiteral("..."));
}
}  // namespace

// Every list of a new document that ends in a quick-add item: after the record added, the clerk picks again; the
// Tag holds 0, or in a handler list the handler chosen before. The fee names of its fees the same.
TEST_P(DocumentKeysTest, AQuickAddInAnyListChoosesNothing)
{
    QPushButton* add = registerAdd();
    ASSERT_TRUE(add) << "no register with 新增 opened";
    int lists = 0;
    onNewDocument([&] { add->click(); },
                  [&](QDialog* d) {
                      for (QComboBox* box : d->findChildren<QComboBox*>()) {
                          if (box->window() != d || !box->isVisible() || !box->isEnabled() || box->count() < 2 ||
                              !isQuickAdd(box->itemText(box->count() - 1)))
                              continue;
                          SCOPED_TRACE(box->objectName().toStdString());
                          box->setCurrentIndex(0);
                          emit box->activated(0);  // a record chosen before
                          const QString before = DocBits::tag(box);
                          ASSERT_NO_FATAL_FAILURE(quickAdd(box, QStringLiteral("新加%1").arg(++lists)));
                          EXPECT_EQ(DocBits::tag(box).toStdString(),
                                    (box->objectName() == "cbojbr" ? before : QStringLiteral("0")).toStdString());
                      }
                      auto* fees = d->findChild<QPushButton*>("cmdfjfy");
                      if (!fees || !fees->isVisible() || !fees->isEnabled()) return;
                      SCOPED_TRACE("the fee names");
                      Modal::push([&](QDialog* f) {
                          Modal::push([&](QDialog* line) {
                              auto* names = line->findChild<QComboBox*>("cmbfymc");
                              ASSERT_TRUE(names);
                              ASSERT_NO_FATAL_FAILURE(quickAdd(names, QStringLiteral("新加费用")));
                              ++lists;
                          });
                          f->findChild<QPushButton*>("cmdtj")->click();
                      });
                      fees->click();
                  });
    EXPECT_GE(lists, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryDocument, DocumentKeysTest, ::testing::ValuesIn(kDocuments),
                         [](const auto& info) { return std::string(info.param.item); });
