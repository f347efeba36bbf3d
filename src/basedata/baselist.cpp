#include "basedata/baselist.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "basedata/baseeditor.h"
#include "common/frmgridset.h"
#include "common/grid.h"
#include "common/gridexport.h"
#include "common/listframe.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "printing/printrequest.h"

namespace {
const char* kGridName = "VSFlexGrid1";

// Every "?" of a statement takes the record id.
QVariantList idParams(const QString& sql, qint64 id)
{
    return QVariantList(sql.count(QLatin1Char('?')), id);
}
}  // namespace

UsageTest UsageTest::of(const QString& table, const QString& condition, const QString& what, const QString& noun)
{
    return {"SELECT 1 FROM " + table + " WHERE " + condition + " LIMIT 1",
            what + "信息中含有该" + noun + "记录，无法删除！"};
}

QString FirstUse(Connection& db, const std::vector<UsageTest>& tests, qint64 id, bool* failed)
{
    if (failed) *failed = false;
    for (const UsageTest& t : tests) {
        RecordsetPtr rs = db.query(t.sql, idParams(t.sql, id));
        if (!rs) {
            if (failed) *failed = true;
            return DbFailure::report(QStringLiteral("usage test"), db);
        }
        if (!rs->eof()) return t.message;
    }
    return QString();
}

BaseList::BaseList(ListKind kind, QWidget* parent) : QWidget(parent), m_kind(std::move(kind))
{
    setObjectName(m_kind.formName);
    setWindowTitle(m_kind.caption);
    VSFlexGrid1 = new FlexGrid(this);
    VSFlexGrid1->setObjectName("VSFlexGrid1");
    Grid_KeepWhole(VSFlexGrid1);  // filled, and written by its editors
    auto button = [this](const char* name, const QString& text, int widthTwips) {
        return ListFrame::button(this, name, text, widthTwips);
    };
    cmdxz = button("cmdxz", "新增" + m_kind.noun + "(&A)", 1275);
    cmdxg = button("cmdxg", "修改" + m_kind.noun + "(&E)", 1275);
    cmdsc = button("cmdsc", "删除" + m_kind.noun + "(&D)", 1275);
    if (!m_kind.searchCaption.isEmpty()) cmdcz = button("cmdcz", QStringLiteral("查找(&Q)"), 1155);
    if (m_kind.extraButton) cmdextra = button(m_kind.extraButton, m_kind.extraCaption, m_kind.extraWidthTwips);
    if (m_kind.refreshButton) cmdsx = button("cmdsx", QStringLiteral("刷新(&R)"), 1155);
    cmddc = button("cmddc", QStringLiteral("导出(&T)"), 1155);
    cmddy = button("cmddy", QStringLiteral("打印(&P)"), 1155);
    cmdtc = button("cmdtc", QStringLiteral("退出(&X)"), 1155);
    if (m_kind.layoutButton) cmdgrid = button("cmdgrid", QStringLiteral("表格设置(&G)"), 1305);
    lblpath = new QLabel(QStringLiteral("路径：") + m_kind.pathRoot + "\\" + m_kind.path, this);
    lblpath->setObjectName("lblpath");
    if (m_kind.banner) Imgjbxx_in = ListFrame::banner(this, "Imgjbxx_in", 12750);
    // The layout button at the right of the header strip.
    auto* gridButton = new QVBoxLayout;
    gridButton->setContentsMargins(0, px(200), px(50), 0);
    if (cmdgrid) gridButton->addWidget(cmdgrid);
    gridButton->addStretch();
    ListFrame::arrange(this, Imgjbxx_in, lblpath, gridButton, VSFlexGrid1, {cmdxz, cmdxg, cmdsc},
                       {cmdcz, cmdsx, cmdextra, cmddc, cmddy, cmdtc}, 180);
    resize(px(m_kind.widthTwips), px(m_kind.heightTwips));
    QWidget* previous = nullptr;
    for (const QString& name : m_kind.tabOrder)
        if (QWidget* w = findChild<QWidget*>(name)) {
            if (previous) setTabOrder(previous, w);
            previous = w;
        }

    connect(cmdxz, &QPushButton::clicked, this, &BaseList::cmdxz_Click);
    connect(cmdxg, &QPushButton::clicked, this, &BaseList::cmdxg_Click);
    connect(cmdsc, &QPushButton::clicked, this, &BaseList::cmdsc_Click);
    if (cmdcz) connect(cmdcz, &QPushButton::clicked, this, &BaseList::cmdcz_Click);
    if (cmdsx) connect(cmdsx, &QPushButton::clicked, this, &BaseList::cmdsx_Click);
    connect(cmddc, &QPushButton::clicked, this, &BaseList::cmddc_Click);
    connect(cmddy, &QPushButton::clicked, this, &BaseList::cmddy_Click);
    connect(cmdtc, &QPushButton::clicked, this, &BaseList::cmdtc_Click);
    if (cmdgrid) connect(cmdgrid, &QPushButton::clicked, this, &BaseList::cmdgrid_Click);
    connect(VSFlexGrid1, &FlexGrid::DblClick, this, [this] {
        if (cmdxg->isEnabled()) cmdxg_Click();
    });
    connect(VSFlexGrid1, &FlexGrid::AfterSort, this, [this] { Grid_RowNo(VSFlexGrid1); });
}

