#include "registers/docregister.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "common/combofill.h"
#include "common/frmgridset.h"
#include "common/grid.h"
#include "common/gridexport.h"
#include "common/gridfill.h"
#include "common/listframe.h"
#include "common/rights.h"
#include "common/windowchoices.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "posting/document.h"
#include "posting/voucherdoc.h"
#include "printing/printrequest.h"
#include "search/docsearch.h"

namespace {
const char* kGridName = "VSFlexGrid1";
const char* kDateFormat = "yyyy-MM-dd";

QList<QPointer<DocRegister>>& live()
{
    static QList<QPointer<DocRegister>> list;
    return list;
}

QHash<QString, Registers::DocumentOpener>& openers()
{
    static QHash<QString, Registers::DocumentOpener> map;
    return map;
}
}  // namespace

namespace Registers {
void registerDocument(const QString& formName, DocumentOpener open)
{
    openers().insert(formName, std::move(open));
}

bool openDocument(const QString& formName, QWidget* parent, const QString& editbz, qint64 id)
{
    const auto it = openers().constFind(formName);
    return it != openers().cend() && (*it)(parent, editbz, id);
}

bool hasDocument(const QString& formName)
{
    return openers().contains(formName);
}

DocRegister* find(const QString& formName)
{
    for (const QPointer<DocRegister>& r : live())
        if (r && r->formName() == formName) return r;
    return nullptr;
}

void refresh(const QString& formName)
{
    if (DocRegister* r = find(formName)) r->refresh();
}

bool mayView(int viewRight)
{
    return Rights::require(viewRight);
}

QString monthName(int month)
{
    static const QStringList names = {"一月", "二月", "三月", "四月", "五月",   "六月",
                                      "七月", "八月", "九月", "十月", "十一月", "十二月"};
    return names.value(month - 1);
}

RegisterKind partnerDocumentKind(const QString& formName, const DocKind* doc)
{
    using C = RegisterColumn;
    RegisterKind k;
    k.formName = formName;
    k.cols = 19;
    const Search::RegisterQuery* q = Search::registerQuery(formName);
    k.query = q->select + " WHERE " + q->fixed;
    k.remove = [doc](Connection& c, qint64 id) { return deleteDocument(c, *doc, id); };
    k.columns = {{"id"},
            {"djh"},
            {"autodjh"},
            {"dwmc"},
            {"dwid"},
            {"ywrq", "", C::Date},
            {"ckmc"},
            {"ckid"},
            {"jbr", "ygmc"},
            {"zdr"},
            {"fjfy", "", C::Amount},
            {"hjje", "", C::Amount},
            {"yhhje", "", C::Amount},
            {"sfje", "", C::Amount},
            {"qkje", "", C::Amount},
            {"bz"},
            {"yhzhid"},
            {"yhzh", "yhmc"}};
    return k;
}

RegisterKind voucherDocumentKind(const QString& formName, const VoucherDocKind* doc, const QString& partnerKey)
{
    using C = RegisterColumn;
    const QString t = QLatin1String(doc->voucher->table);
    RegisterKind k;
    k.formName = formName;
    k.banner = QStringLiteral("Imgsfkje");
    k.cols = 13;
    // The search dialog lists by the same statement, so that its results fill every column the register shows.
    k.query = Search::registerQuery(formName)->select + QStringLiteral(" WHERE 1 = 1");
    k.dateField = t + QStringLiteral(".ywrq");
    k.order = " ORDER BY " + t + ".ywrq DESC," + t + ".autodjh DESC";
    k.columns = {{"id"},
                 {"djh"},
                 {"autodjh"},
                 {partnerKey, "dwmc"},
                 {"dwid"},
                 {"ywrq", "", C::Date},
                 {"jbr", "ygmc"},
                 {"zdr"},
                 {"fkje", "", C::Amount},
                 {"bz"},
                 {"yhzhid"},
                 {"yhzh", "yhmc"}};
    k.refuse = [doc](qint64 id) {
        RecordsetPtr rs = ExecSQL(doc->voucher->sql("SELECT sys FROM {t} WHERE id = ?"), {id});
        if (!rs) return ExecSQL_Report(QStringLiteral("voucher delete"));
        if (rs->eof()) return QStringLiteral("此单已被删除！");
        return rs->integer(0) == 1 ? doc->systemDelete : QString();
    };
    k.remove = [doc](Connection& c, qint64 id) { return deleteVoucher(c, *doc, id); };
    return k;
}

RegisterKind orderKind(const QString& formName, const DocKind* doc)
{
    using C = RegisterColumn;
    RegisterKind k;
    k.formName = formName;
    k.noun = "订货单";
    k.cols = 11;
    const Search::RegisterQuery* q = Search::registerQuery(formName);
    k.query = q->select + " WHERE " + q->fixed;
    k.columns = {{"id"},          {"djh"},  {"autodjh"},
                 {"dwmc"},        {"dwid"}, {"ywrq", "", C::Date},
                 {"jbr", "ygmc"}, {"zdr"},  {"hjje", "", C::Amount},
                 {"bz"}};
    k.deleteQuestion = "确认删除该订货记录吗？";
    // An order received (delivered) against is refused before the question. One that cannot be read here (gone, or
    // a failure) goes on to the delete, whose transaction tests it again and says what it meets.
    k.refuse = [doc](qint64 id) {
        ConnectionPtr c = Connection::open(ConnStr_Main());
        Document stored;
        const bool started = c && loadDocument(*c, *doc, id, &stored).ok() && fulfilmentBegun(*doc, stored);
        return started ? doc->startedDelete : QString();
    };
    k.remove = [doc](Connection& c, qint64 id) { return deleteDocument(c, *doc, id); };
    return k;
}
}  // namespace Registers

