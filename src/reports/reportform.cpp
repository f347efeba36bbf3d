#include "reports/reportform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <thread>
#include <utility>

#include "common/formbits.h"
#include "common/frmgridset.h"
#include "common/grid.h"
#include "common/gridexport.h"
#include "common/gridfill.h"
#include "common/listframe.h"
#include "common/waitnotice.h"
#include "common/windowchoices.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "picks/picks.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "platform/processors.h"
#include "reports/reportsql.h"

namespace {
const char* kGridName = "VSFlexGrid1";
int g_queries = 0;    // report queries running
int g_maxSlices = 0;  // 0: as suits the engine
}  // namespace

// A query's statement runs on a thread of its own, over a connection opened (and released) on this one, so that
// the window keeps painting and its wait notice moving; its rows come back in batches of grid rows. A sliced
// query runs each slice so, and the grid takes a slice's rows once those before it are all in.
struct ReportForm::Run {
    struct Part {
        std::thread worker;
        ConnectionPtr connection;
        // Guarded by the mutex:
        std::vector<FlexRowBuilder> batches;
        bool done = false, ok = false;
        bool lost = false;  // the server out of reach
        Connection::Failure failure = Connection::Failure::None;
        QString error;
    };
    std::vector<Part> parts;     // made before the first worker starts, never resized after
    size_t showing = 0;          // the part whose rows the grid takes now (guarded)
    QEventLoop* loop = nullptr;  // this thread's, while it waits
    QMutex mutex;
    bool allDone()
    {
        QMutexLocker lock(&mutex);
        return std::all_of(parts.begin(), parts.end(), [](const Part& p) { return p.done; });
    }
    void join()
    {
        for (Part& p : parts)
            if (p.worker.joinable()) p.worker.join();
    }
};

bool ReportForm::anyQuerying()
{
    return g_queries > 0;
}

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
    cbockmc->setObjectName(m_kind.warehouseName);
    cbockmc->setMinimumWidth(px(2000));
    if (m_kind.secondWarehouse) {
        cboshck = new QComboBox(Frame1);
        cboshck->setObjectName(m_kind.secondName);
        cboshck->setMinimumWidth(px(2000));
    }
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
        first->addWidget(new QLabel(m_kind.warehouseLabel, Frame1));
        first->addWidget(cbockmc);
        if (cboshck) {
            first->addWidget(new QLabel(m_kind.secondLabel, Frame1));
            first->addWidget(cboshck);
        }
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
    for (const ReportKind::Button role : m_kind.buttons)
        if (QPushButton* b = buttonOf(role); b && !b->isHidden()) first->addWidget(b);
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
    QPalette blue = Frame2->lblwait->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Frame2->lblwait->setPalette(blue);

    if (m_kind.warehouse) m_locked << cbockmc;
    if (cboshck) m_locked << cboshck;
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
    buildChoices();
    if (m_kind.sortRenumber) connect(VSFlexGrid1, &FlexGrid::AfterSort, this, [this] { Grid_RowNo(VSFlexGrid1); });
    resize(px(11500), px(7500));
}

QPushButton* ReportForm::buttonOf(ReportKind::Button role) const
{
    using B = ReportKind::Button;
    return role == B::Query      ? cmdcx
           : role == B::Document ? cmddj
           : role == B::Settings ? cmdsz
           : role == B::Print    ? cmddy
           : role == B::Export   ? cmddc
                                 : cmdtc;
}

