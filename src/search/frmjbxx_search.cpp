#include "search/frmjbxx_search.h"

#include <QComboBox>
#include <QLineEdit>

#include "common/windowreads.h"
#include "platform/modal.h"
#include "search/layoutsearch.h"
#include "search/listquery.h"

namespace {
struct Source {
    const char* form;
    QStringList excluded;  // keys neither offered nor searched
    Search::ListQuery query;
};

const QList<Source>& sources()
{
    static const QList<Source> list = {
        {"frmjbxx_spgl", {"hh", "dqsl", "pjjj", "pjsj", "sxbj", "xxbj", "sslb"}, Search::goodsQuery()},
        {"frmjbxx_gysgl", {"hh", "qkje", "sslb"}, Search::partnerQuery(1)},
        {"frmjbxx_khgl", {"hh", "qkje", "sslb"}, Search::partnerQuery(2)},
        {"frmjbxx_ckgl", {"hh"}, Search::tableQuery("ckglb", true)},
        {"frmjbxx_yggl", {"hh"}, Search::tableQuery("ygxxb", true)},
        {"frmjbxx_qtgl_spdw", {"hh"}, Search::tableQuery("fz_dwb", false)},
        {"frmjbxx_qtgl_yhzhgl", {"hh", "yhye"}, Search::tableQuery("yhzhb", false)},
        {"frmjbxx_qtgl_fjfy", {"hh"}, Search::tableQuery("fz_fyb", false)},
    };
    return list;
}

const Source* sourceOf(const QString& form)
{
    for (const Source& s : sources())
        if (form == QLatin1String(s.form)) return &s;
    return nullptr;
}
}  // namespace

frmjbxx_search::frmjbxx_search(QWidget* parent) : SearchDialog(parent, 5100, 1770, 90, 1110)
{
    setObjectName("frmjbxx_search");
}

void frmjbxx_search::Form_Load()
{
    const Source* s = sourceOf(SourceForm);
    setFields(s ? Search::offeredCaptions(SourceForm, SourceGrid, Search::kShownColumns, s->excluded) : QStringList());
}

void frmjbxx_search::cmdcx_Click()
{
    const Source* s = sourceOf(SourceForm);
    if (!s) return;
    QString condition;
    QVariantList params;
    const Search::KeywordSearch search{SourceForm, SourceGrid, s->excluded};
    if (!Search::keywordCondition(search, Search::FieldScope(s->query.tables), cmbcxtj->currentText(), txtgjz->text(),
                                  &condition, &params))
        return;
    if (fill) fill(s->query.statement(condition), params);
}

void frmjbxx_search::txtgjz_Change()
{
    const Source* s = sourceOf(SourceForm);
    if (!s || !fill) return;
    const QString initials = QStringLiteral("Visible=1 AND Vis=1 AND ColsSign='pysz'");
    QString sql;
    QVariantList params;
    if (s->query.typingStatement(SourceForm, SourceGrid, initials, cmbcxtj->currentText(), txtgjz->text(), &sql,
                                 &params))
        fill(sql, params);
}

namespace Search {
QStringList baseListForms()
{
    QStringList names;
    for (const Source& s : sources()) names << QString::fromLatin1(s.form);
    return names;
}

void openBaseSearch(QWidget* parent, const QString& sourceForm, const QString& caption, FillFn fill)
{
    WindowReads reads;
    frmjbxx_search dlg(parent);
    dlg.SourceForm = sourceForm;
    dlg.SourceGrid = QStringLiteral("VSFlexGrid1");
    dlg.fill = std::move(fill);
    dlg.setWindowTitle(caption);
    dlg.load();
    reads.run(&dlg);
}
}  // namespace Search
