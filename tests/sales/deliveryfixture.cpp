#include "deliveryfixture.h"

#include <QDateEdit>

#include "core/context.h"

using namespace TestSupport;

void DeliveryFormTest::SetUp()
{
    PostingTest::SetUp();
    clearSeams();
    lc::czyXm = QStringLiteral("张会计");
    m_g1 = goods("螺丝", 100, 2);
    m_g2 = goods("螺母", 10, 1.5);
    insert("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 60), (?, ?, 40), (?, ?, 10)",
           {m_ckA, m_g1, m_ckB, m_g1, m_ckA, m_g2});
    insert("INSERT INTO spxxb_jg (spid, ysjj, yssj) VALUES (?, 2.5, 4)", {m_g1});
    insert("UPDATE spxxb SET ggxh = 'M6', pysz = 'LS' WHERE id = ?", {m_g1});
    m_kh = customer("华南客户", 50);
}

void DeliveryFormTest::TearDown()
{
    m_form.reset();
    clearSeams();
    PostingTest::TearDown();
}

qint64 DeliveryFormTest::customer(const QString& name, double qkje)
{
    return insert("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc, qkje) VALUES (2, 'key0001', ?, ?, ?)",
                  {"KH" + name, name, qkje});
}

qint64 DeliveryFormTest::salesOrder(const std::vector<OrderLine>& lines)
{
    const qint64 id = insert("INSERT INTO dhb (djh, autodjh, djlx, dwid, ywrq, jbrid) VALUES (?, ?, 1, ?, ?, ?)",
                             {"XSDD-" + QString::number(count("dhb") + 1), "XSDD", m_kh, lc::dlrq, m_jbr});
    for (const OrderLine& l : lines)
        insert("INSERT INTO dhb_mx (dhbid, spid, sl, dj) VALUES (?, ?, ?, ?)", {id, l.spid, l.sl, l.dj});
    return id;
}

frmjxcgl_xsckd* DeliveryFormTest::open(const QString& editbz, qint64 xsbid)
{
    return TestSupport::openShown<frmjxcgl_xsckd, &PartnerDocForm::docId>(m_form, editbz, xsbid);
}

void DeliveryFormTest::fillHeader(frmjxcgl_xsckd* f)
{
    pickPartner(f, QStringLiteral("华南"));
    choose(f->cbockmc, QStringLiteral("一号库"));
    choose(f->cbojbr, QStringLiteral("张三"));
    choose(f->cboyhzh, QStringLiteral("工商银行"));
}

frmjxcgl_xsckd* DeliveryFormTest::openWithALine(const QDate& ywrq)
{
    frmjxcgl_xsckd* f = open();
    fillHeader(f);
    addLine(f, "螺丝", "1", "4");
    f->txtsfje->setText("0");
    f->dtpdqrq->setDate(ywrq);
    return f;
}

qint64 DeliveryFormTest::saveNew(const std::function<void(frmjxcgl_xsckd*)>& lines, const QString& received)
{
    frmjxcgl_xsckd* f = open();
    fillHeader(f);
    lines(f);
    f->txtsfje->setText(received);
    f->cmdbc->click();
    EXPECT_EQ(MsgBox::lastText(), "保存成功!");
    return f->xsbid;
}