void ReportForm::buildChoices()
{
    const ReportKind& k = m_kind;
    const bool partners = k.partnerChoice.pick != ReportKind::PartnerPick::None;
    if (k.kindCombo.items.empty() && !partners && !k.goodsChoice && !k.employeeChoice) return;
    QHBoxLayout* row = extraFilters();
    auto option = [this](const char* name, const QString& text, bool checked) {
        auto* b = new QRadioButton(text, Frame1);
        b->setObjectName(name);
        b->setChecked(checked);
        return b;
    };
    // All or one item: the box only the pick writes, and the ">" that is enabled with the one-item option.
    auto pickRow = [&](QRadioButton** all, QRadioButton** one, QLineEdit** box, QPushButton** pick,
                       const char* names[4], const QString& allText, const QString& oneText) {
        *all = option(names[0], allText, true);
        *one = option(names[1], oneText, false);
        *box = FormBits::lineEdit(Frame1, names[2]);
        (*box)->setEnabled(false);
        QWidget* w = FormBits::pickRow(Frame1, *box, names[3], pick);
        (*pick)->setEnabled(false);
        row->addWidget(*all);
        row->addWidget(*one);
        row->addWidget(w);
        row->addSpacing(px(300));
    };
    if (!k.kindCombo.items.empty()) {
        cbodjlx = new QComboBox(Frame1);
        cbodjlx->setObjectName("cbodjlx");
        cbodjlx->setMinimumWidth(px(1485));
        row->addWidget(new QLabel(QStringLiteral("单据类型："), Frame1));
        row->addWidget(cbodjlx);
        row->addSpacing(px(300));
        lockWithQuery(cbodjlx);
    }
    if (partners) {
        const char* names[4] = {"optalldw", "optonedw", "txtdwmc", "cmddwmc"};
        pickRow(&optalldw, &optonedw, &txtdwmc, &cmddwmc, names, k.partnerChoice.allText, k.partnerChoice.oneText);
        connect(optalldw, &QRadioButton::clicked, this, &ReportForm::optalldw_Click);
        connect(optonedw, &QRadioButton::clicked, this, &ReportForm::optonedw_Click);
        connect(cmddwmc, &QPushButton::clicked, this, &ReportForm::cmddwmc_Click);
    }
    if (k.goodsChoice) {
        const char* names[4] = {"optallsp", "optonesp", "txtspmc", "cmdspmc"};
        pickRow(&optallsp, &optonesp, &txtspmc, &cmdspmc, names, QStringLiteral("全部商品"),
                QStringLiteral("商品名称"));
        connect(optallsp, &QRadioButton::clicked, this, &ReportForm::optallsp_Click);
        connect(optonesp, &QRadioButton::clicked, this, &ReportForm::optonesp_Click);
        connect(cmdspmc, &QPushButton::clicked, this, &ReportForm::cmdspmc_Click);
    }
    if (k.employeeChoice) {
        optallyg = option("optallyg", QStringLiteral("全部员工"), true);
        optoneyg = option("optoneyg", QStringLiteral("员工姓名"), false);
        cboygmc = new QComboBox(Frame1);
        cboygmc->setObjectName("cboygmc");
        cboygmc->setMinimumWidth(px(1785));
        cboygmc->setEnabled(false);
        row->addWidget(optallyg);
        row->addWidget(optoneyg);
        row->addWidget(cboygmc);
        connect(optallyg, &QRadioButton::clicked, this, &ReportForm::optallyg_Click);
        connect(optoneyg, &QRadioButton::clicked, this, &ReportForm::optallyg_Click);
    }
    row->addStretch();
}

// A form closed with the program while its query runs waits for the statement to end.
ReportForm::~ReportForm()
{
    if (!m_run) return;
    m_run->join();
    if (m_run->loop) m_run->loop->quit();
}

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
    if (!std::exchange(m_shown, true)) applyFocusOrder();
    if (m_loaded) return;
    Form_Load();
}

void ReportForm::applyFocusOrder()
{
    if (m_kind.buttonsFirst) {
        QList<QWidget*> order;
        for (const ReportKind::Button role : m_kind.buttons)
            if (QPushButton* b = buttonOf(role)) order << b;
        // A part of a control (a date box's text) hands its focus to the control and is no stop of its own.
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
            if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !order.contains(w))
                order << w;
        for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    }
    // Otherwise the window opens with the focus on the first control of its order the user can reach
    // (FormRegistry::showChild), the buttons first where they come first.
    if (m_kind.openFocus.isEmpty()) return;
    if (auto* w = findChild<QWidget*>(m_kind.openFocus)) w->setFocus(Qt::OtherFocusReason);
}

