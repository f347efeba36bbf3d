#pragma once
// Driving a goods document form (receipt, delivery, returns, order) as a clerk does: lists chosen, lines added and
// changed through the line editor, fee lines entered through the extra-fees dialog. Header-only: the test
// programs that use it link the document libraries.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <memory>
#include <vector>

#include "documents/fjfy.h"
#include "documents/orderpicker.h"
#include "documents/partnerdoc.h"
#include "editors/docbits.h"
#include "editors/lineeditor.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "support/datekeys.h"
#include "support/formdriver.h"
#include "support/postingfixture.h"

namespace TestSupport {
// A form loaded as its register's opener loads it ("Add", or "Edit" with the stored id in its id member), kept in
// the fixture's slot and shown without a modal loop.
template <class Form, auto Id>
Form* openShown(std::unique_ptr<Form>& slot, const QString& editbz, qint64 id)
{
    slot = std::make_unique<Form>();
    slot->Editbz = editbz;
    (*slot).*Id = id;
    slot->Form_Load();
    slot->show();
    return slot.get();
}
// Where Tab goes from a partner document's partner box: the header, the amounts, the buttons left to right
// (引入定货单 where the document brings in orders), then the fees and the lines.
inline QStringList partnerDocTabOrder(bool orders)
{
    QStringList order = {"cmddwmc", "dtpdqrq", "txtdjh", "cbockmc", "cboyhzh", "cbojbr", "txtbz", "txtzdr",
                         "txtyhhje", "txtsfje", "cmdxz", "cmdxg", "cmdsc", "cmdyrdhd", "cmdqz", "cmdbgsz", "cmddy",
                         "cmdbc", "cmdtc", "cmdfjfy", "VSFlexGrid1"};
    if (!orders) order.removeAll("cmdyrdhd");
    return order;
}
// Chooses an item of a list as the user does.
inline void choose(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
}
// The partner typed into the type-ahead and picked with Enter.
inline void pickPartner(PartnerDocForm* f, const QString& typed)
{
    f->txtdwmc->setText(typed);
    QTest::keyClick(f->txtdwmc, Qt::Key_Return);
}
// One line through the line editor's type-ahead; the editor closes after it.
inline void addLine(DocForm* f, const QString& goodsTyped, const QString& sl, const QString& dj)
{
    Modal::push([=](QDialog* d) {
        auto* e = qobject_cast<PriceLineEditor*>(d);
        ASSERT_TRUE(e);
        e->txtspmc->setText(goodsTyped);
        QTest::keyClick(e->txtspmc, Qt::Key_Return);
        e->txtsl->setText(sl);
        e->txtdj->setText(dj);
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdedit->click();
    });
    f->cmdxz->click();
}
// Changes the quantity of a line through the editor in "Edit", and its price when one is given.
inline void changeQty(DocForm* f, int row, const QString& sl, const QString& dj = QString())
{
    f->VSFlexGrid1->Select(row, 0);
    Modal::push([=](QDialog* d) {
        auto* e = qobject_cast<PriceLineEditor*>(d);
        ASSERT_TRUE(e);
        e->txtsl->setText(sl);
        if (!dj.isNull()) e->txtdj->setText(dj);
        e->cmdedit->click();
    });
    f->cmdxg->click();
}
struct Fee {
    QString name, kind, amount;
};
// Fee lines entered through the extra-fees dialog and confirmed.
inline void addFees(PartnerDocForm* f, const std::vector<Fee>& fees)
{
    onDialog<frmjxcgl_fjfy>([fees](frmjxcgl_fjfy* d) {
        for (const Fee& fee : fees) {
            onDialog<frmjxcgl_fjfy_edit>([fee](frmjxcgl_fjfy_edit* e) {
                e->cmbfymc->setEditText(fee.name);
                e->txtje->setText(fee.amount);
                e->cmbszlx->setCurrentText(fee.kind);
                MsgBox::pushAnswer(MsgBox::No);  // no further line
                e->cmdqd->click();
            });
            d->cmdtj->click();
        }
        d->cmdqd->click();
    });
    f->cmdfjfy->click();
}
// The order picker of `f` (its partner chosen) played through every case of kChosenRowCases over open orders of the
// partner dated the 12th, 8th and 4th of the month of `first`: the order brought in by 确定 or a double-click is the
// one chosen or pointed at, or none, the picker then still open on the new list with the lines of the order chosen.
inline void expectTheOrderChosenBroughtIn(PartnerDocForm* f, const std::map<int, qint64>& orderByDay, QDate first)
{
    for (const ChosenRowCase& c : kChosenRowCases) {
        SCOPED_TRACE(c.what);
        qint64 picked = 0;
        onDialog<OrderPicker>([&](OrderPicker* p) {
            p->dtpqsrq->setDate(first);
            p->dtpjzrq->setDate(first.addDays(27));
            ASSERT_EQ(p->VSFlexGrid1->Rows(), 4);
            ASSERT_NO_FATAL_FAILURE(chooseTypeThenAct(p->VSFlexGrid1, "ywrq", p->dtpqsrq, p->dtpjzrq, c, p->cmdqd));
            if (p->sfyrdhd) picked = p->dhbid;
            EXPECT_EQ(p->isVisible(), picked == 0);
            if (!p->isVisible()) return;
            const int row = p->VSFlexGrid1->Row();
            const int djh = p->VSFlexGrid1->ColIndex("djh");
            EXPECT_EQ(p->Frame1->title(), row >= 1 ? "单据号：" + p->VSFlexGrid1->TextMatrix(row, djh) + "定货明细"
                                                   : QStringLiteral("单据号"));
            p->cmdtc->click();
        });
        f->cmdyrdhd->click();
        EXPECT_EQ(Modal::pending(), 0);
        EXPECT_EQ(picked, c.actsOnDay ? orderByDay.at(c.actsOnDay) : 0);
        // Each order is brought in once, so that the next case may bring in any.
        f->VSFlexGrid1->setRows(1);
    }
}
// Readies a record of the partner document `Form` that the next command opens (closed at once): its id, 0 where none
// opened.
template <class Form>
std::function<qint64()> nextOpened()
{
    auto id = std::make_shared<qint64>(0);
    onDialog<Form>([id](Form* f) {
        *id = f->docId;
        f->reject();
    });
    return [id] { return *id; };
}
// A row the voucher of 清帐 names, deleted by another workstation while the stored document is open; the words its
// save gives for that row.
struct GoneForClearing {
    const char* what;  // "handler", "partner", "cash"
    QString words;
};
// 清帐 of stored documents of kind `k` owing 27, opened by `open` (the stored id), one for each row gone: a handler
// that no document names, picked on the form; the document's partner (of `partnerType`); the cash account. Each is
// refused in its words, and nothing is written: no voucher, no balance moved, the document still owing, its buttons
// as they were.
inline void expectClearingRefusedWhileARowIsGone(Connection& db, const DocKind& k, int partnerType,
                                                 const std::function<PartnerDocForm*(qint64)>& open,
                                                 const std::vector<GoneForClearing>& cases, qint64 ckid, qint64 jbrid,
                                                 qint64 spid)
{
    const qint64 cash = lc::xjzhid;
    for (const GoneForClearing& c : cases) {
        SCOPED_TRACE(std::string(c.what));
        const QString what = QString::fromLatin1(c.what);
        const QString name = k.prefix + what;
        ASSERT_TRUE(db.exec("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (?, 'key0001', ?, ?)",
                            {partnerType, name, name}));
        const qint64 partner = db.lastInsertId();
        ASSERT_TRUE(db.exec("INSERT INTO ygxxb (ygbh, ygmc) VALUES (?, ?)", {name, name}));
        const qint64 handler = db.lastInsertId();
        Document d = document(k, header(partner, ckid, cash, jbrid, lc::dlrq), {{spid, 1, 27}});
        ASSERT_TRUE(save(k, d, SaveMode::Add).ok());

        PartnerDocForm* f = open(d.head.id);
        const QStringList account = rows(db, "SELECT yhbh, yhmc, yhye FROM yhzhb WHERE id = ?", {cash});
        if (what == "handler") {
            choose(f->cbojbr, name);
            ASSERT_TRUE(db.exec("DELETE FROM ygxxb WHERE id = ?", {handler}));
        } else if (what == "partner") {
            ASSERT_TRUE(db.exec("DELETE FROM wldwb WHERE id = ?", {partner}));
        } else {
            ASSERT_TRUE(db.exec("DELETE FROM yhzhb WHERE id = ?", {cash}));
        }
        const QString before = balances(db);
        const bool saves = f->cmdbc->isEnabled();
        MsgBox::clearLog();
        MsgBox::pushAnswer(MsgBox::Ok);
        f->cmdqz->click();
        EXPECT_EQ(MsgBox::texts(), (QStringList{"确实要清算本单的欠款27元吗", c.words}));
        EXPECT_EQ(balances(db), before);
        EXPECT_EQ(rows(db, "SELECT sfje, qkje FROM " + k.table + " WHERE id = ?", {d.head.id}), QStringList{"0|27"});
        EXPECT_TRUE(f->cmdqz->isEnabled());
        EXPECT_EQ(f->cmdbc->isEnabled(), saves);
        if (what == "cash") {
            const QStringList was = account.value(0).split('|');
            ASSERT_TRUE(db.exec("INSERT INTO yhzhb (id, yhbh, yhmc, yhye) VALUES (?, ?, ?, ?)",
                                {cash, was.value(0), was.value(1), was.value(2).toDouble()}));
        }
    }
}
inline QString cell(const DocForm* f, int row, const QString& key)
{
    return f->VSFlexGrid1->TextMatrix(row, DocBits::keyCol(f->VSFlexGrid1, key));
}
}  // namespace TestSupport
