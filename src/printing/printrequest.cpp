#include "printing/printrequest.h"

#include <QHash>

#include "core/context.h"
#include "core/db.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "printing/frmymsz.h"
#include "printing/rpt_jbxx.h"
#include "printing/rpttoolbar.h"

PrintRequest PrintRequest::forList(const QString& formName)
{
    PrintRequest r;
    r.formName = formName;
    r.maker = lc::czyXm;
    r.handler = QStringLiteral("经办人");
    r.signature = QStringLiteral("收货单位(签字)");
    return r;
}

PrintRequest PrintRequest::forRegister(const QString& formName, const QString& dates)
{
    PrintRequest r = forList(formName);
    r.heads[5] = QStringLiteral("日期：") + dates;
    return r;
}

PrintRequest PrintRequest::forReport(const QString& formName, const QString& filter4,
                                     const std::optional<QString>& filter5, const QString& from, const QString& to)
{
    PrintRequest r = forList(formName);
    r.heads[3] = filter4;
    r.heads[4] = filter5;
    r.heads[5] = QStringLiteral("业务日期:") + from + QStringLiteral("至") + to;
    return r;
}

PrintRequest PrintRequest::forDocument(const QString& formName, const QString& maker, const QString& handler,
                                       const QString& signature)
{
    PrintRequest r;
    r.formName = formName;
    r.maker = maker;
    r.handler = QStringLiteral("经办人:") + handler;
    r.signature = signature;
    return r;
}

namespace {
// The text each object gets; nullopt for a title the request leaves and unknown objects, which keep theirs.
std::optional<QString> textFor(const PrintRequest& req, const QString& obj, int pageNumber)
{
    if (obj == QLatin1String("PageHeader_bt")) return req.title;
    static const QString head = QStringLiteral("PageHeader_field");
    if (obj.startsWith(head) && obj.size() == head.size() + 1) {
        const int n = obj.back().digitValue();
        if (n >= 1 && n <= 6 && req.keepHeads[size_t(n - 1)]) return std::nullopt;
        if (n >= 1 && n <= 6) return req.heads[size_t(n - 1)].value_or(QStringLiteral("字段%1").arg(n));
    }
    if (obj == req.secondHeaderRule) return QStringLiteral("页头_线2");
    static const QHash<QString, QString> fixed = {
        {"PageHeader_Prtline1", QStringLiteral("页头_线1")},
        {"PageFooter_prtline1", QStringLiteral("页尾_线1")},
        {"PageFooter_prtline2", QStringLiteral("页尾_线2")},
        {"PageHeader_GridHade", QStringLiteral("网格标头 是否显示标题栏")},
        {"Detail_Grid", QStringLiteral("网格内容")},
        {"Detail_GridLine", QStringLiteral("是否显示网格区域线    （0、显示   1、不显示）")},
        {"PageFooter_xiaoji", QStringLiteral("小计")},
    };
    const auto it = fixed.find(obj);
    if (it != fixed.end()) return *it;
    if (obj == QLatin1String("PageFooter_field1")) return QStringLiteral("制单人：") + req.maker;
    if (obj == QLatin1String("PageFooter_field2")) return req.handler;
    if (obj == QLatin1String("PageFooter_field3")) return req.signature;
    if (obj == QLatin1String("PageFooter_field4")) return QStringLiteral("第%1页").arg(pageNumber);
    return std::nullopt;
}

// A row's write the database refused for that row alone: a check of its own.
bool refusedAlone(Connection::Failure kind)
{
    using F = Connection::Failure;
    return kind == F::Error || kind == F::Duplicate;
}
}  // namespace

bool PrintRequest_WriteTexts(const PrintRequest& req, int pageNumber, QString* failure, PrintTexts* texts)
{
    const QString where = req.formName + " print texts";
    QString why;
    ConnectionPtr c = Connection::open(ConnStr_Main(), &why);
    if (!c) {
        if (failure) *failure = DbFailure::report(where, DbFailure::openFailure(ConnStr_Main()), why);
        return false;
    }
    // The layout's own rows: other workstations' saves go on meanwhile. A transaction that cannot begin (another's
    // write lock on the files) leaves every row as another printout wrote it.
    if (!c->begin(Connection::Isolation::Rows)) {
        if (failure) *failure = DbFailure::report(where, *c);
        return false;
    }
    const auto failed = [&](const QString& words) {
        if (failure) *failure = words;
        c->rollback();
        return false;
    };
    // Read with the rows locked, in the order of the rows as every workstation locks them: another print of the form
    // waits until these texts are stored, and this one for another's, so that no write meets a row changed meanwhile.
    RecordsetPtr rs =
        c->query(QStringLiteral("select * from reportset where frmname = ? order by id for update"), {req.formName});
    if (!rs) return failed(DbFailure::report(where, *c));
    PrintTexts own;
    bool all = true;
    for (; !rs->eof(); rs->moveNext()) {
        const QString obj = rs->str("obj");
        const std::optional<QString> text = textFor(req, obj, pageNumber);
        if (!text) continue;
        // The title is the form's, which the page setup may change while the preview stands.
        if (obj != QLatin1String("PageHeader_bt")) own.insert(obj, *text);
        if (rs->str("obj_name") == *text) continue;
        if (c->attempt([&] { return rs->setValue("obj_name", *text) && rs->update(); })) continue;
        // A row refused on its own keeps its former text and the others are still written; what every row would
        // meet (another's lock, the connection, the disk) is said once, nothing of the print kept. No other print
        // changes a row locked here: an update that finds none is said alike.
        if (c->lastFailure() == Connection::Failure::None)
            return failed(DbFailure::report(where, Connection::Failure::Gone, rs->lastError()));
        if (!refusedAlone(c->lastFailure())) return failed(DbFailure::report(where, *c));
        all = false;
    }
    if (!c->commit()) return failed(DbFailure::report(where, *c));
    if (texts) *texts = std::move(own);
    return all;
}

void PrintRequest_Run(FlexGrid* grid, PrintRequest req)
{
    if (!grid || grid->Rows() <= 1) return;
    if (req.check && !req.check()) return;
    if (Printers::defaultName().isEmpty()) {
        MsgBox::info(req.noPrinterText);
        return;
    }
    // Until the preview, a wait on the server (another's lock on the texts, a server gone silent) shows the program's
    // wait notice, as a command's does.
    std::optional<Db::WaitsShown> shown(std::in_place);
    if (req.prepare && !req.prepare(req)) return;
    rpt_jbxx rpt;
    if (!rpt.pageFailure.isEmpty()) return MsgBox::info(rpt.pageFailure);
    rpt.setGrid(grid);
    Rpt_Toolbar(rpt);
    frmymsz::FormName = req.formName;
    frmymsz::GridName = req.gridName;
    rpt.FormName = req.formName;
    rpt.GridName = req.gridName;
    QString failure;
    if (!PrintRequest_WriteTexts(req, rpt.PageNumber(), &failure, &rpt.Texts) && !failure.isEmpty())
        return MsgBox::info(failure);
    shown.reset();
    rpt.Show();
}
