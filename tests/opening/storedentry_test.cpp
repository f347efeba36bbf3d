// An opening entry opened for change from its register after another program took it, or the partner, goods or
// warehouse its editor shows it with, away: the editor says so as it opens and refuses its OK, however much the
// user enters there, so that the stored entry, its postings and balances stay exactly as they were.
#include <QComboBox>
#include <QPushButton>

#include "opening/openingpost.h"
#include "openingfixture.h"

namespace {
enum class Entry { Payable, Receivable, Stock, Loan };
enum class Gone { Entry, Partner, Goods, Warehouse };

struct Case {
    const char* what;
    Entry entry;
    Gone gone;
};

const Case kCases[] = {
    {"payable_gone", Entry::Payable, Gone::Entry},
    {"payable_supplier_gone", Entry::Payable, Gone::Partner},
    {"receivable_gone", Entry::Receivable, Gone::Entry},
    {"receivable_customer_gone", Entry::Receivable, Gone::Partner},
    {"stock_gone", Entry::Stock, Gone::Entry},
    {"stock_goods_gone", Entry::Stock, Gone::Goods},
    {"stock_warehouse_gone", Entry::Stock, Gone::Warehouse},
    {"loan_gone", Entry::Loan, Gone::Entry},
    {"loan_goods_gone", Entry::Loan, Gone::Goods},
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.what;
}

const char* const kTables[] = {"qckb", "qckb", "qckcb", "qcjhb"};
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
        const bool payable = c.entry == Entry::Payable;
        switch (c.gone) {
            case Gone::Entry:
                return exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(QLatin1String(kTables[int(c.entry)])),
                            {id});
            case Gone::Partner:
                return exec("DELETE FROM wldwb WHERE id = ?", {payable ? m_gysA : m_khA});
            case Gone::Goods:
                return exec("DELETE FROM spxxb WHERE id = ?", {m_bolt});
            case Gone::Warehouse:
                return exec("DELETE FROM ckglb WHERE id = ?", {m_ckB});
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
            pickGoods("螺母");
            s->cmdspmc->click();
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
    onDialog<BaseEditor>([&](BaseEditor* e) {
        opened = true;
        EXPECT_EQ(MsgBox::texts(), QStringList{c.entry == Entry::Stock ? "操作有误，请关闭后重新操作！"
                                                                       : "该期初记录已被网络其他用户删除！"});
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (attempt == 1) enterAnother(e, c.entry);
            MsgBox::clearLog();
            e->cmdqd->click();
            EXPECT_EQ(MsgBox::texts(),
                      QStringList{"该期初记录已被网络其他用户删除，不能保存！请关闭窗口后用“新增”录入。"});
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