void ReportForm::Form_Load()
{
    if (m_loaded) return;
    m_loaded = true;
    WindowReads reads;
    Grid_Init(VSFlexGrid1, 1, m_kind.cols);
    if (cbodjlx) {
        for (const ReportKind::KindItem& item : m_kind.kindCombo.items) cbodjlx->addItem(item.text, item.code);
        cbodjlx->setCurrentIndex(m_kind.kindCombo.initial);
    }
    readLayoutAndLists();
    const QDate today = lc::dlrq.isValid() ? lc::dlrq : QDate::currentDate();
    dtpqsrq->setDate(QDate(today.year(), today.month(), 1));
    dtpjzrq->setDate(today);
    loadFilters();
    // Brought back by a command that changed nothing: the filters as the clerk set them, and the rows they listed,
    // once the window is up, where its load found the server (otherwise at its next query, as any window that cannot
    // read). A window that lists itself by its own lists comes back as it loads.
    bool listed = false;
    if (m_kind.queryButton && WindowChoices::restore(this, &listed)) {
        if (optalldw) optalldw_Click();
        if (optallsp) optallsp_Click();
        if (optallyg) optallyg_Click();
        if (listed)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_whole) cmdcx_Click();
                },
                Qt::QueuedConnection);
    }
    Frame2->end();
    m_whole = reads.finish(this);
}

void ReportForm::readLayoutAndLists()
{
    GridSet_Load(m_kind.formName, VSFlexGrid1, kGridName);
    if (!m_kind.sortable) VSFlexGrid1->setSortMode(FlexGrid::flexSortNone);
    for (const QString& key : m_kind.mergeKeys) Grid_MergeCol(m_kind.formName, VSFlexGrid1, kGridName, key);
    fillWarehouses(cbockmc);
    if (cboshck) fillWarehouses(cboshck);
    if (cboygmc) {
        const QVariant chosen = cboygmc->currentData();
        cboygmc->clear();
        ExecSQL_ForEach(QStringLiteral("SELECT id, ygmc FROM ygxxb ORDER BY id"), {},
                        [this](const RowReader& rs) { cboygmc->addItem(rs.str(1), rs.value(0).toLongLong()); });
        keepChoice(cboygmc, chosen, -1);  // no employee until one is chosen
    }
    if (cboyhzh) fillAccounts();
    readLists();
}

void ReportForm::keepChoice(QComboBox* combo, const QVariant& chosen, int otherwise)
{
    const int kept = chosen.isValid() ? combo->findData(chosen) : -1;
    combo->setCurrentIndex(kept >= 0 ? kept : otherwise);
}

void ReportForm::fillWarehouses(QComboBox* combo)
{
    const QVariant chosen = combo->currentData();
    combo->clear();
    combo->addItem(QStringLiteral("全部仓库"), qint64(0));
    ExecSQL_ForEach(QStringLiteral("SELECT id, ckmc FROM ckglb ORDER BY id"), {}, [combo](const RowReader& rs) {
        combo->addItem(rs.str(1), rs.value(0).toLongLong());
    });
    keepChoice(combo, chosen, 0);
}

void ReportForm::fillAccounts()
{
    const QVariant chosen = cboyhzh->currentData();
    cboyhzh->clear();
    ExecSQL_ForEach(QStringLiteral("SELECT id, yhmc FROM yhzhb ORDER BY id"), {}, [this](const RowReader& rs) {
        cboyhzh->addItem(rs.str(1), rs.value(0).toLongLong());
    });
    cboyhzh->addItem(QStringLiteral("全部账户"), qint64(0));
    keepChoice(cboyhzh, chosen, cboyhzh->count() - 1);
}

qint64 ReportForm::warehouseId() const
{
    return cbockmc->currentData().toLongLong();
}

