#pragma once
// Driving a goods document form (receipt, delivery, returns, order) as a clerk does: lists chosen, lines added and
// changed through the line editor, fee lines entered through the extra-fees dialog. Header-only: the test
// programs that use it link the document libraries.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "documents/fjfy.h"
#include "documents/partnerdoc.h"
#include "editors/docbits.h"
#include "editors/lineeditor.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "support/formdriver.h"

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
inline QString cell(const DocForm* f, int row, const QString& key)
{
    return f->VSFlexGrid1->TextMatrix(row, DocBits::keyCol(f->VSFlexGrid1, key));
}
}  // namespace TestSupport
