#include "platform/report.h"

#include <QApplication>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <cmath>

#include "platform/modal.h"
#include "platform/paper.h"
#include "platform/printers.h"
#include "platform/reportdialogs.h"
#include "platform/reportpreview.h"

// ---- sections and fields ----

ReportControl* ReportSection::find(const QString& name)
{
    for (auto& c : m_controls)
        if (c->Name == name) return c.get();
    return nullptr;
}

ReportControl& ReportSection::add(ReportControlKind kind, const QString& name)
{
    m_controls.push_back(std::make_unique<ReportControl>());
    ReportControl& c = *m_controls.back();
    c.kind = kind;
    c.Name = name;
    return c;
}

void ReportFields::add(const QString& name)
{
    if (m_names.contains(name)) return;
    m_names << name;
    m_values << QString();
}

QString ReportFields::value(const QString& name) const
{
    const qsizetype i = m_names.indexOf(name);
    return i < 0 ? QString() : m_values[i];
}

void ReportFields::setValue(const QString& name, const QString& v)
{
    const qsizetype i = m_names.indexOf(name);
    if (i >= 0) m_values[i] = v;
}

// ---- toolbar ----

ReportToolbar::ReportToolbar()
{
    // The viewer's tools by position, as the designer's viewer lays them out.
    using T = ReportTool;
    const struct {
        int id;
        const char* caption;
    } tools[] = {{T::Toc, "Table of Contents"},
                 {T::Separator, ""},
                 {T::Print, "Print..."},
                 {T::Separator, ""},
                 {T::Copy, "Copy"},
                 {T::Separator, ""},
                 {T::Find, "Find"},
                 {T::Separator, ""},
                 {T::SinglePage, "Single Page"},
                 {T::MultiPage, "Multiple Pages"},
                 {T::Separator, ""},
                 {T::ZoomOut, "Zoom Out"},
                 {T::ZoomIn, "Zoom In"},
                 {T::Zoom, ""},
                 {T::Separator, ""},
                 {T::PrevPage, "Previous Page"},
                 {T::NextPage, "Next Page"},
                 {T::PageNo, ""},
                 {T::Separator, ""},
                 {T::Back, "Backward"},
                 {T::Forward, "Forward"}};
    for (const auto& t : tools) {
        ReportTool tool;
        tool.id = t.id;
        tool.Caption = tool.Tooltip = QString::fromUtf8(t.caption);
        tool.separator = t.id == T::Separator;
        m_tools.push_back(tool);
    }
}

ReportTool& ReportToolbar::add(int position, const QString& caption)
{
    ReportTool tool;
    tool.Caption = tool.Tooltip = caption;
    position = std::clamp(position, 0, count());
    return *m_tools.insert(m_tools.begin() + position, tool);
}

int ReportToolbar::position(const QString& caption) const
{
    for (int i = 0; i < count(); ++i)
        if (m_tools[size_t(i)].Caption == caption) return i;
    return -1;
}

// ---- numbers ----

QString formatReportNumber(double v, const QString& format)
{
    if (format.isEmpty()) return QString::number(v, 'g', 15);
    const qsizetype dot = format.indexOf('.');
    int minDec = 0, maxDec = 0;
    if (dot >= 0)
        for (qsizetype i = dot + 1; i < format.size(); ++i) {
            if (format[i] == '0')
                ++minDec, ++maxDec;
            else if (format[i] == '#')
                ++maxDec;
        }
    // Halves round away from zero, as the designer's formats do.
    const double scale = std::pow(10.0, maxDec);
    QString s = QString::number(std::round(std::fabs(v) * scale) / scale, 'f', maxDec);
    if (maxDec > minDec) {
        while (s.endsWith('0') && s.size() - s.indexOf('.') - 1 > minDec) s.chop(1);
        if (s.endsWith('.')) s.chop(1);
    }
    if (format.contains(',')) {
        qsizetype end = s.indexOf('.');
        if (end < 0) end = s.size();
        for (qsizetype i = end - 3; i > 0; i -= 3) s.insert(i, ',');
    }
    const bool zero = s.count(QRegularExpression("[1-9]")) == 0;
    return (v < 0 && !zero ? "-" : "") + s;
}

bool parseReportNumber(const QString& text, double* v)
{
    QString t = text.trimmed();
    t.remove(',');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (ok && v) *v = d;
    return ok;
}

// ---- the run ----

ActiveReport::ActiveReport()
{
    // The default printer's own paper, until stored settings say otherwise.
    const QString printer = Printers::defaultName();
    if (!printer.isEmpty() && !Printers::isPdfPrinter(printer)) {
        const short code = Paper::codeOf(QPrinterInfo::printerInfo(printer).defaultPageSize().id());
        if (code != 0) Printer.PaperSize = code;
    }
}
ActiveReport::~ActiveReport() = default;

ReportControl& ActiveReport::addControl(ReportSection& section, ReportControlKind kind)
{
    const char* base = kind == ReportControlKind::Label ? "Label" : kind == ReportControlKind::Field ? "Field" : "Line";
    return section.add(kind, QString::fromLatin1(base) + QString::number(++m_nextName));
}

int ActiveReport::pageCount() const
{
    return int(m_pages.size());
}

