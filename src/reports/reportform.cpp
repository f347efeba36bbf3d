#include "reports/reportform.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/frmgridset.h"
#include "common/grid.h"
#include "common/gridexport.h"
#include "common/gridfill.h"
#include "common/listframe.h"
#include "common/waitnotice.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "platform/flexgrid.h"
#include "platform/log.h"
#include "platform/msgbox.h"

namespace {
const char* kGridName = "VSFlexGrid1";
}  // namespace

ReportForm::ReportForm(ReportKind kind, QWidget* parent) : QWidget(parent), m_kind(std::move(kind))
{
    setObjectName(m_kind.formName);
    setWindowTitle(m_kind.caption);
    // Closed only through "退出(&X)", and never while a query runs.
    setWindowFlag(Qt::WindowCloseButtonHint, false);

    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    cbockmc = new QComboBox(Frame1);
    cbockmc->setObjectName("cbockmc");
    cbockmc->setMinimumWidth(px(2000));
    dtpqsrq = ListFrame::datePicker(Frame1, "dtpqsrq");
    dtpjzrq = ListFrame::datePicker(Frame1, "dtpjzrq");
    if (m_kind.accountCombo) {
        cboyhzh = new QComboBox(Frame1);
        cboyhzh->setObjectName("cboyhzh");
        cboyhzh->setMinimumWidth(px(2000));
    }

    auto button = [this](const char* name, const QString& text) {
        return ListFrame::button(Frame1, name, text, 1100);
    };
    cmdcx = button("cmdcx", QStringLiteral("查询(&Q)"));
    cmddj = m_kind.documentButton ? button(qPrintable(m_kind.documentName), m_kind.documentText) : nullptr;
    cmdsz = m_kind.settingsButton ? button(qPrintable(m_kind.settingsName), m_kind.settingsText) : nullptr;
    cmddy = button("cmddy", QStringLiteral("打印(&P)"));
    cmddc = button("cmddc", QStringLiteral("导出(&T)"));
    cmdtc = button("cmdtc", QStringLiteral("退出(&X)"));

    auto* bar = new QVBoxLayout(Frame1);
    auto* first = new QHBoxLayout;
    if (m_kind.warehouse) {
        first->addWidget(new QLabel(QStringLiteral("仓库名称："), Frame1));
        first->addWidget(cbockmc);
    } else {
        cbockmc->hide();
    }
    if (m_kind.period) {
        first->addSpacing(px(200));
        first->addWidget(new QLabel(QStringLiteral("业务日期从"), Frame1));
        first->addWidget(dtpqsrq);
        first->addWidget(new QLabel(QStringLiteral("至"), Frame1));
        first->addWidget(dtpjzrq);
    } else {
        dtpqsrq->hide();
        dtpjzrq->hide();
    }
    if (cboyhzh) {
        first->addSpacing(px(200));
        first->addWidget(new QLabel(QStringLiteral("银行名称："), Frame1));
        first->addWidget(cboyhzh);
    }
    first->addStretch();
    if (!m_kind.queryButton) cmdcx->hide();
    if (!m_kind.printButton) cmddy->hide();
    for (QPushButton* b : {cmdcx, cmddj, cmdsz, cmddy, cmddc, cmdtc})
        if (b && !b->isHidden()) first->addWidget(b);
    bar->addLayout(first);

    VSFlexGrid1 = new FlexGrid(this);
    VSFlexGrid1->setObjectName(kGridName);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(px(100), px(50), px(100), px(m_kind.resizeMargin - 450));
    outer->addWidget(Frame1);
    outer->addWidget(VSFlexGrid1, 1);

    Frame2 = new WaitNotice(this, QStringLiteral("正在查询,请稍后"), 3);
    Frame2->setObjectName("Frame2");
    Frame2->timerwait->setObjectName("Timer1");
    Frame2->resize(px(3000), px(700));

    if (m_kind.warehouse) m_locked << cbockmc;
    if (m_kind.period) m_locked << dtpqsrq << dtpjzrq;
    for (QPushButton* b : {cmdcx, cmddj, cmdsz, cmddy, cmddc, cmdtc})
        if (b) m_locked << b;

    connect(cmdcx, &QPushButton::clicked, this, &ReportForm::cmdcx_Click);
    if (cmddj) connect(cmddj, &QPushButton::clicked, this, &ReportForm::cmddj_Click);
    if (cmdsz) connect(cmdsz, &QPushButton::clicked, this, &ReportForm::cmdsz_Click);
    connect(cmddy, &QPushButton::clicked, this, &ReportForm::cmddy_Click);
    connect(cmddc, &QPushButton::clicked, this, &ReportForm::cmddc_Click);
    connect(cmdtc, &QPushButton::clicked, this, &ReportForm::cmdtc_Click);
    connect(VSFlexGrid1, &FlexGrid::DblClick, this, &ReportForm::VSFlexGrid1_DblClick);
    if (m_kind.sortRenumber) connect(VSFlexGrid1, &FlexGrid::AfterSort, this, [this] { Grid_RowNo(VSFlexGrid1); });
    resize(px(11500), px(7500));
}

