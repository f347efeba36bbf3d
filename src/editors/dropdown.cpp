#include "editors/dropdown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <utility>

#include "basedata/basedata.h"
#include "common/grid.h"
#include "common/gridfill.h"
#include "core/db.h"
#include "core/sqllike.h"
#include "editors/docbits.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"

DropDownKind DropDownKind::partners(int dwlx)
{
    return {
        .layoutForm = dwlx == 2 ? Basedata::kCustomerList : Basedata::kSupplierList,
        .keys = {QStringLiteral("pysz"), QStringLiteral("dwbh"), QStringLiteral("dwmc")},
        .widths = {0, 1400, 1600, 2450},
        .table = QStringLiteral("wldwb"),
        .fields = {QStringLiteral("id"), QStringLiteral("pysz"), QStringLiteral("dwbh"), QStringLiteral("dwmc")},
        .where = dwlx == 0 ? QString() : QStringLiteral("dwlx = ") + QString::number(dwlx),
        .searchCols = {QStringLiteral("dwmc"), QStringLiteral("dwbh"), QStringLiteral("pysz")},
    };
}

DropDownKind DropDownKind::goods()
{
    return {
        .layoutForm = Basedata::kGoodsList,
        .keys = {QStringLiteral("pysz"), QStringLiteral("spbh"), QStringLiteral("spmc")},
        .widths = {0, 1400, 1500, 2400},
        .table = QStringLiteral("spxxb"),
        .fields = {QStringLiteral("id"), QStringLiteral("pysz"), QStringLiteral("spbh"), QStringLiteral("spmc")},
        .where = QString(),
        .searchCols = {QStringLiteral("spmc"), QStringLiteral("spbh"), QStringLiteral("pysz")},
    };
}

DropDown::DropDown(QLineEdit* box, FlexGrid* list, DropDownKind kind, QObject* parent)
    : QObject(parent), m_box(box), m_list(list), m_kind(std::move(kind))
{
    m_list->hide();
    m_box->installEventFilter(this);
    connect(m_box, &QLineEdit::textChanged, this, &DropDown::textChanged);
    connect(m_list, &FlexGrid::Click, this, &DropDown::pick);
    connect(m_list, &FlexGrid::KeyPress, this, [this](int* key) {
        if (*key == 13) pick();
    });
    connect(m_list, &FlexGrid::KeyDown, this, [this](int* key, int) {
        if (*key == FlexGrid::vbKeyUp && m_list->Row() == 1) m_box->setFocus();
    });
}

void DropDown::init()
{
    Grid_Init(m_list, 1, 4);
    RecordsetPtr rs = ExecSQL(QStringLiteral("SELECT ColsSign, ColName FROM GridSet WHERE FormName = ? AND "
                                             "GridName = 'VSFlexGrid1' ORDER BY id"),
                              {m_kind.layoutForm});
    if (rs && !rs->eof()) {
        m_list->setTextMatrix(0, 0, QStringLiteral("id"));
        for (int i = 0; i < m_kind.keys.size(); ++i) {
            rs->moveFirst();
            if (rs->find(QStringLiteral("ColsSign"), m_kind.keys.at(i))) m_list->setTextMatrix(0, i + 1, rs->str(1));
        }
    }
    for (int c = 0; c < 4; ++c) {
        m_list->setColKey(c, m_kind.fields.value(c));
        m_list->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
        m_list->setColAlignment(c, c == 0 ? FlexGrid::flexAlignCenterCenter : FlexGrid::flexAlignLeftCenter);
        m_list->setColWidth(c, m_kind.widths.value(c));
    }
    m_list->setColHidden(0, true);
    hide();
}

namespace {
constexpr int kPage = 100;       // rows listed at a time: a few screens of the list
constexpr qint64 kSpan = 20000;  // ids looked through in one step of a search
}  // namespace

void DropDown::fill(const QString& condition, const QVariantList& params)
{
    m_pending = false;  // this fill supersedes a search still waiting
    ++m_search;         // and a step of an earlier one
    m_condition = condition;
    m_params = params;
    m_lastId = 0;
    m_pageRows = 0;
    m_list->setRows(1);
    m_maxId = 0;
    m_failure.clear();
    if (!ExecSQL_ForEach("SELECT max(id) FROM " + m_kind.table, {},
                         [this](const RowReader& r) { m_maxId = r.value(0).toLongLong(); }))
        m_failure = ExecSQL_Report(QStringLiteral("type-ahead"));
    step();
}

// One step of listing: the next span of ids looked through for the page being listed. A full page waits for the
// list to be scrolled; a page not yet full goes on in a step that first lets the program take the events that
// came meanwhile, so that typing is answered at once while a rare text is looked for through a large table.
void DropDown::step()
{
    const bool empty = m_list->Rows() < 2;
    lookThrough(kSpan);
    if (empty && m_list->Rows() > 1) m_list->Select(1, 0);
    if (m_lastId >= m_maxId) return;
    if (m_pageRows >= kPage) return feedOnScroll();
    const quint64 search = m_search;
    QMetaObject::invokeMethod(
        this,
        [this, search] {
            if (search == m_search) step();
        },
        Qt::QueuedConnection);
}