void ActiveReport::Run()
{
    m_pages.clear();
    m_rows.clear();
    m_pageNumber = 0;
    DataInitialize();
    for (;;) {
        bool eof = true;
        FetchData(eof);
        if (eof) break;
        QStringList values;
        values.reserve(Fields.names().size());
        for (const QString& n : Fields.names()) values << Fields.value(n);
        m_rows.push_back(std::move(values));
    }
    paginate();
}

void ActiveReport::Restart()
{
    Run();
    emit restarted();
}

QSizeF ActiveReport::pageSizeTwips() const
{
    const QSizeF pt = Paper::pageSize(Printer.PaperSize).size(QPageSize::Point);
    const QSizeF tw(pt.width() * 20, pt.height() * 20);
    return Printer.Orientation == 2 ? tw.transposed() : tw;
}

QSizeF ActiveReport::printableTwips() const
{
    const QSizeF page = pageSizeTwips();
    return {std::max(0.0, page.width() - PageSettings.LeftMargin - PageSettings.RightMargin),
            std::max(0.0, page.height() - PageSettings.TopMargin - PageSettings.BottomMargin)};
}

double ActiveReport::layoutWidth() const
{
    double right = PrintWidth;
    for (const ReportSection* s : {&m_header, &m_detail, &m_footer})
        for (int i = 0; i < s->count(); ++i) {
            const ReportControl& c = s->at(i);
            right = std::max(right, c.isText() ? c.Left + c.Width : std::max(c.x1, c.x2));
        }
    return right;
}

double ActiveReport::controlsScale() const
{
    const double paper = printableTwips().width(), width = layoutWidth();
    return width > paper && paper > 0 ? paper / width : 1;
}

void ActiveReport::paginate()
{
    const QSizeF paper = printableTwips();
    m_scale = controlsScale();
    m_rowControls.clear();
    for (int i = 0; i < m_detail.count(); ++i) {
        const ReportControl& c = m_detail.at(i);
        m_rowControls.push_back(c.kind == ReportControlKind::Field ? int(Fields.names().indexOf(c.DataField)) : -1);
    }
    const int rows = int(m_rows.size());
    int perPage = rows;
    if (m_detail.Height > 0) {
        const double room = paper.height() / m_scale - m_header.Height - m_footer.Height;
        perPage = std::max(1, int(std::floor(room / m_detail.Height + 1e-9)));
    }
    if (rows == 0) m_pages.emplace_back();  // a report without rows still prints its header and footer
    for (int first = 0; first < rows; first += perPage) {
        Page p;
        p.first = first;
        p.count = std::min(perPage, rows - first);
        m_pages.push_back(std::move(p));
    }
    // Summaries and the footer's before-print work, page by page in order: a page may carry state to the next.
    for (size_t i = 0; i < m_pages.size(); ++i) {
        Page& p = m_pages[i];
        m_pageNumber = int(i) + 1;
        evaluate(m_header, p);
        evaluate(m_footer, p);
        PageFooter_BeforePrint();
        for (int k = 0; k < m_header.count(); ++k) p.header.push_back(m_header.at(k));
        for (int k = 0; k < m_footer.count(); ++k) p.footer.push_back(m_footer.at(k));
    }
}

void ActiveReport::evaluate(ReportSection& s, const Page& page)
{
    for (int k = 0; k < s.count(); ++k) {
        ReportControl& c = s.at(k);
        if (c.kind != ReportControlKind::Field || c.SummaryType == ddSMNone) continue;
        if (c.SummaryType == ddSMPageCount) {
            c.Text = QString::number(c.SummaryRunning == ddSRAll ? m_pageNumber : int(m_pages.size()));
            continue;
        }
        const qsizetype field = Fields.names().indexOf(c.DataField);
        if (field < 0) {
            c.Text.clear();  // nothing to add up
            continue;
        }
        const bool pageOnly = c.SummaryType == ddSMPageTotal;
        const int from = pageOnly ? page.first : 0;
        const int to = pageOnly ? page.first + page.count : int(m_rows.size());
        double sum = 0, count = 0;
        for (int r = from; r < to; ++r) {
            double v = 0;
            if (parseReportNumber(m_rows[size_t(r)][field], &v)) sum += v, count += 1;
        }
        double value = sum;
        if (c.SummaryFunc == ddSFAvg)
            value = count > 0 ? sum / count : 0;
        else if (c.SummaryFunc == ddSFCount)
            value = count;
        c.Text = formatReportNumber(value, c.OutputFormat);
    }
}

void ActiveReport::Show()
{
    Run();
    ReportPreview dlg(this, QApplication::activeWindow());
    m_preview = &dlg;
    Modal::run(&dlg);
    m_preview = nullptr;
    QueryClose();
}

bool ActiveReport::ShowPageSetup()
{
    PageSetupDialog dlg(this, m_preview ? static_cast<QWidget*>(m_preview) : QApplication::activeWindow());
    if (Modal::run(&dlg) != QDialog::Accepted) return false;
    dlg.apply(this);
    return true;
}

void ActiveReport::clickTool(int position)
{
    if (position >= 0 && position < Toolbar.count()) ToolbarClick(Toolbar.Tools(position));
}