qint64 ReportForm::secondWarehouseId() const
{
    return cboshck ? cboshck->currentData().toLongLong() : 0;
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

int ReportForm::documentKind() const
{
    return cbodjlx ? cbodjlx->currentData().toInt() : -1;
}

namespace {
// The id a pick wrote into a box's Tag when its one-item option is chosen; 0 for all items or no valid pick.
qint64 pickedId(const QRadioButton* one, const QLineEdit* box)
{
    if (!one || !one->isChecked() || box->text().trimmed().isEmpty()) return 0;
    bool ok = false;
    const qint64 id = box->property("Tag").toString().toLongLong(&ok);
    return ok ? id : 0;
}
}  // namespace

qint64 ReportForm::partnerId() const
{
    return pickedId(optonedw, txtdwmc);
}

qint64 ReportForm::goodsId() const
{
    return pickedId(optonesp, txtspmc);
}

qint64 ReportForm::employeeId() const
{
    if (!optoneyg || !optoneyg->isChecked() || cboygmc->currentIndex() < 0) return 0;
    return cboygmc->currentData().toLongLong();
}

bool ReportForm::choicesComplete() const
{
    if (optonedw && optonedw->isChecked() && partnerId() == 0) return false;
    if (optonesp && optonesp->isChecked() && goodsId() == 0) return false;
    if (optoneyg && optoneyg->isChecked() && employeeId() == 0) return false;
    return true;
}

int ReportForm::col(const QString& key) const
{
    return VSFlexGrid1->ColIndex(key);
}

double ReportForm::number(int row, const QString& key) const
{
    return number(row, col(key));
}

double ReportForm::number(int row, int c) const
{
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
        m_lockedWasEnabled.clear();
        m_focusBeforeQuery = isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : nullptr;
        for (QWidget* w : m_locked) {
            m_lockedWasEnabled.push_back(w->isEnabled());
            w->setEnabled(false);
        }
    } else {
        Frame2->end();
        for (int i = 0; i < m_locked.size() && size_t(i) < m_lockedWasEnabled.size(); ++i)
            m_locked[i]->setEnabled(m_lockedWasEnabled[size_t(i)]);
        // Locking the control with the focus (the query button that Alt+Q pressed) left the window without the
        // keyboard, its shortcuts dead until a click.
        const QWidget* focus = QApplication::focusWidget();
        QWidget* after = m_kind.focusAfterQuery.isEmpty() ? nullptr : findChild<QWidget*>(m_kind.focusAfterQuery);
        if (after && after->isEnabled() && isAncestorOf(focus ? focus : after))
            after->setFocus(Qt::OtherFocusReason);
        else if (m_focusBeforeQuery && m_focusBeforeQuery->isEnabled() && (!focus || !focus->isVisible()))
            m_focusBeforeQuery->setFocus(Qt::OtherFocusReason);
    }
}

void ReportForm::cmdcx_Click()
{
    // One query at a time: a request meanwhile (another goods item for the ledger) runs once the first has ended,
    // with the choices as they then stand.
    if (m_run) {
        m_queryAgain = true;
        return;
    }
    WindowReads reads;
    if (!m_loaded)
        Form_Load();
    else if (!m_whole)  // what an earlier load or query could not read, the server out of reach
        readLayoutAndLists();
    QPointer<ReportForm> alive(this);
    const bool failed = runQuery();
    if (!alive) return;  // closed with the program while the statement ran
    m_whole = reads.finish(this);
    // The server out of reach is said above, in the words of the start.
    if (failed && m_whole)
        MsgBox::info(DbFailure::report(m_kind.formName + " query", m_failure, m_failureReason,
                                       QString::fromUtf8(DbFailure::kQueryFailed)),
                     this);
    if (std::exchange(m_queryAgain, false)) cmdcx_Click();
}