void DropDown::feedOnScroll()
{
    m_list->setRowFeed([this] {
        m_pageRows = 0;
        lookThrough(0);
        return m_lastId < m_maxId;
    });
}

void DropDown::finishPage()
{
    flush();
    if (m_pageRows >= kPage || m_lastId >= m_maxId) return;
    ++m_search;  // the waiting step is taken here
    const bool empty = m_list->Rows() < 2;
    lookThrough(0);
    if (empty && m_list->Rows() > 1) m_list->Select(1, 0);
    if (m_lastId < m_maxId) feedOnScroll();
}

// Appends the matching rows among the next `span` ids (0: all the ids left), in id order, until the page is full.
// The typed text is looked for in a narrow index of the table (id, name, code, initials), so that a text found
// nowhere reads no more than that index.
void DropDown::lookThrough(qint64 span)
{
    const qint64 to = span > 0 ? std::min(m_lastId + span, m_maxId) : m_maxId;
    QStringList where;
    if (!m_kind.where.isEmpty()) where << m_kind.where;
    if (!m_condition.isEmpty()) where << '(' + m_condition + ')';
    where << QStringLiteral("id > ? AND id <= ?");
    const QString sql = "SELECT " + m_kind.fields.join(QStringLiteral(", ")) + " FROM " + m_kind.table + " WHERE " +
                        where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY id LIMIT ?");
    std::vector<GridColumn> columns;
    for (int c = 0; c < 4; ++c) columns.push_back({c, m_kind.fields.value(c)});
    const int want = kPage - m_pageRows;
    const int n = Grid_Append(m_list, sql, m_params + QVariantList{m_lastId, to, want}, columns, false);
    if (n < 0) {  // a failed statement ends the list
        m_failure = ExecSQL_Report(QStringLiteral("type-ahead"));
        m_lastId = m_maxId;
        return;
    }
    m_pageRows += n;
    m_lastId = n == want ? m_list->TextMatrix(m_list->Rows() - 1, 0).toLongLong() : to;
    Grid_ShowWhole(m_list);
}

void DropDown::search(const QString& text)
{
    // The text is looked for as it stands: its own "%" and "_" match only themselves.
    const QString pattern = SqlLike::contains(text);
    QStringList likes;
    QVariantList params;
    for (const QString& col : m_kind.searchCols) {
        likes << SqlLike::like(col);
        params << pattern;
    }
    show();
    fill(likes.join(QStringLiteral(" OR ")), params);
}

void DropDown::fillAll()
{
    show();
    fill(QString());
}

void DropDown::flush()
{
    if (m_pending) search(m_typed);
}

void DropDown::setTextQuietly(const QString& text)
{
    // The write is a change of the box that searches nothing, and as every change it ends a skip; the same text
    // again is no change.
    if (m_box->text() != text) m_skip = false;
    m_quiet = true;
    m_box->setText(text);
    m_quiet = false;
}

void DropDown::dialogClosed()
{
    m_skip = m_kind.skipAfterDialog;
    hide();
}

bool DropDown::pick()
{
    finishPage();
    if (m_list->Rows() < 2) {
        // A list the database could not give is no list without a match.
        if (!m_failure.isEmpty()) MsgBox::info(m_failure, m_box->window());
        return false;
    }
    const int r = m_list->Row() >= 1 ? m_list->Row() : 1;
    setTextQuietly(m_list->TextMatrix(r, 3));
    DocBits::setTag(m_box, m_list->TextMatrix(r, 0));
    emit picked(r);
    hide();
    return true;
}

void DropDown::hide()
{
    ++m_search;  // a hidden list is looked through no further, nor searched for text typed before
    m_pending = false;
    m_list->hide();
}

void DropDown::show()
{
    QWidget* host = m_list->parentWidget();
    if (host) m_list->move(m_box->mapTo(host, QPoint(0, m_box->height())));
    m_list->show();
    m_list->raise();
}

void DropDown::textChanged(const QString& text)
{
    if (m_quiet) return;
    emit edited();  // a keystroke that searches nothing still changes what the box names
    if (std::exchange(m_skip, false)) return;
    if (text.trimmed().isEmpty()) {
        hide();
        return;
    }
    // Shown at once; searched once the keystrokes that came with this one have been taken.
    show();
    m_typed = text.trimmed();
    ++m_search;  // the rows of the text before it are no longer looked for
    if (m_pending) return;
    m_pending = true;
    QMetaObject::invokeMethod(this, &DropDown::flush, Qt::QueuedConnection);
}

bool DropDown::eventFilter(QObject* o, QEvent* e)
{
    if (o != m_box || e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Down) {
        flush();
        // Both on one keystroke: into a shown list, and an empty box opens every record.
        if (m_list->isVisible()) m_list->setFocus();
        if (m_box->text().trimmed().isEmpty()) fillAll();
        return true;
    }
    // Only a shown list picks: a hidden one may hold the rows of an earlier search (a dialog's pick or a stored
    // name written since), and its current row is not what the box names.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!m_list->isHidden()) pick();
        return true;
    }
    if (key == Qt::Key_Backspace) hide();
    return false;
}
