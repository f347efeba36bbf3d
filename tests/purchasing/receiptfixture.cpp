#include "receiptfixture.h"

#include <QTest>

#include "core/context.h"
#include "documents/fjfy.h"
#include "editors/docbits.h"
#include "editors/lineeditor.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "support/formdriver.h"

void ReceiptFormTest::SetUp()
{
    PostingTest::SetUp();
    TestSupport::clearSeams();
    lc::czyXm = QStringLiteral("张会计");
    m_g1 = goods("螺丝");
    m_g2 = goods("螺母");
    insert("INSERT INTO spxxb_jg (spid, ysjj) VALUES (?, 2.5), (?, 0)", {m_g1, m_g2});
    insert("UPDATE spxxb SET ggxh = 'M6', pysz = 'LS' WHERE id = ?", {m_g1});
}

void ReceiptFormTest::TearDown()
{
    m_form.reset();
    TestSupport::clearSeams();
    PostingTest::TearDown();
}

frmjxcgl_cgrkd* ReceiptFormTest::open(const QString& editbz, qint64 cgbid)
{
    m_form = std::make_unique<frmjxcgl_cgrkd>();
    m_form->Editbz = editbz;
    m_form->cgbid = cgbid;
    m_form->Form_Load();
    m_form->show();
    return m_form.get();
}

void ReceiptFormTest::addFees(PartnerDocForm* f, const std::vector<Fee>& fees)
{
    TestSupport::onDialog<frmjxcgl_fjfy>([fees](frmjxcgl_fjfy* d) {
        for (const Fee& fee : fees) {
            TestSupport::onDialog<frmjxcgl_fjfy_edit>([fee](frmjxcgl_fjfy_edit* e) {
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

void ReceiptFormTest::pickSupplier(PartnerDocForm* f, const QString& typed)
{
    f->txtdwmc->setText(typed);
    QTest::keyClick(f->txtdwmc, Qt::Key_Return);
}

void ReceiptFormTest::choose(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
}

void ReceiptFormTest::fillHeader(PartnerDocForm* f)
{
    pickSupplier(f);
    choose(f->cbockmc, QStringLiteral("一号库"));
    choose(f->cbojbr, QStringLiteral("张三"));
    choose(f->cboyhzh, QStringLiteral("工商银行"));
}

void ReceiptFormTest::addLine(DocForm* f, const QString& goodsTyped, const QString& sl, const QString& dj)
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

void ReceiptFormTest::changeQty(DocForm* f, int row, const QString& sl)
{
    f->VSFlexGrid1->Select(row, 0);
    Modal::push([=](QDialog* d) {
        auto* e = qobject_cast<PriceLineEditor*>(d);
        ASSERT_TRUE(e);
        e->txtsl->setText(sl);
        e->cmdedit->click();
    });
    f->cmdxg->click();
}

QString ReceiptFormTest::cell(DocForm* f, int row, const QString& key)
{
    return f->VSFlexGrid1->TextMatrix(row, DocBits::keyCol(f->VSFlexGrid1, key));
}