bool ReportForm::runQuery()
{
    if (!choicesComplete()) {  // a one-item option without its item
        if (m_kind.clearWhenIncomplete) {
            VSFlexGrid1->setRows(1);
            Grid_ShowWhole(VSFlexGrid1);
        }
        return false;
    }
    QVariantList params;
    const QString sql = m_kind.statement ? m_kind.statement(*this, &params) : QString();
    if (sql.isEmpty()) return false;  // the filters are incomplete
    setQuerying(true);
    FlexGrid* g = VSFlexGrid1;
    g->setRedraw(false);
    g->setMergeCells(FlexGrid::flexMergeNever);
    // The field a column key reads in the grid row `v` of a statement row.
    const size_t rowsPerRecord = std::max<size_t>(1, m_kind.rowFields.size());
    const auto fieldOf = [this](const QString& key, size_t v) {
        if (v < m_kind.rowFields.size())
            for (const auto& [k, field] : m_kind.rowFields[v])
                if (k == key) return field;
        for (const ReportColumn& rc : m_kind.columns)
            if (rc.key == key) return rc.field.isEmpty() ? rc.key : rc.field;
        return key;
    };
    std::vector<std::vector<GridColumn>> columns(rowsPerRecord);
    for (int c = 0; c < g->Cols(); ++c) {
        const QString key = g->ColKey(c);
        for (const ReportColumn& rc : m_kind.columns) {
            if (rc.key.compare(key, Qt::CaseInsensitive) != 0) continue;
            for (size_t v = 0; v < rowsPerRecord; ++v) {
                GridColumn gc{c, fieldOf(rc.key, v)};
                if (rc.format == ReportColumn::Date) gc.format = GridColumn::Date;
                if (rc.format == ReportColumn::Quantity) gc = {c, gc.field, GridColumn::Number, lc::xsws};
                if (rc.format == ReportColumn::Amount) gc = {c, gc.field, GridColumn::Number, lc::jews};
                gc.map = rc.map;
                columns[v].push_back(std::move(gc));
            }
            break;
        }
    }
    // The whole grid comes from the one statement; one that fails leaves no row and says so.
    m_raw = {};
    std::function<void(const RowReader&, size_t)> onRow;
    if (m_kind.rawTotals || !m_kind.lineField.isEmpty()) {
        std::vector<std::vector<QString>> sumFields(rowsPerRecord);
        if (m_kind.rawTotals)
            for (size_t v = 0; v < rowsPerRecord; ++v)
                for (const QString& k : m_kind.sumKeys) sumFields[v].push_back(fieldOf(k, v));
        const QString groupField =
            !m_kind.rawTotals || m_kind.groupKey.isEmpty() ? QString() : fieldOf(m_kind.groupKey, 0);
        // Read on the query's thread, into state of its own and m_raw, which nothing else touches meanwhile.
        struct Fields {
            std::vector<std::vector<int>> sumAt;
            int groupAt = -1, lineAt = -1;
            QByteArray group;
            bool resolved = false;
        };
        auto at = std::make_shared<Fields>();
        onRow = [this, at, sumFields, groupField, lineField = m_kind.lineField](const RowReader& rs, size_t v) {
            if (!at->resolved) {
                at->resolved = true;
                for (const std::vector<QString>& fields : sumFields) {
                    at->sumAt.emplace_back();
                    for (const QString& f : fields) at->sumAt.back().push_back(rs.fieldIndex(f));
                }
                if (!groupField.isEmpty()) at->groupAt = rs.fieldIndex(groupField);
                if (!lineField.isEmpty()) at->lineAt = rs.fieldIndex(lineField);
            }
            // Groups are numbered as the statement's group value changes.
            int number = m_raw.group.empty() ? 0 : m_raw.group.back();
            if (at->groupAt >= 0 && v == 0) {
                // Read in place, a row at a time: the value is kept again only when it changes.
                QByteArray text;
                QByteArrayView value;
                if (!rs.isNull(at->groupAt)) {
                    value = rs.utf8(at->groupAt);
                    if (value.isNull()) value = text = rs.str(at->groupAt).toUtf8();  // a number with a fraction
                }
                if (m_raw.group.empty() || value != QByteArrayView(at->group)) {
                    if (!m_raw.group.empty()) ++number;
                    at->group = value.toByteArray();
                }
            }
            m_raw.group.push_back(number);
            m_raw.line.push_back(at->lineAt < 0 || !rs.isNull(at->lineAt));
            for (int i : at->sumAt[v]) m_raw.sums.push_back(i >= 0 && !rs.isNull(i) ? rs.num(i) : 0.0);
        };
    }
    // A caption click meanwhile would sort the rows in before the rest and their totals come.
    const int sortMode = g->SortMode();
    g->setSortMode(FlexGrid::flexSortNone);
    QPointer<ReportForm> alive(this);
    m_queryOk = true;
    const bool ok = fillRows({sql, params}, columns, onRow);
    if (!alive) return false;
    g->setSortMode(sortMode);
    if (ok && m_kind.finish) m_kind.finish(*this);
    if (!m_queryOk) {
        g->setRows(1);
    } else {
        addTotals();
        if (m_kind.afterTotals) m_kind.afterTotals(*this);
        if (m_kind.rowNumbers) Grid_RowNo(g);
        g->setMergeCells(FlexGrid::flexMergeFree);
    }
    Grid_ShowWhole(g);
    g->setRedraw(true);
    setQuerying(false);
    m_listed = m_queryOk;
    return !m_queryOk;
}

void ReportForm::queryFailed(Connection::Failure kind, const QString& reason)
{
    m_queryOk = false;
    m_failure = kind;
    m_failureReason = reason;
}

void ReportForm::setMaxSlices(int n)
{
    g_maxSlices = n;
}