DocRegister::DocRegister(RegisterKind kind, QWidget* parent) : QWidget(parent), m_kind(std::move(kind))
{
    live().append(this);
    setObjectName(m_kind.formName);
    setWindowTitle(m_kind.caption);
    VSFlexGrid1 = new FlexGrid(this);
    VSFlexGrid1->setObjectName("VSFlexGrid1");
    auto button = [this](const char* name, const QString& text, int widthTwips) {
        return ListFrame::button(this, name, text, widthTwips);
    };
    cmdxz = button("cmdxz", "新增" + m_kind.noun + "(&A)", 1395);
    cmdxg = button("cmdxg", "修改" + m_kind.noun + "(&E)", 1395);
    cmdsc = button("cmdsc", "删除" + m_kind.noun + "(&D)", 1395);
    cmdcz = button("cmdcz", QStringLiteral("查找(&Q)"), 1155);
    cmdsx = button("cmdsx", QStringLiteral("刷新(&R)"), 1155);
    cmddc = button("cmddc", QStringLiteral("导出(&T)"), 1155);
    cmddy = button("cmddy", QStringLiteral("打印(&P)"), 1155);
    cmdtc = button("cmdtc", QStringLiteral("退出(&X)"), 1155);
    cmdgrid = button("cmdgrid", QStringLiteral("表格设置(&G)"), 1305);

    optmonth = new QRadioButton(this);
    optmonth->setObjectName("optmonth");
    optmonth->setChecked(true);
    cmbmonth = new QComboBox(this);
    cmbmonth->setObjectName("cmbmonth");
    cmbmonth->setFixedWidth(px(1035));
    for (int m = 1; m <= 12; ++m) cmbmonth->addItem(Registers::monthName(m));
    optqz = new QRadioButton(this);
    optqz->setObjectName("optqz");
    dtpqsrq = ListFrame::datePicker(this, "dtpqsrq");
    dtpjzrq = ListFrame::datePicker(this, "dtpjzrq");
    lblpath = new QLabel(QStringLiteral("路径：") + m_kind.path, this);
    lblpath->setObjectName("lblpath");
    Imgcg = ListFrame::banner(this, m_kind.banner.toLatin1().constData(), 8250);

    // The period bar at the right of the header strip, ending with the layout button.
    auto* period = new QHBoxLayout;
    period->setContentsMargins(0, px(300), px(50), 0);
    period->setSpacing(px(100));
    if (!m_kind.filter.label.isEmpty()) {
        lbllx = new QLabel(m_kind.filter.label, this);
        lbllx->setObjectName("lbllx");
        cbolx = new QComboBox(this);
        cbolx->setObjectName("cbolx");
        cbolx->setFixedWidth(px(2145));
        period->addWidget(lbllx);
        period->addWidget(cbolx);
        period->addSpacing(px(100));
    }
    period->addWidget(optmonth);
    period->addWidget(cmbmonth);
    period->addSpacing(px(150));
    period->addWidget(optqz);
    period->addWidget(dtpqsrq);
    period->addWidget(new QLabel(QStringLiteral("至"), this));
    period->addWidget(dtpjzrq);
    period->addSpacing(px(100));
    period->addWidget(cmdgrid);
    ListFrame::arrange(this, Imgcg, lblpath, period, VSFlexGrid1, {cmdxz, cmdxg, cmdsc},
                       {cmdcz, cmdsx, cmddc, cmddy, cmdtc}, 250);
    resize(px(11385), px(7125));

    QWidget* const order[] = {cmdxz,   cmdxg,    cmdsc, cmdcz,    cmdsx,   cmddc,   cmddy,      cmdtc,
                              cmdgrid, optmonth, optqz, cmbmonth, dtpqsrq, dtpjzrq, VSFlexGrid1};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(cmdxz, &QPushButton::clicked, this, &DocRegister::cmdxz_Click);
    connect(cmdxg, &QPushButton::clicked, this, &DocRegister::cmdxg_Click);
    connect(cmdsc, &QPushButton::clicked, this, &DocRegister::cmdsc_Click);
    connect(cmdcz, &QPushButton::clicked, this, &DocRegister::cmdcz_Click);
    connect(cmdsx, &QPushButton::clicked, this, &DocRegister::cmdsx_Click);
    connect(cmddc, &QPushButton::clicked, this, &DocRegister::cmddc_Click);
    connect(cmddy, &QPushButton::clicked, this, &DocRegister::cmddy_Click);
    connect(cmdtc, &QPushButton::clicked, this, &DocRegister::cmdtc_Click);
    connect(cmdgrid, &QPushButton::clicked, this, &DocRegister::cmdgrid_Click);
    connect(VSFlexGrid1, &FlexGrid::DblClick, this, [this] {
        if (cmdxg->isEnabled()) cmdxg_Click();
    });
    connect(VSFlexGrid1, &FlexGrid::AfterSort, this, [this] { Grid_RowNo(VSFlexGrid1); });
}

