#include "editors/dropdown.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "basedata/categorydata.h"
#include "common/grid.h"
#include "core/db.h"
#include "editors/docbits.h"
#include "platform/flexgrid.h"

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
        if (*key == Qt::Key_Up && m_list->Row() == 1) m_box->setFocus();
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
        m_list->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
        m_list->setColAlignment(c, c == 0 ? FlexGrid::flexAlignCenterCenter : FlexGrid::flexAlignLeftCenter);
        m_list->setColWidth(c, m_kind.widths.value(c));
    }
    m_list->setColHidden(0, true);
    hide();
}

void DropDown::fill(const QString& sql, const QVariantList& params)
{
    m_list->setRows(1);
    RecordsetPtr rs = ExecSQL(sql, params);
    if (!rs || rs->eof()) return;
    std::vector<QStringList> rows;
    rows.reserve(size_t(rs->recordCount()));
    for (; !rs->eof(); rs->moveNext()) rows.push_back({rs->str(0), rs->str(1), rs->str(2), rs->str(3)});
    m_list->appendRows(rows);
    m_list->Select(1, 0);
}

void DropDown::search(const QString& text)
{
    // The text is looked for as it stands: its own "%" and "_" match only themselves.
    const QString pattern = '%' + Category::likePrefix(text);
    QStringList likes;
    QVariantList params;
    for (const QString& col : m_kind.searchCols) {
        likes << col + QStringLiteral(" LIKE ? ESCAPE '\\'");
        params << pattern;
    }
    QString sql = m_kind.select + QStringLiteral(" WHERE ");
    if (!m_kind.where.isEmpty()) sql += m_kind.where + QStringLiteral(" AND ");
    show();
    fill(sql + '(' + likes.join(QStringLiteral(" OR ")) + QStringLiteral(") ORDER BY 1"), params);
}

void DropDown::fillAll()
{
    show();
    // In the order of the rows' ids, the first field.
    fill((m_kind.where.isEmpty() ? m_kind.select : m_kind.select + QStringLiteral(" WHERE ") + m_kind.where) +
         QStringLiteral(" ORDER BY 1"));
}

void DropDown::setTextQuietly(const QString& text)
{
    m_quiet = true;
    m_box->setText(text);
    m_quiet = false;
}

bool DropDown::pick()
{
    if (m_list->Rows() < 2) return false;
    const int r = m_list->Row() >= 1 ? m_list->Row() : 1;
    setTextQuietly(m_list->TextMatrix(r, 3));
    DocBits::setTag(m_box, m_list->TextMatrix(r, 0));
    emit picked(r);
    hide();
    return true;
}

void DropDown::hide()
{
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
    emit edited();
    if (text.trimmed().isEmpty()) {
        hide();
        return;
    }
    search(text.trimmed());
}

bool DropDown::eventFilter(QObject* o, QEvent* e)
{
    if (o != m_box || e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Down) {
        // Both on one keystroke: into a shown list, and an empty box opens every record.
        if (m_list->isVisible()) m_list->setFocus();
        if (m_box->text().trimmed().isEmpty()) fillAll();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        pick();
        return true;
    }
    if (key == Qt::Key_Backspace) hide();
    return false;
}
