#include "stockfixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/frmgridset.h"
#include "core/context.h"
#include "documents/fjfy.h"
#include "editors/lineeditor.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "stock/stock.h"
#include "support/fixture.h"
#include "support/formdriver.h"
#include "support/pdftext.h"

void StockTest::SetUp()
{
    PostingTest::SetUp();
    TestSupport::clearSeams();
    lc::czyXm = QStringLiteral("张会计");
    lc::jews = 2;
    lc::xsws = 2;
    Stock::registerForms();
    m_g1 = goods("螺丝", 20, 3);
    m_g2 = goods("螺母", 10, 1);
    m_ckC = insert("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0003', '三号库')");
    insert("INSERT INTO spxxb_jg (spid) VALUES (?), (?)", {m_g1, m_g2});
    insert("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 20), (?, ?, 10)", {m_ckA, m_g1, m_ckA, m_g2});
    exec("UPDATE yhzhb SET yhye = 1000 WHERE id = ?", {m_cash});
    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
}

void StockTest::TearDown()
{
    m_form.reset();
    Printers::clearTestPrinters();
    FormRegistry::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TestSupport::clearSeams();
    PostingTest::TearDown();
}

namespace {
template <class Form>
Form* loaded(std::unique_ptr<QDialog>* keep, const QString& editbz, qint64 Form::*idMember, qint64 id)
{
    auto f = std::make_unique<Form>();
    f->Editbz = editbz;
    f.get()->*idMember = id;
    f->Form_Load();
    f->show();
    Form* shown = f.get();
    *keep = std::move(f);
    return shown;
}
}  // namespace

frmjxcgl_bsbyd* StockTest::openLoss(const QString& editbz, qint64 id)
{
    return loaded(&m_form, editbz, &frmjxcgl_bsbyd::bsbyid, id);
}

frmjxcgl_ckdbd* StockTest::openTransfer(const QString& editbz, qint64 id)
{
    return loaded(&m_form, editbz, &frmjxcgl_ckdbd::ckdbid, id);
}

frmjxcgl_qtcrkd* StockTest::openInOut(const QString& editbz, qint64 id)
{
    return loaded(&m_form, editbz, &frmjxcgl_qtcrkd::qtcrkbid, id);
}

void StockTest::choose(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
}

void StockTest::addLine(DocForm* f, const QString& goodsTyped, const QString& sl, const QString& dj)
{
    Modal::push([=](QDialog* d) {
        auto* e = qobject_cast<PriceLineEditor*>(d);
        ASSERT_TRUE(e);
        e->txtspmc->setText(goodsTyped);
        QTest::keyClick(e->txtspmc, Qt::Key_Return);
        e->txtsl->setText(sl);
        if (!dj.isEmpty()) e->txtdj->setText(dj);
        MsgBox::pushAnswer(MsgBox::No);
        e->cmdedit->click();
    });
    f->cmdxz->click();
}

void StockTest::changeQty(DocForm* f, int row, const QString& sl)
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

void StockTest::moveQuantityToFront(DocForm* f)
{
    Modal::push([](QDialog* d) {
        auto* gs = qobject_cast<frmGridSet*>(d);
        ASSERT_TRUE(gs);
        gs->VSFlexGrid1->Select(6, 0);  // the quantity row, moved up in front of the goods code
        for (int i = 0; i < 4; ++i) gs->cmdsy->click();
        gs->cmdqd->click();
    });
    f->cmdbgsz->click();
}

void StockTest::addFees(QPushButton* feeButton, const std::vector<Fee>& fees)
{
    TestSupport::onDialog<frmjxcgl_fjfy>([fees](frmjxcgl_fjfy* d) {
        for (const Fee& fee : fees) {
            TestSupport::onDialog<frmjxcgl_fjfy_edit>([fee](frmjxcgl_fjfy_edit* e) {
                e->cmbfymc->setEditText(fee.name);
                e->txtje->setText(fee.amount);
                e->cmbszlx->setCurrentText(fee.kind);
                MsgBox::pushAnswer(MsgBox::No);
                e->cmdqd->click();
            });
            d->cmdtj->click();
        }
        d->cmdqd->click();
    });
    feeButton->click();
}

QStringList StockTest::said(QPushButton* b)
{
    MsgBox::clearLog();
    b->click();
    return MsgBox::texts();
}

QStringList StockTest::rows(const QString& sql, const QVariantList& params)
{
    return TestSupport::rows(*m_db, sql, params);
}

void StockTest::exec(const QString& sql, const QVariantList& params)
{
    EXPECT_TRUE(m_db->exec(sql, params)) << m_db->lastError().toStdString();
}

void StockTest::failWrites(const QString& table, const QString& op)
{
    ASSERT_TRUE(TestSupport::failingTrigger(*m_db, "fail_" + table, "BEFORE " + op, table, "disk"));
}

void StockTest::healWrites(const QString& table)
{
    ASSERT_TRUE(TestSupport::dropTrigger(*m_db, "fail_" + table, table));
}

QString StockTest::print(QPushButton* b)
{
    const QString pdf = m_tmp.filePath("print.pdf");
    QFile::remove(pdf);
    TestSupport::onDialog<ReportPreview>([pdf](ReportPreview* pv) { ASSERT_TRUE(pv->report()->exportPdf(pdf)); });
    b->click();
    return PdfText::pages(pdf).join('\n');
}

QString StockTest::text(const QString& form, const QString& obj)
{
    return rows("SELECT obj_name FROM reportset WHERE frmname = ? AND obj = ?", {form, obj}).value(0);
}