BaseList::~BaseList() = default;

void BaseList::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void BaseList::Form_Load()
{
    WindowReads reads;
    Grid_Init(VSFlexGrid1, 1, m_kind.cols);
    applyLayout();
    if (!m_kind.database)
        ListFrame::guardRecordButtons(cmdxz, cmdxg, cmdsc, m_kind.editRight);
    else if (!lc::hasRight(m_kind.editRight))
        for (QPushButton* b : {cmdxz, cmdxg, cmdsc}) b->setEnabled(false);
    if (m_kind.openingData && !lc::inOpeningPhase())
        for (QPushButton* b : {cmdxz, cmdxg, cmdsc}) b->setEnabled(false);
    fillAll();
    if (Imgjbxx_in && loadBanner) loadBanner(this);
    m_whole = reads.finish(this);
}

void BaseList::applyLayout()
{
    GridSet_Load(m_kind.formName, VSFlexGrid1, kGridName);
    for (const QString& key : m_kind.hiddenKeys)
        for (int c = 0; c < VSFlexGrid1->Cols(); ++c)
            if (VSFlexGrid1->ColKey(c).compare(key, Qt::CaseInsensitive) == 0) {
                VSFlexGrid1->setColHidden(c, true);
                VSFlexGrid1->setColWidth(c, 0);
            }
}

QString BaseList::connStr() const
{
    return m_kind.database ? m_kind.database() : ConnStr_Main();
}

RecordsetPtr BaseList::query(const QString& sql, const QVariantList& params) const
{
    return m_kind.database ? ExecSQLOn(connStr(), sql, params) : ExecSQL(sql, params);
}

bool BaseList::mayChange() const
{
    return lc::hasRight(m_kind.editRight) && (!m_kind.openingData || lc::inOpeningPhase());
}

void BaseList::fill(const QString& sql, const QVariantList& params)
{
    FlexGrid* g = VSFlexGrid1;
    g->setRows(1);
    RecordsetPtr rs = query(sql, params);
    if (!rs) return WindowReads::readFailed(this, m_kind.formName + " list");  // no rows read are no rows
    if (rs->eof()) return;
    std::vector<QStringList> rows;
    rows.reserve(size_t(rs->recordCount()));
    for (; !rs->eof(); rs->moveNext()) rows.push_back(rowTexts(*rs));
    g->appendRows(rows);
    Grid_RowNo(g);
    g->Select(1, 0);
}

QString BaseList::listQuery() const
{
    return m_kind.select.isEmpty() ? "SELECT * FROM " + m_kind.table : m_kind.select;
}