int ReportForm::slices(const std::function<qint64()>& goods) const
{
    if (!m_kind.sliced || !m_kind.sliced(*this)) return 1;
    if (g_maxSlices > 0) return int(std::clamp<qint64>(goods(), 1, g_maxSlices));
    // The server's statement runs on the server's processors, which serve the other workstations meanwhile; the
    // files are read here, on this machine's.
    if (!Db::isFile(ConnStr_Main())) return 1;
    // Beyond four slices, each slice's own start in the goods list costs more than the slices gain.
    constexpr int kMost = 4;
    const int usable = int(Processors::usable().size());
    // Where even every processor idle would not make two slices (a two-processor PC), the look is not taken.
    if (Processors::sideBySide(usable, usable, kMost) < 2) return 1;
    return Processors::sideBySide(Processors::idle(), usable, std::min<qint64>(kMost, goods()));
}

QString ReportForm::goodsSlice(const QString& column, QVariantList* p) const
{
    if (!m_slice) return QString();
    *p << m_slice->limit << m_slice->offset;
    return " AND " + column + " IN (SELECT id FROM spxxb ORDER BY " + ReportSql::codeKey("spbh") +
           ", id LIMIT ? OFFSET ?)";
}

std::vector<ReportForm::Statement> ReportForm::sliceStatements(int n, qint64 goods)
{
    std::vector<Statement> parts;
    for (int i = 0; i < n; ++i) {
        const qint64 from = goods * i / n, to = goods * (i + 1) / n;
        // The last slice takes every goods item from its first on, whatever the count said.
        m_slice = Slice{i + 1 < n ? to - from : std::numeric_limits<qint64>::max(), from};
        Statement part;
        part.sql = m_kind.statement(*this, &part.params);
        parts.push_back(std::move(part));
    }
    m_slice.reset();
    return parts;
}

bool ReportForm::fillRows(const Statement& whole, const std::vector<std::vector<GridColumn>>& columns,
                          const std::function<void(const RowReader&, size_t)>& onRow)
{
    FlexGrid* g = VSFlexGrid1;
    g->setRows(1);
    std::vector<Statement> statements{whole};
    std::vector<ConnectionPtr> connections;
    // Counted outside the slices' snapshot: the last slice takes every goods item from its first on, so that the
    // slices hold every goods item once whatever the count said. A small read: a large read's handle taken for it
    // would count as a whole cache again, and the slices' handles give their pages back for it.
    qint64 goods = 0;
    const int n = onRow ? 1 : slices([&] {
        ConnectionPtr c = Connection::open(ConnStr_Main());
        return goods = c ? c->scalar(QStringLiteral("SELECT COUNT(*) FROM spxxb")).toLongLong() : 0;
    });
    if (n > 1) {
        QString why;
        connections = Connection::openReaders(ConnStr_Main(), n, &why);
        if (connections.empty())
            Log::write(m_kind.formName + " read in one piece: " + why);
        else
            statements = sliceStatements(n, goods);
    }
    if (connections.empty()) {
        QString why;
        ConnectionPtr c = Connection::open(ConnStr_Main(), &why, Connection::Reads::Large);
        if (!c) {
            queryFailed(DbFailure::openFailure(ConnStr_Main()), why);
            return false;
        }
        connections.push_back(std::move(c));
    }
    m_slicesRead = int(statements.size());
    auto run = std::make_shared<Run>();
    run->parts.resize(statements.size());
    m_run = run;
    ++g_queries;
    const int cols = g->Cols();
    for (size_t i = 0; i < statements.size(); ++i) {
        Run::Part& part = run->parts[i];
        part.connection = std::move(connections[i]);
        Connection* connection = part.connection.get();  // this thread holds it until the worker has ended
        // The worker's copy of `run` ends with it, before join() returns, so that the run and its connections always
        // end on this thread; the form, too, waits for the workers before it goes.
        part.worker = std::thread([this, run, i, connection, st = statements[i], columns, onRow, cols] {
            std::vector<std::unique_ptr<GridRowWriter>> writers;
            for (const std::vector<GridColumn>& set : columns)
                writers.push_back(std::make_unique<GridRowWriter>(set, cols));
            FlexRowBuilder batch;
            const auto hand = [&](bool last, bool ok) {
                {
                    QMutexLocker lock(&run->mutex);
                    Run::Part& mine = run->parts[i];
                    mine.batches.push_back(std::move(batch));
                    if (last) {
                        mine.done = true;
                        mine.ok = ok;
                        if (!ok) {
                            mine.failure = connection->lastFailure();
                            mine.error = connection->lastError();
                        }
                        mine.lost = mine.failure == Connection::Failure::Lost;
                    }
                }
                batch = FlexRowBuilder();
                QMetaObject::invokeMethod(
                    this, [this, run] { takeRows(*run); }, Qt::QueuedConnection);
            };
            const bool ok = connection->forEachRow(st.sql, st.params, [&](const RowReader& rs) {
                for (size_t v = 0; v < writers.size(); ++v) {
                    writers[v]->write(rs, batch);
                    if (onRow) onRow(rs, v);
                    batch.endRow();
                }
                if (batch.rows() >= kGridFillBatch) hand(false, true);
            });
            hand(true, ok);
        });
    }
    QEventLoop loop;
    run->loop = &loop;
    QPointer<ReportForm> alive(this);
    if (!run->allDone()) loop.exec();
    run->loop = nullptr;
    // The loop also ends when the program quits; the rows are still taken, as the caller shows them.
    run->join();
    --g_queries;
    if (!alive) return false;
    takeRows(*run);
    m_run.reset();
    bool ok = true;
    for (const Run::Part& part : run->parts)
        if (ok && !part.ok) {
            ok = false;
            queryFailed(part.failure, part.error);
        }
    // Read on threads of their own, which the window's own reads do not count.
    if (std::any_of(run->parts.begin(), run->parts.end(), [](const Run::Part& p) { return p.lost; }))
        WindowReads::lost();
    if (!ok)
        g->setRows(1);
    else if (g->Rows() > 1)
        g->Select(1, 0);
    // Released on this thread, where the idle handles are kept, the last slice's first: the next query's slices then
    // take the handles whose caches hold their own goods' lines.
    for (auto part = run->parts.rbegin(); part != run->parts.rend(); ++part) part->connection.reset();
    return ok;
}