ReportForm::~ReportForm() = default;

QHBoxLayout* ReportForm::extraFilters()
{
    if (!m_extra) {
        m_extra = new QHBoxLayout;
        static_cast<QVBoxLayout*>(Frame1->layout())->addLayout(m_extra);
    }
    return m_extra;
}

void ReportForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    Form_Load();
}

void ReportForm::Form_Load()
{
    if (m_loaded) return;
    m_loaded = true;
    Grid_Init(VSFlexGrid1, 1, m_kind.cols);
    GridSet_Load(m_kind.formName, VSFlexGrid1, kGridName);
    if (!m_kind.sortable) VSFlexGrid1->setSortMode(FlexGrid::flexSortNone);
    for (const QString& key : m_kind.mergeKeys) Grid_MergeCol(m_kind.formName, VSFlexGrid1, kGridName, key);
    fillWarehouses();
    if (cboyhzh) fillAccounts();
    const QDate today = lc::dlrq.isValid() ? lc::dlrq : QDate::currentDate();
    dtpqsrq->setDate(QDate(today.year(), today.month(), 1));
    dtpjzrq->setDate(today);
    loadFilters();
    Frame2->end();
}

void ReportForm::fillWarehouses()
{
    cbockmc->clear();
    cbockmc->addItem(QStringLiteral("全部仓库"), qint64(0));
    ExecSQL_ForEach(QStringLiteral("SELECT id, ckmc FROM ckglb ORDER BY id"), {}, [this](const RowReader& rs) {
        cbockmc->addItem(rs.str(1), rs.value(0).toLongLong());
    });
    cbockmc->setCurrentIndex(0);
}

void ReportForm::fillAccounts()
{
    cboyhzh->clear();
    ExecSQL_ForEach(QStringLiteral("SELECT id, yhmc FROM yhzhb ORDER BY id"), {}, [this](const RowReader& rs) {
        cboyhzh->addItem(rs.str(1), rs.value(0).toLongLong());
    });
    cboyhzh->addItem(QStringLiteral("全部账户"), qint64(0));
    cboyhzh->setCurrentIndex(cboyhzh->count() - 1);
}

qint64 ReportForm::warehouseId() const
{
    return cbockmc->currentData().toLongLong();
}

qint64 ReportForm::accountId() const
{
    return cboyhzh ? cboyhzh->currentData().toLongLong() : 0;
}

QDate ReportForm::fromDate() const
{
    return dtpqsrq->date();
}

QDate ReportForm::toDate() const
{
    return dtpjzrq->date();
}

int ReportForm::col(const QString& key) const
{
    return VSFlexGrid1->ColIndex(key);
}

double ReportForm::number(int row, const QString& key) const
{
    const int c = col(key);
    if (c < 0) return 0;
    bool ok = false;
    const double v = ReadNum(VSFlexGrid1->TextMatrix(row, c), &ok);
    return ok ? v : 0;
}

bool ReportForm::rowId(int row, const QString& key, qint64* id) const
{
    const int c = col(key);
    if (c < 0 || row < 1 || row >= VSFlexGrid1->Rows()) return false;
    bool ok = false;
    *id = VSFlexGrid1->TextMatrix(row, c).trimmed().toLongLong(&ok);
    return ok;
}

QString ReportForm::quantity(double v)
{
    return FormatNum(v, lc::xsws);
}

QString ReportForm::amount(double v)
{
    return FormatNum(v, lc::jews);
}

// ---- the query ----

void ReportForm::setQuerying(bool on)
{
    if (on) {
        Frame2->move((width() - Frame2->width()) / 2, (height() - Frame2->height()) / 2);
        Frame2->begin();
        Frame2->repaint();
    } else {
        Frame2->end();
    }
    for (QWidget* w : m_locked) w->setEnabled(!on);
}

void ReportForm::cmdcx_Click()
{
    if (!m_loaded) Form_Load();
    QVariantList params;
    const QString sql = m_kind.statement ? m_kind.statement(*this, &params) : QString();
    if (sql.isEmpty()) return;  // the filters are incomplete
    setQuerying(true);
    FlexGrid* g = VSFlexGrid1;
    g->setRedraw(false);
    g->setMergeCells(FlexGrid::flexMergeNever);
    std::vector<GridColumn> columns;
    for (int c = 0; c < g->Cols(); ++c) {
        const QString key = g->ColKey(c);
        for (const ReportColumn& rc : m_kind.columns) {
            if (rc.key.compare(key, Qt::CaseInsensitive) != 0) continue;
            GridColumn gc{c, rc.field.isEmpty() ? rc.key : rc.field};
            if (rc.format == ReportColumn::Date) gc.format = GridColumn::Date;
            if (rc.format == ReportColumn::Quantity) gc = {c, gc.field, GridColumn::Number, lc::xsws};
            if (rc.format == ReportColumn::Amount) gc = {c, gc.field, GridColumn::Number, lc::jews};
            gc.map = rc.map;
            columns.push_back(std::move(gc));
            break;
        }
    }
    // The whole grid comes from the one statement; one that fails leaves no row and says so.
    m_queryOk = Grid_Fill(g, sql, params, columns, false);
    if (m_queryOk && m_kind.finish) m_kind.finish(*this);
    if (!m_queryOk) {
        Log::write(m_kind.formName + " query: " + ExecSQL_Error());
        g->setRows(1);
    } else {
        addTotals();
        if (m_kind.rowNumbers) Grid_RowNo(g);
        g->setMergeCells(FlexGrid::flexMergeFree);
    }
    g->setRedraw(true);
    setQuerying(false);
    if (!m_queryOk) MsgBox::info(QStringLiteral("查询失败，请稍后重试！"), this);
}

