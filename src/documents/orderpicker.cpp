#include "documents/orderpicker.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/formbits.h"
#include "common/grid.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "editors/docbits.h"
#include "platform/datebox.h"
#include "platform/flexgrid.h"

namespace {

// The cell of one key from a row of the orders or lines query.
QString cellOf(const Recordset& rs, const QString& key)
{
    if (key == QLatin1String("jbr")) return rs.str("ygmc");
    if (key == QLatin1String("wcbz")) return rs.integer("wcbz") == 1 ? QStringLiteral("已完成") : QString();
    if (key == QLatin1String("ywrq")) return rs.str("ywrq").left(10);
    if (key == QLatin1String("hjje") || key == QLatin1String("dj"))
        return rs.isNull(key) ? QString() : Fmt_Je(rs.num(key));
    if (key == QLatin1String("sl") || key == QLatin1String("shsl"))
        return rs.isNull(key) ? QString() : Fmt_Sl(rs.num(key));
    if (key == QLatin1String("je"))
        return rs.isNull("sl") || rs.isNull("dj") ? QString() : Fmt_Je(rs.num("sl") * rs.num("dj"));
    static const QStringList plain = {"id", "djh", "autodjh", "zdr", "bz", "spid", "spbh", "spmc"};
    return plain.contains(key) ? rs.str(key) : QString();
}

void fillGrid(FlexGrid* g, const QString& sql, const QVariantList& params)
{
    g->setRows(1);
    RecordsetPtr rs = ExecSQL(sql, params);
    if (!rs) return WindowReads::readFailed(g->window(), QStringLiteral("order picker"));  // no orders read are none
    if (rs->eof()) return;
    std::vector<QStringList> rows;
    for (; !rs->eof(); rs->moveNext()) {
        QStringList row;
        for (int c = 0; c < g->Cols(); ++c) row << cellOf(*rs, g->ColKey(c));
        rows.push_back(row);
    }
    g->appendRows(rows);
    g->Select(1, 0);
}
}  // namespace