DocRegister::~DocRegister()
{
    live().removeAll(this);
}

void DocRegister::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void DocRegister::Form_Load()
{
    WindowReads reads;
    Grid_Init(VSFlexGrid1, 1, m_kind.cols);
    ListFrame::guardRecordButtons(cmdxz, cmdxg, cmdsc, m_kind.editRight);
    cmbmonth->addItem(QStringLiteral("全部"));
    const int month = lc::dlrq.isValid() ? lc::dlrq.month() : 1;
    cmbmonth->setCurrentIndex(month - 1);
    cmbmonth->setProperty("Tag", QString::number(month));
    dtpqsrq->setDate(lc::dlrq);
    dtpjzrq->setDate(lc::dlrq);
    readLayoutAndLists();
    // Brought back by a command that changed nothing: the period and the filter as the clerk set them.
    WindowChoices::restore(this);
    setPeriodEnabled();
    refresh();
    m_whole = reads.finish(this);
    // Signals only after the first query, so that setting the controls above does not run it again.
    connect(cmbmonth, &QComboBox::activated, this, &DocRegister::cmbmonth_Click);
    connect(optmonth, &QRadioButton::clicked, this, &DocRegister::opt_Click);
    connect(optqz, &QRadioButton::clicked, this, &DocRegister::opt_Click);
    connect(dtpqsrq, &QDateEdit::dateChanged, this, &DocRegister::refresh);
    connect(dtpjzrq, &QDateEdit::dateChanged, this, &DocRegister::refresh);
    if (cbolx) connect(cbolx, &QComboBox::activated, this, &DocRegister::refresh);
    if (loadBanner) loadBanner(this);
}