// Appends the batches read so far, a slice's once those before it are all in; after the last one the wait ends.
void ReportForm::takeRows(Run& run)
{
    std::vector<FlexRowBuilder> batches;
    bool done = false;
    {
        QMutexLocker lock(&run.mutex);
        while (run.showing < run.parts.size()) {
            Run::Part& part = run.parts[run.showing];
            for (FlexRowBuilder& b : part.batches) batches.push_back(std::move(b));
            part.batches.clear();
            if (!part.done) break;
            ++run.showing;
        }
        done = run.showing == run.parts.size();
    }
    for (FlexRowBuilder& b : batches) VSFlexGrid1->appendRows(b);
    if (done && run.loop) run.loop->quit();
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
    const bool grouped = !m_kind.totalLabel.isEmpty() && (m_kind.rawTotals || groupCol >= 0);
    const int cols = g->Cols();
    const size_t nSums = sumCols.size();
    const bool raw = m_kind.rawTotals && m_raw.group.size() == size_t(g->Rows() - 1);
    // Rows the statement marked as no line: shown nowhere, counted in no sum, yet they make the totals appear.
    const bool marked = !m_kind.lineField.isEmpty() && m_raw.line.size() == size_t(g->Rows() - 1);
    const auto numberText = [this](const QString& key, double v) {
        for (const ReportColumn& rc : m_kind.columns)
            if (rc.key == key) return rc.format == ReportColumn::Quantity ? quantity(v) : amount(v);
        return amount(v);
    };
    auto totalRow = [&](const QString& label, const std::vector<double>& sums) {
        QStringList row;
        for (int c = 0; c < cols; ++c) row << QString();
        if (labelCol >= 0 && labelCol < cols) row[labelCol] = label;
        for (size_t i = 0; i < nSums; ++i)
            if (sumCols[i] >= 0) row[sumCols[i]] = numberText(m_kind.sumKeys[int(i)], sums[i]);
        return row;
    };
    // The rows are rebuilt once with their totals, rather than inserted one by one; a line keeps its texts as they
    // are held.
    std::vector<int> order;
    std::vector<QStringList> fresh;
    std::vector<int> bold;
    int grandRow = -1;
    const auto add = [&](QStringList row) {
        fresh.push_back(std::move(row));
        order.push_back(-int(fresh.size()));
        bold.push_back(int(order.size()));
    };
    std::vector<double> group(nSums, 0), grand(nSums, 0);
    bool open = false;
    QString current;
    int currentNo = -1;
    order.reserve(size_t(g->Rows()));
    for (int r = 1; r < g->Rows(); ++r) {
        bool changed = false;
        if (raw) {
            changed = m_raw.group[size_t(r - 1)] != currentNo;
            currentNo = m_raw.group[size_t(r - 1)];
        } else if (groupCol >= 0 && groupCol < cols) {
            QString key = g->TextMatrix(r, groupCol);
            changed = key != current;
            current = std::move(key);
        }
        if (grouped && open && changed) {
            add(totalRow(m_kind.totalLabel, group));
            std::fill(group.begin(), group.end(), 0);
        }
        open = true;
        const bool line = !marked || m_raw.line[size_t(r - 1)];
        for (size_t i = 0; i < nSums; ++i) {
            const double v = raw ? m_raw.sums[size_t(r - 1) * nSums + i] : line ? number(r, sumCols[i]) : 0;
            group[i] += v;
            grand[i] += v;
        }
        if (line) order.push_back(r);
    }
    if (grouped && open) add(totalRow(m_kind.totalLabel, group));
    if (!m_kind.grandLabel.isEmpty()) {
        if (m_kind.grandBlank) {
            QStringList blank;
            blank.resize(cols);
            fresh.push_back(blank);
            order.push_back(-int(fresh.size()));
        }
        add(totalRow(m_kind.grandLabel, grand));
        grandRow = int(order.size());
    }
    g->rebuildRows(order, fresh);
    for (int r : bold) {
        g->setCell(FlexGrid::cellBold, r, 0, true, r, cols - 1);
        g->setIsSubtotal(r, true, r == grandRow ? 0 : 1);
    }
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

// ---- the optional filters ----

void ReportForm::optalldw_Click()
{
    cmddwmc->setEnabled(optonedw->isChecked());
    if (optalldw->isChecked()) {  // all partners forget the picked one
        txtdwmc->clear();
        txtdwmc->setProperty("Tag", QString());
    }
}

void ReportForm::optonedw_Click()
{
    optalldw_Click();
}

void ReportForm::cmddwmc_Click()
{
    std::optional<Picks::Partner> p;
    switch (m_kind.partnerChoice.pick) {
        case ReportKind::PartnerPick::Supplier:
            p = Picks::pickSupplier(this);
            break;
        case ReportKind::PartnerPick::Customer:
            p = Picks::pickCustomer(this);
            break;
        case ReportKind::PartnerPick::Either:
            p = Picks::pickPartner(this);
            break;
        case ReportKind::PartnerPick::None:
            return;
    }
    if (!p || p->name.isEmpty()) return;  // nothing picked: the earlier pick stays
    txtdwmc->setText(p->name);
    txtdwmc->setProperty("Tag", QString::number(p->id));
}

void ReportForm::optallsp_Click()
{
    cmdspmc->setEnabled(optonesp->isChecked());
    if (optallsp->isChecked()) {
        txtspmc->clear();
        txtspmc->setProperty("Tag", QString());
    }
}

void ReportForm::optonesp_Click()
{
    optallsp_Click();
}

void ReportForm::cmdspmc_Click()
{
    const std::optional<Picks::Goods> g = Picks::pickGoods(this);
    if (!g || g->name.isEmpty()) return;
    txtspmc->setText(g->name);
    txtspmc->setProperty("Tag", QString::number(g->id));
}

// The chosen employee stays while the options switch.
void ReportForm::optallyg_Click()
{
    cboygmc->setEnabled(optoneyg->isChecked());
}

void ReportForm::cmdsz_Click()
{
    if (!GridSet_Edit(this, m_kind.formName, kGridName, m_kind.fixedOrder)) return;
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
    // The user closes a report through 退出 alone; the program closes it with the other windows. None closes while
    // a report's statement runs: its rows are still coming.
    if ((m_mayClose || FormRegistry::closingChildren()) && !anyQuerying())
        e->accept();
    else
        e->ignore();
}

void ReportForm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (Frame2->isVisible()) Frame2->move((width() - Frame2->width()) / 2, (height() - Frame2->height()) / 2);
}
