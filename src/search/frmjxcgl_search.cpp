#include "search/frmjxcgl_search.h"

#include <QComboBox>
#include <QLineEdit>

#include "common/windowreads.h"
#include "core/context.h"
#include "core/sqldates.h"
#include "platform/modal.h"
#include "search/layoutsearch.h"

namespace Search {

QString Period::condition(QVariantList* params, const QString& column) const
{
    if (month) {
        if (monthTag < 1 || monthTag > 12) return QString();
        const QDate first(lc::dlrq.year(), monthTag, 1);
        *params << SqlDates::iso(first) << SqlDates::iso(first.addMonths(1));
    } else {
        *params << SqlDates::iso(from) << SqlDates::dayAfter(to);
    }
    return " AND " + column + " >= ? AND " + column + " < ?";
}

bool documentStatement(const RegisterLink& link, const QString& field, const QString& keyword, QString* sql,
                       QVariantList* params)
{
    sql->clear();
    params->clear();
    const RegisterQuery* q = registerQuery(link.sourceForm);
    if (!q) return false;
    QString condition;
    const KeywordSearch search{link.sourceForm, link.sourceGrid, q->searched};
    if (!keywordCondition(search, FieldScope(q->tables), field, keyword, &condition, params)) return false;
    const Period period = link.period ? link.period() : Period();
    *sql = q->head() + condition + period.condition(params, q->docTable + ".ywrq") + " ORDER BY " + q->docTable +
           ".ywrq DESC, " + q->docTable + ".autodjh DESC";
    return true;
}

void openDocumentSearch(QWidget* parent, const QString& caption, const RegisterLink& link)
{
    WindowReads reads;
    frmjxcgl_search dlg(parent);
    dlg.setLink(link);
    dlg.setWindowTitle(caption);
    dlg.load();
    reads.run(&dlg);
}

}  // namespace Search

frmjxcgl_search::frmjxcgl_search(QWidget* parent) : SearchDialog(parent, 5040, 1755, 120, 1140)
{
    setObjectName("frmjxcgl_search");
}

void frmjxcgl_search::setLink(const Search::RegisterLink& link)
{
    m_link = link;
    SourceForm = link.sourceForm;
    SourceGrid = link.sourceGrid;
}

void frmjxcgl_search::Form_Load()
{
    const Search::RegisterQuery* q = Search::registerQuery(SourceForm);
    setFields(q ? Search::offeredCaptions(SourceForm, SourceGrid, Search::kShownColumns, q->offered) : QStringList());
}

void frmjxcgl_search::cmdcx_Click()
{
    Search::RegisterLink link = m_link;
    link.sourceForm = SourceForm;
    link.sourceGrid = SourceGrid;
    QString sql;
    QVariantList params;
    if (!Search::documentStatement(link, cmbcxtj->currentText(), txtgjz->text(), &sql, &params)) return;
    if (link.fill) link.fill(sql, params);
}