void DocRegister::readLayoutAndLists()
{
    applyLayout();
    if (cbolx) {
        const QString chosen = cbolx->currentText();
        Combo_Fill(cbolx, m_kind.filter.column, m_kind.filter.table);
        cbolx->addItem(m_kind.filter.all);
        const int kept = chosen.isEmpty() ? -1 : cbolx->findText(chosen);
        cbolx->setCurrentIndex(kept >= 0 ? kept : cbolx->count() - 1);
    }
}

void DocRegister::applyLayout()
{
    GridSet_Load(m_kind.formName, VSFlexGrid1, kGridName);
    idnum = VSFlexGrid1->ColIndex(QStringLiteral("id"));
    dwidnum = VSFlexGrid1->ColIndex(QStringLiteral("dwid"));
    autodjhnum = VSFlexGrid1->ColIndex(QStringLiteral("autodjh"));
}

bool DocRegister::mayChange() const
{
    return lc::hasRight(m_kind.editRight);
}

void DocRegister::setPeriodEnabled()
{
    const bool month = optmonth->isChecked();
    cmbmonth->setEnabled(month);
    dtpqsrq->setEnabled(!month);
    dtpjzrq->setEnabled(!month);
}

// ---- period ----

bool DocRegister::monthMode() const
{
    return optmonth->isChecked();
}

int DocRegister::monthTag() const
{
    return cmbmonth->property("Tag").toString().toInt();
}

QDate DocRegister::fromDate() const
{
    return dtpqsrq->date();
}

QDate DocRegister::toDate() const
{
    return dtpjzrq->date();
}

Search::Period DocRegister::period() const
{
    Search::Period p;
    p.month = monthMode();
    p.monthTag = monthTag();
    p.from = fromDate();
    p.to = toDate();
    return p;
}

QString DocRegister::periodCondition(QVariantList* params) const
{
    return period().condition(params, m_kind.dateField);
}

QString DocRegister::periodText() const
{
    if (monthMode()) return cmbmonth->currentText().trimmed();
    return fromDate().toString(kDateFormat) + QStringLiteral("至") + toDate().toString(kDateFormat);
}

QString DocRegister::filterCondition(QVariantList* params) const
{
    if (!cbolx || cbolx->currentText() == m_kind.filter.all) return QString();
    params->append(cbolx->currentText().trimmed());
    return " AND " + m_kind.filter.field + " = ?";
}

void DocRegister::refresh()
{
    WindowReads reads;
    // What an earlier load or refresh could not read (the server out of reach) is read again first.
    if (!m_whole) readLayoutAndLists();
    QVariantList params;
    QString where = filterCondition(&params);
    where += periodCondition(&params);
    fill(m_kind.query + where + m_kind.order, params);
    m_whole = reads.finish(this);
}

// ---- the fill ----

void DocRegister::fill(const QString& sql, const QVariantList& params)
{
    FlexGrid* g = VSFlexGrid1;
    std::vector<GridColumn> columns;
    for (int c = 1; c < g->Cols(); ++c) {
        const QString key = g->ColKey(c);
        for (const RegisterColumn& rc : m_kind.columns) {
            if (rc.key.compare(key, Qt::CaseInsensitive) != 0) continue;
            GridColumn gc{c, rc.field.isEmpty() ? rc.key : rc.field};
            if (rc.map)
                gc.map = rc.map;
            else if (rc.format == RegisterColumn::Amount)
                gc = {c, gc.field, GridColumn::Number, lc::jews};
            else if (rc.format == RegisterColumn::Date)
                gc.format = GridColumn::Date;
            columns.push_back(std::move(gc));
            break;
        }
    }
    const bool ok = Grid_Fill(g, sql, params, columns);
    Grid_ShowWhole(g);
    // The server out of reach is said by the window's watch, in the words of the start.
    if (!ok && ExecSQL_Failure() != Connection::Failure::Lost)
        MsgBox::info(ExecSQL_Report(m_kind.formName + " query", QString::fromUtf8(DbFailure::kQueryFailed)), this);
}