void BaseList::fillAll()
{
    WindowReads reads;
    if (!m_whole) applyLayout();  // not read by the load or the last fill: the server was out of reach
    fill((m_kind.filter.isEmpty() ? listQuery() : listQuery() + " WHERE " + m_kind.filter) + " ORDER BY " +
         m_kind.table + ".id");
    m_whole = reads.finish(this);
}

RecordsetPtr BaseList::savedRow(qint64 id) const
{
    return query(listQuery() + " WHERE " + m_kind.table + ".id = ?", {id});
}

QStringList BaseList::rowTexts(const Recordset& rs) const
{
    const FlexGrid* g = VSFlexGrid1;
    QStringList cells;
    cells.resize(g->Cols());
    for (int c = 1; c < g->Cols(); ++c) {
        const QString key = g->ColKey(c);
        if (m_kind.keys.contains(key, Qt::CaseInsensitive) && !m_kind.hiddenKeys.contains(key, Qt::CaseInsensitive))
            cells[c] = cellText(rs, key.toLower());
    }
    return cells;
}

QString BaseList::cellText(const Recordset& rs, const QString& key) const
{
    if (key == m_kind.flagKey) return rs.integer("sfmr") == 1 ? QStringLiteral("是") : QString();
    return rs.str(key);
}

int BaseList::keyColumn(const QString& key) const
{
    int found = -1;
    for (int c = 0; c < VSFlexGrid1->Cols(); ++c)
        if (VSFlexGrid1->ColKey(c).compare(key, Qt::CaseInsensitive) == 0) found = c;
    return found;
}

bool BaseList::rowId(int row, qint64* id) const
{
    const int c = keyColumn(QStringLiteral("id"));
    if (c < 0 || row < 1 || row >= VSFlexGrid1->Rows()) return false;
    bool ok = false;
    *id = VSFlexGrid1->TextMatrix(row, c).trimmed().toLongLong(&ok);
    return ok;
}

RecordsetPtr BaseList::shownSaved(qint64 id)
{
    RecordsetPtr rs = savedRow(id);
    if (!rs) WindowReads::savedUnread(this, m_kind.formName + " saved row");
    return rs;
}

void BaseList::recordAdded(qint64 id)
{
    if (m_kind.refillAfterSave) return fillAll();
    RecordsetPtr rs = shownSaved(id);
    if (!rs || rs->eof()) return;
    VSFlexGrid1->appendRows({rowTexts(*rs)});
    Grid_RowNo(VSFlexGrid1);
}

void BaseList::recordChanged(qint64 id)
{
    if (m_kind.refillAfterSave) return fillAll();
    FlexGrid* g = VSFlexGrid1;
    const int row = g->Row();
    RecordsetPtr rs = shownSaved(id);
    if (row < 1 || !rs || rs->eof()) return;
    const QStringList cells = rowTexts(*rs);
    for (int c = 1; c < g->Cols(); ++c) {
        const QString key = g->ColKey(c).toLower();
        // A Null field leaves its cell as it was; the id is the saved row's (a change may store a new row).
        if (!m_kind.keys.contains(key, Qt::CaseInsensitive)) continue;
        if (rs->fieldIndex(key) >= 0 && rs->isNull(key)) continue;
        g->setTextMatrix(row, c, cells[c]);
    }
}

bool BaseList::mayModify(int, qint64)
{
    return true;
}
bool BaseList::mayDelete(int, qint64)
{
    return true;
}

void BaseList::openEditor(const QString& editbz, qint64 id)
{
    WindowReads reads;
    std::unique_ptr<BaseEditor> e(newEditor());
    e->id = id;
    e->Editbz = editbz;
    e->list = this;
    e->setWindowTitle(m_kind.editorTitle + (editbz == "Edit" ? QStringLiteral("－修改") : QStringLiteral("－新增")));
    e->load();
    reads.run(e.get());
}