OrderPicker::OrderPicker(const OrderPickerKind& kind, QWidget* parent) : QDialog(parent)
{
    setObjectName(kind.formName);
    setWindowTitle(QStringLiteral("选择订货单"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    txtdwmc = FormBits::lineEdit(this, "txtdwmc", 50);
    txtdwmc->setReadOnly(true);
    dtpqsrq = new DateBox(this);
    dtpqsrq->setObjectName("dtpqsrq");
    dtpjzrq = new DateBox(this);
    dtpjzrq->setObjectName("dtpjzrq");
    VSFlexGrid1 = new FlexGrid(this);
    VSFlexGrid1->setObjectName("VSFlexGrid1");
    cmdqd = FormBits::button(this, "cmdqd", QStringLiteral("确定(&O)"));
    cmdtc = FormBits::button(this, "cmdtc", QStringLiteral("退出(&X)"));
    Frame1 = new QGroupBox(QStringLiteral("单据号"), this);
    Frame1->setObjectName("Frame1");
    VSFlexGrid2 = new FlexGrid(Frame1);
    VSFlexGrid2->setObjectName("VSFlexGrid2");
    (new QVBoxLayout(Frame1))->addWidget(VSFlexGrid2);
    // The clerk picks an order by its number: two of one day differ only at its end.
    Grid_KeepWhole(VSFlexGrid1);
    Grid_KeepWhole(VSFlexGrid2);

    auto* g = new QGridLayout(this);
    g->addWidget(FormBits::label(this, "Label2", kind.partnerCaption), 0, 0);
    g->addWidget(txtdwmc, 0, 1);
    g->addWidget(FormBits::label(this, "Label3", QStringLiteral("定货日期：")), 0, 2);
    g->addWidget(dtpqsrq, 0, 3);
    g->addWidget(FormBits::label(this, "Label1", QStringLiteral("至")), 0, 4);
    g->addWidget(dtpjzrq, 0, 5);
    g->addWidget(VSFlexGrid1, 1, 0, 1, 6);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdqd);
    buttons->addWidget(cmdtc);
    buttons->addStretch();
    g->addLayout(buttons, 1, 6);
    g->addWidget(Frame1, 2, 0, 1, 7);
    g->setColumnStretch(1, 1);
    g->setRowStretch(1, 1);
    g->setRowStretch(2, 1);
    resize(px(10500), px(6600));

    connect(dtpqsrq, &QDateEdit::dateChanged, this, &OrderPicker::dtpqsrq_Change);
    connect(dtpjzrq, &QDateEdit::dateChanged, this, &OrderPicker::dtpqsrq_Change);
    connect(VSFlexGrid1, &FlexGrid::Click, this, &OrderPicker::VSFlexGrid1_Click);
    connect(VSFlexGrid1, &FlexGrid::KeyUp, this, &OrderPicker::VSFlexGrid1_Click);
    connect(VSFlexGrid1, &FlexGrid::DblClick, this, &OrderPicker::cmdqd_Click);
    // A command's date listed the orders again: the lines are those of the order still chosen, or none.
    connect(VSFlexGrid1, &FlexGrid::AfterRelist, this, [this] {
        if (VSFlexGrid1->Row() >= 1) return showLines(QStringLiteral("定货明细"));
        VSFlexGrid2->setRows(1);
        Frame1->setTitle(QStringLiteral("单据号"));
    });
    connect(cmdqd, &QPushButton::clicked, this, &OrderPicker::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &QDialog::reject);
}

void OrderPicker::Form_Load(const QString& partnerName, const QString& partnerId)
{
    txtdwmc->setText(partnerName);
    DocBits::setTag(txtdwmc, partnerId);
    m_loading = true;
    dtpjzrq->setDate(lc::dlrq);
    dtpqsrq->setDate(lc::dlrq);
    m_loading = false;
    sfyrdhd = false;
    dhbid = 0;
    Grid_Init(VSFlexGrid1, 1, 9);
    GridSet_Load(objectName(), VSFlexGrid1, QStringLiteral("VSFlexGrid1"));
    Grid_Init(VSFlexGrid2, 1, 9);
    GridSet_Load(objectName(), VSFlexGrid2, QStringLiteral("VSFlexGrid2"));
    m_idCol = DocBits::keyCol(VSFlexGrid1, QStringLiteral("id"));
    dtpqsrq_Change();
}

void OrderPicker::dhbsql_wgfz(const QString& sql, const QVariantList& params)
{
    fillGrid(VSFlexGrid1, sql, params);
    if (VSFlexGrid1->Rows() > 1) Grid_RowNo(VSFlexGrid1);
}

void OrderPicker::dhbmxsql_wgfz(const QString& sql, const QVariantList& params)
{
    fillGrid(VSFlexGrid2, sql, params);
}

void OrderPicker::dtpqsrq_Change()
{
    if (m_loading) return;
    dhbsql_wgfz(QStringLiteral("SELECT dhb.*, ygxxb.ygmc FROM dhb INNER JOIN ygxxb ON dhb.jbrid = ygxxb.id "
                               "WHERE dhb.wcbz = 0 AND dhb.dwid = ? AND dhb.ywrq >= ? AND dhb.ywrq <= ? "
                               "ORDER BY dhb.ywrq DESC, dhb.autodjh DESC"),
                {DocBits::tag(txtdwmc).toLongLong(), dtpqsrq->date(), dtpjzrq->date()});
    if (VSFlexGrid1->Rows() > 1) showLines(QStringLiteral("定货明细"));
}

void OrderPicker::showLines(const QString& tail)
{
    const int r = VSFlexGrid1->Row() >= 1 ? VSFlexGrid1->Row() : 1;
    const QString id = m_idCol >= 0 ? VSFlexGrid1->TextMatrix(r, m_idCol) : QString();
    dhbmxsql_wgfz(
        QStringLiteral("SELECT dhb_mx.*, spxxb.spmc, spxxb.spbh, spxxb.spdw FROM dhb_mx "
                       "INNER JOIN spxxb ON dhb_mx.spid = spxxb.id WHERE dhb_mx.dhbid = ? ORDER BY dhb_mx.id"),
        {id.toLongLong()});
    const int djh = DocBits::keyCol(VSFlexGrid1, QStringLiteral("djh"));
    Frame1->setTitle(QStringLiteral("单据号：") + (djh >= 0 ? VSFlexGrid1->TextMatrix(r, djh) : QString()) + tail);
}

void OrderPicker::VSFlexGrid1_Click()
{
    if (VSFlexGrid1->Rows() > 1) showLines(QStringLiteral("订货明细"));
}

void OrderPicker::cmdqd_Click()
{
    const int r = VSFlexGrid1->Row();
    if (VSFlexGrid1->Rows() <= 1 || r < 1) return;
    sfyrdhd = true;
    bool ok = false;
    const qint64 id = m_idCol >= 0 ? VSFlexGrid1->TextMatrix(r, m_idCol).trimmed().toLongLong(&ok) : 0;
    if (ok) dhbid = id;
    accept();
}