bool DocRegister::rowId(int row, qint64* id) const
{
    if (idnum < 0 || row < 1 || row >= VSFlexGrid1->Rows()) return false;
    bool ok = false;
    *id = VSFlexGrid1->TextMatrix(row, idnum).trimmed().toLongLong(&ok);
    return ok;
}

// ---- commands ----

void DocRegister::cmdxz_Click()
{
    if (!mayChange()) return;
    Registers::openDocument(m_kind.documentForm, this, QStringLiteral("Add"), 0);
    if (m_kind.refreshOnClose) refresh();
}

void DocRegister::cmdxg_Click()
{
    qint64 id = 0;
    if (!mayChange() || VSFlexGrid1->Rows() <= 1 || !rowId(VSFlexGrid1->Row(), &id)) return;
    Registers::openDocument(m_kind.documentForm, this, QStringLiteral("Edit"), id);
    if (m_kind.refreshOnClose) refresh();
}

PostResult DocRegister::removeDocument(qint64 id)
{
    if (!m_kind.remove) return {PostStatus::Failed, QStringLiteral("no delete")};
    return Posting::inTransaction([&](Connection& c) { return m_kind.remove(c, id); });
}

void DocRegister::cmdsc_Click()
{
    FlexGrid* g = VSFlexGrid1;
    qint64 id = 0;
    if (!mayChange() || lc::dqndbz == 0 || g->Rows() <= 1 || !rowId(g->Row(), &id)) return;
    if (const QString refusal = m_kind.refuse ? m_kind.refuse(id) : QString(); !refusal.isEmpty())
        return MsgBox::info(refusal, this);
    if (!MsgBox::askYesNo(m_kind.deleteQuestion, MsgBox::Question, this)) return;
    const PostResult r = removeDocument(id);
    switch (r.status) {
        case PostStatus::Ok:
            MsgBox::info(QStringLiteral("删除成功!"), this);
            refresh();
            return;
        case PostStatus::DocumentMissing:
        case PostStatus::AlreadyPaid:
        case PostStatus::Fulfilled:
        case PostStatus::SystemMade:
        case PostStatus::Refused:
        case PostStatus::GoodsMissing:  // a line's goods went since the save: its stock cannot be given back
        case PostStatus::PartnerMissing:  // the partner went meanwhile: nothing is deleted
            MsgBox::info(r.message, this);
            return;
        default:
            MsgBox::info(Posting::userMessage({r.engineFailure() ? r.status : PostStatus::Failed, r.message},
                                              m_kind.formName + " delete", QStringLiteral("删除失败，请稍后重试！")),
                         this);
            return;
    }
}

void DocRegister::cmdcz_Click()
{
    Search::RegisterLink link;
    link.sourceForm = m_kind.formName;
    link.sourceGrid = VSFlexGrid1->objectName();
    // Read at every search, so that a period changed while the dialog is open counts.
    link.period = [this] { return period(); };
    link.fill = [this](const QString& sql, const QVariantList& params) { fill(sql, params); };
    Search::openDocumentSearch(this, m_kind.searchCaption, link);
}

void DocRegister::cmdsx_Click()
{
    refresh();
}

void DocRegister::cmddc_Click()
{
    Grid_ToExcel(this, VSFlexGrid1, false);
}

void DocRegister::cmddy_Click()
{
    PrintRequest_Run(VSFlexGrid1, PrintRequest::forRegister(m_kind.formName, periodText()));
}

void DocRegister::cmdtc_Click()
{
    ListFrame::close(this);
}

void DocRegister::cmdgrid_Click()
{
    if (!GridSet_Edit(this, m_kind.formName, kGridName)) return;
    applyLayout();
    refresh();
}

void DocRegister::cmbmonth_Click()
{
    const QString text = cmbmonth->currentText().trimmed();
    for (int m = 1; m <= 12; ++m)
        if (text == Registers::monthName(m)) cmbmonth->setProperty("Tag", QString::number(m));
    if (text == QStringLiteral("全部")) cmbmonth->setProperty("Tag", QStringLiteral("0"));
    refresh();
}

void DocRegister::opt_Click()
{
    setPeriodEnabled();
    refresh();
}
