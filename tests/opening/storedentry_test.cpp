// An opening entry opened for change from its register after another program took it, or the partner, goods,
// warehouse or goods category its editor shows it with, away: the editor says which as it opens and refuses its OK,
// however much the user enters there, so that the stored entry, its postings and balances stay exactly as they were.
// Only an entry itself gone is advised to be entered anew: one that stands would be stored twice.
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "opening/openingpost.h"
#include "openingfixture.h"

namespace {
enum class Entry { Payable, Receivable, Stock, Loan };

struct Case {
    const char* what;
    Entry entry;
    const char* gone;  // the rows taken away as the editor names them; empty: the entry itself
};

const Case kCases[] = {
    {"payable_gone", Entry::Payable, ""},
    {"payable_supplier_gone", Entry::Payable, "供应商"},
    {"receivable_gone", Entry::Receivable, ""},
    {"receivable_customer_gone", Entry::Receivable, "客户"},
    {"stock_gone", Entry::Stock, ""},
    // The category goes with its goods item: only the goods item is said.
    {"stock_goods_gone", Entry::Stock, "商品"},
    {"stock_warehouse_gone", Entry::Stock, "仓库"},
    {"stock_category_gone", Entry::Stock, "商品类别"},
    {"stock_warehouse_and_category_gone", Entry::Stock, "仓库、商品类别"},
    {"loan_gone", Entry::Loan, ""},
    {"loan_goods_gone", Entry::Loan, "商品"},
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.what;
}

const char* const kTables[] = {"qckb", "qckb", "qckcb", "qcjhb"};

// The stock editor's goods by its type-ahead list, which lists an item whose category is gone (the pick does not).
void typeGoods(frmjbxx_qcxx_qckc_edit* e, const QString& name)
{
    e->txtspmc->setText(name);
    QCoreApplication::processEvents();  // the search runs once the keystrokes are taken
    ASSERT_TRUE(e->VSFlexGrid1->isVisible());
    ASSERT_EQ(e->VSFlexGrid1->TextMatrix(1, 3), name);
    e->VSFlexGrid1->Select(1, 1);
    QTest::keyClick(e->VSFlexGrid1, Qt::Key_Return);
}
}  // namespace

class StoredEntryTest : public OpeningTest, public ::testing::WithParamInterface<Case> {
protected:
    // The entry of the case: 甲's opening balance of 100, ten bolts at 2 in warehouse B, or three bolts lent out.
    qint64 stored(Entry e)
    {
        qint64 id = 0;
        PostResult r;
        if (e == Entry::Payable || e == Entry::Receivable) {
            const bool payable = e == Entry::Payable;
            r = Opening::saveBalance(payable ? Opening::payables() : Opening::receivables(), 0,
                                     payable ? m_gysA : m_khA, 100, QStringLiteral("甲"), &id);
        } else if (e == Entry::Stock) {
            r = Opening::saveStock(0, {.ckid = m_ckB, .spid = m_bolt, .qcsl = 10, .qcdj = 2, .qcje = 20}, &id);
        } else {
            id = insert("INSERT INTO qcjhb (spid, sl, lx, bz) VALUES (?, 3, 1, '甲')", {m_bolt});
        }
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return id;
    }
    OpeningList* openRegister(Entry e)
    {
        switch (e) {
            case Entry::Payable:
                return openList<frmjbxx_qcxx_qcyfk>();
            case Entry::Receivable:
                return openList<frmjbxx_qcxx_qcysk>();
            case Entry::Stock:
                return openList<frmjbxx_qcxx_qckc>();
            case Entry::Loan:
                return openList<frmjbxx_qcxx_qcjrjc>();
        }
        return nullptr;
    }
    void takeAway(const Case& c, qint64 id)
    {
        const QString gone = QString::fromUtf8(c.gone);
        if (gone.isEmpty())
            return exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(QLatin1String(kTables[int(c.entry)])), {id});
        for (const QString& row : gone.split(QStringLiteral("、"))) {
            if (row == "供应商") exec("DELETE FROM wldwb WHERE id = ?", {m_gysA});
            if (row == "客户") exec("DELETE FROM wldwb WHERE id = ?", {m_khA});
            if (row == "商品") exec("DELETE FROM spxxb WHERE id = ?", {m_bolt});
            if (row == "仓库") exec("DELETE FROM ckglb WHERE id = ?", {m_ckB});
            if (row == "商品类别") exec("DELETE FROM spxxb_lb WHERE nkey = 'key0001'");
        }
    }
    // What the user enters in the editor: another partner and amount, or the nuts in warehouse A.
    void enterAnother(BaseEditor* e, Entry entry)
    {
        if (auto* b = qobject_cast<BalanceEditor*>(e)) {
            entry == Entry::Payable ? pickSupplier("乙供应商") : pickCustomer("乙客户");
            e->findChild<QPushButton*>(entry == Entry::Payable ? "cmdgys" : "cmdkh")->click();
            b->txtje->setText("50");
        } else if (auto* s = qobject_cast<frmjbxx_qcxx_qckc_edit*>(e)) {
            typeGoods(s, "螺母");
            const int i = s->cbockmc->findText("一号库");
            s->cbockmc->setCurrentIndex(i);
            emit s->cbockmc->activated(i);
            s->txtsl->setText("5");
            s->txtdj->setText("1");
        } else if (auto* l = qobject_cast<frmjbxx_qcxx_qcjrjc_edit*>(e)) {
            pickGoods("螺母");
            l->cmdspmc->click();
            l->txtsl->setText("2");
        }
    }
    QStringList storedRows(Entry e)
    {
        QStringList all = rows(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(kTables[int(e)])));
        for (const char* t : {"cgb", "xsb", "wldwb", "ckglb_mx", "spxxb"})
            all += rows(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(t)));
        return all;
    }
};