void ReportForm::addTotals()
{
    FlexGrid* g = VSFlexGrid1;
    const int labelCol = m_kind.labelKey.isEmpty() ? m_kind.labelCol : col(m_kind.labelKey);
    std::vector<int> sumCols;
    for (const QString& k : m_kind.sumKeys) sumCols.push_back(col(k));
    if (m_kind.totalLabel.isEmpty() && m_kind.grandLabel.isEmpty()) return;
    if (!m_kind.grandWhenEmpty && g->Rows() <= 1) return;
    const int groupCol = m_kind.totalLabel.isEmpty() ? -1 : col(m_kind.groupKey);
    const int cols = g->Cols();
    const auto numberText = [this](const QString& key, double v) {
        for (const ReportColumn& rc : m_kind.columns)
            if (rc.key == key) return rc.format == ReportColumn::Quantity ? quantity(v) : amount(v);
        return amount(v);
    };
    auto totalRow = [&](const QString& label, const std::vector<double>& sums) {
        QStringList row;
        for (int c = 0; c < cols; ++c) row << QString();
        if (labelCol >= 0 && labelCol < cols) row[labelCol] = label;
        for (size_t i = 0; i < sumCols.size(); ++i)
            if (sumCols[i] >= 0) row[sumCols[i]] = numberText(m_kind.sumKeys[int(i)], sums[i]);
        return row;
    };
    // The rows are rebuilt once with their totals, rather than inserted one by one.
    std::vector<QStringList> rows;
    std::vector<int> bold;
    std::vector<double> group(sumCols.size(), 0), grand(sumCols.size(), 0);
    bool open = false;
    QString current;
    for (int r = 1; r < g->Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < cols; ++c) row << g->TextMatrix(r, c);
        const QString key = groupCol >= 0 ? row[groupCol] : QString();
        if (groupCol >= 0 && open && key != current) {
            rows.push_back(totalRow(m_kind.totalLabel, group));
            bold.push_back(int(rows.size()));
            std::fill(group.begin(), group.end(), 0);
        }
        open = true;
        current = key;
        for (size_t i = 0; i < sumCols.size(); ++i) {
            const double v = sumCols[i] >= 0 ? number(r, m_kind.sumKeys[int(i)]) : 0;
            group[i] += v;
            grand[i] += v;
        }
        rows.push_back(row);
    }
    if (groupCol >= 0 && open) {
        rows.push_back(totalRow(m_kind.totalLabel, group));
        bold.push_back(int(rows.size()));
    }
    if (!m_kind.grandLabel.isEmpty()) {
        QStringList blank;
        blank.resize(cols);
        rows.push_back(blank);
        rows.push_back(totalRow(m_kind.grandLabel, grand));
        bold.push_back(int(rows.size()));
    }
    g->setRows(1);
    g->appendRows(rows);
    for (int r : bold) g->setCell(FlexGrid::cellBold, r, 0, true, r, cols - 1);
}

// ---- the other commands ----

void ReportForm::cmddj_Click()
{
    FlexGrid* g = VSFlexGrid1;
    if (!m_kind.open || g->Rows() <= 1 || g->Row() < 1) return;
    m_kind.open(*this, g->Row());
}

void ReportForm::VSFlexGrid1_DblClick()
{
    if (m_kind.dblClick == ReportKind::NoDblClick) return;
    if (m_kind.dblClick == ReportKind::WhileEnabled && !(cmddj && cmddj->isEnabled())) return;
    cmddj_Click();
}

void ReportForm::cmdsz_Click()
{
    if (!GridSet_Edit(this, m_kind.formName, kGridName, true)) return;
    GridSet_Load(m_kind.formName, VSFlexGrid1, kGridName);
    cmdcx_Click();
}

void ReportForm::cmddy_Click()
{
    if (!m_kind.print) return;
    PrintRequest_Run(VSFlexGrid1, m_kind.print(*this));
}

void ReportForm::cmddc_Click()
{
    Grid_ToExcel(this, VSFlexGrid1, false);
}

void ReportForm::cmdtc_Click()
{
    m_mayClose = true;
    ListFrame::close(this);
    m_mayClose = false;
}

void ReportForm::closeEvent(QCloseEvent* e)
{
    if (m_mayClose)
        e->accept();
    else
        e->ignore();
}

void ReportForm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (Frame2->isVisible()) Frame2->move((width() - Frame2->width()) / 2, (height() - Frame2->height()) / 2);
}