void BaseList::cmdxz_Click()
{
    if (!mayChange()) return;
    openEditor("Add", 0);
    if (m_kind.refillOnClose) return fillAll();
    FlexGrid* g = VSFlexGrid1;
    if (g->Rows() >= 2) g->Select(g->Rows() - 1, 0);
    Grid_RowNo(g);
}

void BaseList::cmdxg_Click()
{
    FlexGrid* g = VSFlexGrid1;
    qint64 id = 0;
    if (!mayChange() || g->Rows() <= 1 || !rowId(g->Row(), &id)) return;
    if (!mayModify(g->Row(), id)) return;
    openEditor("Edit", id);
    if (m_kind.refillOnClose) fillAll();
}

bool BaseList::deleteRecord(qint64 id, QString* refusal)
{
    const QString failed = QStringLiteral("删除失败，请稍后重试！");
    ConnectionPtr db = DbFailure::begun(connStr(), m_kind.formName + " delete", refusal, failed);
    if (!db) return false;
    // Tested again inside the transaction: a document saved since the question cannot slip in between.
    *refusal = FirstUse(*db, m_kind.usage, id);
    bool ok = refusal->isEmpty();
    for (const QString& sql : m_kind.deletes) ok = ok && db->exec(sql, idParams(sql, id));
    if (ok && db->commit()) return true;
    if (refusal->isEmpty()) *refusal = DbFailure::report(m_kind.formName + " delete", *db, failed);
    db->rollback();
    return false;
}

void BaseList::cmdsc_Click()
{
    FlexGrid* g = VSFlexGrid1;
    const int row = g->Row();
    qint64 id = 0;
    if (!mayChange() || (!m_kind.database && lc::dqndbz == 0) || g->Rows() <= 1 || !rowId(row, &id)) return;
    if (!mayDelete(row, id)) return;
    if (!m_kind.deleteQuestion.isEmpty() && !MsgBox::askYesNo(m_kind.deleteQuestion, MsgBox::Question, this)) return;
    if (!m_kind.usage.empty()) {
        QString why;
        ConnectionPtr db = Connection::open(connStr(), &why);
        const QString used =
            db ? FirstUse(*db, m_kind.usage, id)
               : DbFailure::report(m_kind.formName + " delete", DbFailure::openFailure(connStr()), why);
        db.reset();
        if (!used.isEmpty()) return MsgBox::info(used, this);
    }
    if (!m_kind.secondQuestion.isEmpty() && MsgBox::show(m_kind.secondQuestion, MsgBox::OKCancel, MsgBox::Question,
                                                         QStringLiteral("确认"), this) != MsgBox::Ok)
        return;
    QString refusal;
    if (!deleteRecord(id, &refusal))
        return MsgBox::info(refusal.isEmpty() ? QStringLiteral("删除失败，请稍后重试！") : refusal, this);
    g->RemoveItem(row);
    Grid_RowNo(g);
}

void BaseList::cmdcz_Click()
{
    if (openSearch) openSearch(this, m_kind.searchCaption);
}

void BaseList::cmdsx_Click()
{
    fillAll();
}

void BaseList::cmdgrid_Click()
{
    if (!GridSet_Edit(this, m_kind.formName, kGridName)) return;
    applyLayout();
    fillAll();
}

void BaseList::cmddc_Click()
{
    Grid_ToExcel(this, VSFlexGrid1, false);
}

// The grid as shown, through the generic grid report; the form's print texts name the operator as maker.
void BaseList::cmddy_Click()
{
    PrintRequest req = PrintRequest::forList(m_kind.formName);
    req.noPrinterText = m_kind.noPrinterText;
    req.secondHeaderRule = m_kind.secondHeaderRule;
    if (m_kind.printTexts) m_kind.printTexts(req);
    PrintRequest_Run(VSFlexGrid1, req);
}

void BaseList::cmdtc_Click()
{
    ListFrame::close(this);
}
