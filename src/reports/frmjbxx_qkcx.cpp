#include "reports/frmjbxx_qkcx.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "basedata/frmjbxx_partner.h"
#include "common/grid.h"
#include "common/gridexport.h"
#include "common/gridfill.h"
#include "common/listframe.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "reports/profitreports.h"
#include "reports/reports.h"
#include "reports/reportsql.h"

namespace {
const char* kGridName = "VSFlexGrid1";

QString amountText(double v)
{
    return FormatNum(v, lc::jews);
}
}  // namespace

frmjbxx_qkcx::frmjbxx_qkcx(QWidget* parent) : QDialog(parent)
{
    setObjectName(Reports::kDebtQuery);
    setWindowTitle(QStringLiteral("欠款查询"));
    auto* Label2 = new QLabel(QStringLiteral("单位名称："), this);
    lbldwmc = new QLabel(this);
    lbldwmc->setObjectName("lbldwmc");
    optmonth = new QRadioButton(QStringLiteral("全  部"), this);
    optmonth->setObjectName("optmonth");
    optmonth->setChecked(true);
    optqz = new QRadioButton(this);
    optqz->setObjectName("optqz");
    dtpqsrq = ListFrame::datePicker(this, "dtpqsrq");
    dtpjzrq = ListFrame::datePicker(this, "dtpjzrq");
    VSFlexGrid1 = new FlexGrid(this);
    VSFlexGrid1->setObjectName(kGridName);
    auto* Label1 = new QLabel(QStringLiteral("欠款金额："), this);
    lblje = new QLabel(this);
    lblje->setObjectName("lblje");
    lblqcqk = new QLabel(this);
    lblqcqk->setObjectName("lblqcqk");
    cmddj = ListFrame::button(this, "cmddj", QStringLiteral("单据(&V)"), 1100);
    cmdsx = ListFrame::button(this, "cmdsx", QStringLiteral("刷新(&R)"), 1100);
    cmddc = ListFrame::button(this, "cmddc", QStringLiteral("导出(&T)"), 1100);
    cmdtc = ListFrame::button(this, "cmdtc", QStringLiteral("退出(&X)"), 1100);

    auto* top = new QHBoxLayout;
    top->addWidget(Label2);
    top->addWidget(lbldwmc, 1);
    top->addWidget(optmonth);
    top->addSpacing(px(300));
    top->addWidget(optqz);
    top->addWidget(dtpqsrq);
    top->addWidget(new QLabel(QStringLiteral("至"), this));
    top->addWidget(dtpjzrq);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label1);
    bottom->addWidget(lblje);
    bottom->addSpacing(px(600));
    bottom->addWidget(lblqcqk);
    bottom->addStretch();
    for (QPushButton* b : {cmddj, cmdsx, cmddc, cmdtc}) bottom->addWidget(b);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(VSFlexGrid1, 1);
    outer->addLayout(bottom);
    setTabOrder(cmddj, cmdsx);
    setTabOrder(cmdsx, cmddc);
    setTabOrder(cmddc, cmdtc);
    resize(px(10500), px(6000));

    connect(cmdsx, &QPushButton::clicked, this, &frmjbxx_qkcx::qkcxgl_wgfz);
    connect(cmddj, &QPushButton::clicked, this, &frmjbxx_qkcx::cmddj_Click);
    connect(cmddc, &QPushButton::clicked, this, &frmjbxx_qkcx::cmddc_Click);
    connect(cmdtc, &QPushButton::clicked, this, &QDialog::reject);
    connect(optmonth, &QRadioButton::clicked, this, &frmjbxx_qkcx::option_Click);
    connect(optqz, &QRadioButton::clicked, this, &frmjbxx_qkcx::option_Click);
    connect(dtpqsrq, &QDateEdit::dateChanged, this, &frmjbxx_qkcx::qkcxgl_wgfz);
    connect(dtpjzrq, &QDateEdit::dateChanged, this, &frmjbxx_qkcx::qkcxgl_wgfz);
    connect(VSFlexGrid1, &FlexGrid::DblClick, this, &frmjbxx_qkcx::cmddj_Click);
    connect(VSFlexGrid1, &FlexGrid::AfterSort, this, [this] { Grid_RowNo(VSFlexGrid1); });
    connect(VSFlexGrid1, &FlexGrid::MouseUp, this, [this](int button) {
        if (button == 2) reject();
    });
}

void frmjbxx_qkcx::mouseReleaseEvent(QMouseEvent* e)
{
    QDialog::mouseReleaseEvent(e);
    if (e->button() == Qt::RightButton) reject();
}

void frmjbxx_qkcx::Form_Load()
{
    if (m_loaded) return;
    m_loaded = true;
    Grid_Init(VSFlexGrid1, 1, 9);
    GridSet_Load(Reports::kDebtQuery, VSFlexGrid1, kGridName);
    {
        const QSignalBlocker a(dtpqsrq), b(dtpjzrq);
        const QDate today = lc::dlrq.isValid() ? lc::dlrq : QDate::currentDate();
        dtpqsrq->setDate(today);
        dtpjzrq->setDate(today);
    }
    dtpqsrq->setEnabled(optqz->isChecked());
    dtpjzrq->setEnabled(optqz->isChecked());
    ExecSQL_ForEach(QStringLiteral("SELECT dwmc, dwlx FROM wldwb WHERE id = ?"), {dwid}, [this](const RowReader& rs) {
        lbldwmc->setText(rs.str(0));
        m_kind = rs.value(1).toInt();
    });
    // The opening balance, shown beside the total and never in it.
    ExecSQL_ForEach(QStringLiteral("SELECT kxje FROM qckb WHERE dwid = ?"), {dwid}, [this](const RowReader& rs) {
        const double kxje = rs.value(0).toDouble();
        if (!rs.value(0).isNull() && kxje != 0) lblqcqk->setText(QStringLiteral("期初欠款：") + amountText(kxje));
    });
    qkcxgl_wgfz();
}

