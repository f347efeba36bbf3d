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
    return TestSupport::openShown<frmjxcgl_cgrkd, &PartnerDocForm::docId>(m_form, editbz, cgbid);
}

void ReceiptFormTest::addFees(PartnerDocForm* f, const std::vector<Fee>& fees)
{
    TestSupport::addFees(f, fees);
}

void ReceiptFormTest::pickSupplier(PartnerDocForm* f, const QString& typed)
{
    TestSupport::pickPartner(f, typed);
}

void ReceiptFormTest::choose(QComboBox* box, const QString& text)
{
    TestSupport::choose(box, text);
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
    TestSupport::addLine(f, goodsTyped, sl, dj);
}

void ReceiptFormTest::changeQty(DocForm* f, int row, const QString& sl, const QString& dj)
{
    TestSupport::changeQty(f, row, sl, dj);
}

QString ReceiptFormTest::cell(DocForm* f, int row, const QString& key)
{
    return TestSupport::cell(f, row, key);
}