TEST_P(StoredEntryTest, AnEntryOpenedWithoutItIsSaidGoneAndItsOkRefused)
{
    const Case& c = GetParam();
    const qint64 id = stored(c.entry);
    ASSERT_GT(id, 0);
    OpeningList* reg = openRegister(c.entry);
    ASSERT_EQ(reg->VSFlexGrid1->Rows(), 2);
    reg->VSFlexGrid1->Select(1, 1);
    ASSERT_NO_FATAL_FAILURE(takeAway(c, id));
    const QString before = balances();
    const QStringList stored = storedRows(c.entry);
    MsgBox::clearLog();

    bool opened = false;
    const QString gone = QString::fromUtf8(c.gone);
    const auto rowsGone = [&](const char* consequence) {
        return "该期初记录的" + gone + "已被网络其他用户删除，" + consequence + "！原期初记录仍然有效，请勿重新录入。";
    };
    const QString atLoad = !gone.isEmpty()           ? rowsGone("无法显示")
                           : c.entry == Entry::Stock ? "操作有误，请关闭后重新操作！"
                                                     : "该期初记录已被网络其他用户删除！";
    const QString atOk =
        gone.isEmpty() ? "该期初记录已被网络其他用户删除，不能保存！请关闭窗口后用“新增”录入。" : rowsGone("不能保存");
    onDialog<BaseEditor>([&](BaseEditor* e) {
        opened = true;
        EXPECT_EQ(MsgBox::texts(), QStringList{atLoad});
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (attempt == 1) enterAnother(e, c.entry);
            MsgBox::clearLog();
            e->cmdqd->click();
            EXPECT_EQ(MsgBox::texts(), QStringList{atOk});
            EXPECT_TRUE(e->isVisible());
        }
        e->cmdtc->click();
    });
    reg->cmdxg->click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(storedRows(c.entry), stored);
}

INSTANTIATE_TEST_SUITE_P(EntriesAndRows, StoredEntryTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.what); });

// The entry that no longer opens for want of its goods item's category is not stored a second time by an add of
// the same goods item in the same warehouse.
TEST_F(OpeningTest, AnEntryWithoutItsCategoryIsNotAddedAgain)
{
    qint64 id = 0;
    const PostResult r = Opening::saveStock(0, {.ckid = m_ckB, .spid = m_bolt, .qcsl = 10, .qcdj = 2, .qcje = 20}, &id);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    exec("DELETE FROM spxxb_lb WHERE nkey = 'key0001'");
    auto* reg = openList<frmjbxx_qcxx_qckc>();
    const QString before = balances();
    bool opened = false;
    onDialog<frmjbxx_qcxx_qckc_edit>([&](frmjbxx_qcxx_qckc_edit* e) {
        opened = true;
        typeGoods(e, "螺栓");
        ASSERT_EQ(e->txtspmc->property("Tag").toString(), QString::number(m_bolt));
        const int i = e->cbockmc->findText("二号库");
        e->cbockmc->setCurrentIndex(i);
        emit e->cbockmc->activated(i);
        e->txtsl->setText("10");
        e->txtdj->setText("2");
        e->cmdqd->click();
        EXPECT_EQ(MsgBox::lastText(), "该仓库已存在此商品的期初，请直接修改！");
        e->cmdtc->click();
    });
    reg->cmdxz->click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(rows("SELECT id, ckid, spid, qcsl FROM qckcb"),
              QStringList{QString("%1|%2|%3|10").arg(id).arg(m_ckB).arg(m_bolt)});
    EXPECT_EQ(balances(), before);
}