void frmjbxx_qkcx::option_Click()
{
    dtpqsrq->setEnabled(optqz->isChecked());
    dtpjzrq->setEnabled(optqz->isChecked());
    qkcxgl_wgfz();
}

// The handler is joined optionally: the opening document has none, and a document whose handler is gone still
// owes its amount. A return counts against the total; the opening document is a debt like a receipt.
void frmjbxx_qkcx::qkcxgl_wgfz()
{
    if (!m_loaded) return;
    const QString table = isSupplier() ? QStringLiteral("cgb") : QStringLiteral("xsb");
    QVariantList params{dwid};
    QString sql = "SELECT h.id, h.djh, h.djlx, h.ywrq, y.ygmc, "
                  "CASE WHEN h.djlx = 1 THEN -h.yhhje ELSE h.yhhje END AS yhhje, "
                  "CASE WHEN h.djlx = 1 THEN -h.qkje ELSE h.qkje END AS qkje, "
                  "CASE WHEN h.djlx = 1 THEN -h.sfje ELSE h.sfje END AS sfje FROM " +
                  table +
                  " h INNER JOIN wldwb w ON w.id = h.dwid LEFT JOIN ygxxb y ON y.id = h.jbrid "
                  "WHERE h.dwid = ? AND h.qkje <> 0";
    if (optqz->isChecked()) {
        sql += " AND h.ywrq >= ? AND h.ywrq < ?";
        params << dtpqsrq->date().toString(Qt::ISODate) << ReportSql::dayAfter(dtpjzrq->date());
    }
    qkcxbsql_wgfz(sql + " ORDER BY h.ywrq DESC, h.autodjh DESC, h.id DESC", params);
}

void frmjbxx_qkcx::qkcxbsql_wgfz(const QString& sql, const QVariantList& params)
{
    FlexGrid* g = VSFlexGrid1;
    m_total = 0;
    std::vector<GridColumn> columns;
    const auto amount = [](const QVariant& v) { return amountText(v.toDouble()); };
    const struct {
        const char* key;
        const char* field;
    } keys[] = {{"djid", "id"},     {"djh", "djh"},     {"djlx", "djlx"}, {"ywrq", "ywrq"},
                {"jbr", "ygmc"},    {"yhhje", "yhhje"}, {"wfje", "qkje"}, {"yfje", "sfje"}};
    for (int c = 0; c < g->Cols(); ++c)
        for (const auto& k : keys) {
            if (g->ColKey(c).compare(QLatin1String(k.key), Qt::CaseInsensitive) != 0) continue;
            GridColumn col{c, QString::fromLatin1(k.field)};
            if (QLatin1String(k.key) == QLatin1String("ywrq")) col.format = GridColumn::Date;
            if (QLatin1String(k.key) == QLatin1String("wfje"))
                col.map = [this](const QVariant& v) {
                    m_total += v.toDouble();
                    return amountText(v.toDouble());
                };
            else if (QLatin1String(k.key).endsWith(QLatin1String("je")))
                col.map = amount;
            columns.push_back(std::move(col));
        }
    g->setRedraw(false);
    WindowReads reads;
    const bool ok = Grid_Fill(g, sql, params, columns, true);
    QString failed;
    if (!ok) {
        failed = ExecSQL_Report(QStringLiteral("frmjbxx_qkcx query"), QString::fromUtf8(DbFailure::kQueryFailed));
        // A list cut short would understate the debt: none, and the total says nothing.
        g->setRows(1);
        m_total = 0;
    }
    const int type = g->ColIndex(QStringLiteral("djlx"));
    for (int r = 1; type >= 0 && r < g->Rows(); ++r)
        if (g->TextMatrix(r, type).trimmed() == QLatin1String("1"))
            g->setCell(FlexGrid::cellForeColor, r, 1, QColor(255, 0, 0), r, g->Cols() - 1);
    if (g->Rows() > 1) g->Select(1, 0);
    Grid_ShowWhole(g);
    g->setRedraw(true);
    lblje->setText(amountText(m_total));
    // The server out of reach is said in the words of the start.
    if (reads.finish(this) && !ok) MsgBox::info(failed, this);
}

void frmjbxx_qkcx::cmddj_Click()
{
    FlexGrid* g = VSFlexGrid1;
    if (g->Rows() <= 1 || g->Row() < 1) return;
    bool okType = false, okId = false;
    const int type = g->TextMatrix(g->Row(), g->ColIndex(QStringLiteral("djlx"))).trimmed().toInt(&okType);
    const qint64 id = g->TextMatrix(g->Row(), g->ColIndex(QStringLiteral("djid"))).trimmed().toLongLong(&okId);
    if (!okType || !okId || (type != 0 && type != 1)) return;
    Reports::ckdj_Show(this, isSupplier() ? QStringLiteral("cgb") : QStringLiteral("xsb"), type, id);
}

void frmjbxx_qkcx::cmddc_Click()
{
    Grid_ToExcel(this, VSFlexGrid1, false);
}

namespace Reports {
void openDebtQuery(QWidget* parent, qint64 dwid)
{
    WindowReads::runModal<frmjbxx_qkcx>(parent, [dwid](frmjbxx_qkcx& dlg) {
        dlg.dwid = dwid;
        dlg.Form_Load();
        return true;
    });
}

void registerDebtQuery()
{
    PartnerList::openDebt = [](PartnerList* list, qint64 dwid) { openDebtQuery(list, dwid); };
}
}  // namespace Reports
