#pragma once
// A small banded report engine: a page header, a detail band repeated once per data row and a page footer,
// each holding labels, fields and lines placed in twips. A report class derives from ActiveReport, builds its
// controls when a run starts (DataInitialize), feeds unbound fields row by row (FetchData) and may rewrite
// footer texts and positions before each page is printed (PageFooter_BeforePrint). A run reads every row first,
// so page totals, the report total, the page number and the page count are known before a footer is drawn.
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPainter;
class QWidget;
class ReportPreview;

enum class ReportControlKind { Label, Field, Line };

// Summary settings of a field, numbered as the designer numbers them.
enum ddSummaryType { ddSMNone = 0, ddSMGrandTotal = 1, ddSMPageTotal = 2, ddSMSubTotal = 3, ddSMPageCount = 4 };
enum ddSummaryFunc { ddSFSum = 0, ddSFAvg = 1, ddSFCount = 2 };
enum ddSummaryRunning { ddSRNone = 0, ddSRGroup = 1, ddSRAll = 2 };

// One control of a section. Texts: Caption of a label, Text of a field (a field bound to DataField shows the
// field's value of its row). Alignment 0 left, 1 right, 2 centre; VerticalAlignment 0 top, 1 middle, 2 bottom.
// A line runs from (x1, y1) to (x2, y2); LineStyle 0 none, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot;
// Lineweight in pixels of 15 twips (0 the thinnest the device draws). A text too wide for its box is cut at a
// character boundary and ends in "…", unless it is Whole (an amount, quantity or price, a total, a document number
// or a code: what a cut would make read as another) or a date ("2026-03-15", with or without its time): that prints
// whole on one line, in a smaller type when needed, or as "###" when even the smallest readable type does not fit.
struct ReportControl {
    ReportControlKind kind = ReportControlKind::Label;
    QString Name;
    QString Caption;
    QString Text;
    QString DataField;
    QString Tag;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    QString FontName = QStringLiteral("宋体");
    double FontSize = 9;
    bool FontBold = false;
    bool WordWrap = false;
    bool Whole = false;
    int Alignment = 0;
    int VerticalAlignment = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int Lineweight = 1;
    int LineStyle = 1;
    int SummaryType = ddSMNone;
    int SummaryFunc = ddSFSum;
    int SummaryRunning = ddSRNone;
    QString OutputFormat;

    bool isText() const { return kind != ReportControlKind::Line; }
    QString shownText() const { return kind == ReportControlKind::Label ? Caption : Text; }
};

class ReportSection {
public:
    explicit ReportSection(QString name) : m_name(std::move(name)) {}
    QString Name() const { return m_name; }
    double Height = 0;

    int count() const { return int(m_controls.size()); }
    ReportControl& at(int i) { return *m_controls[size_t(i)]; }
    const ReportControl& at(int i) const { return *m_controls[size_t(i)]; }
    ReportControl* find(const QString& name);
    // Adds a control; the reference stays valid until clear(). Reports add through ActiveReport::addControl.
    ReportControl& add(ReportControlKind kind, const QString& name);
    void clear() { m_controls.clear(); }

private:
    QString m_name;
    std::vector<std::unique_ptr<ReportControl>> m_controls;
};

// The report's unbound fields: values by name, written by the data feed.
class ReportFields {
public:
    void clear() { m_names.clear(), m_values.clear(); }
    void add(const QString& name);
    bool contains(const QString& name) const { return m_names.contains(name); }
    QString value(const QString& name) const;
    void setValue(const QString& name, const QString& v);
    const QStringList& names() const { return m_names; }

private:
    QStringList m_names;
    QStringList m_values;
};

struct ReportPageSettings {
    float TopMargin = 1440, LeftMargin = 1440, BottomMargin = 1440, RightMargin = 1440;
};

// The printer a report prints on: its device name, the paper code and the orientation (1 portrait,
// 2 landscape). An empty device name means the default printer.
struct ReportPrinter {
    QString DeviceName;
    short PaperSize = 9;
    int Orientation = 1;
};

// A tool of the preview toolbar, addressed by its position.
struct ReportTool {
    int id = 0;  // the viewer's own work, or Custom for a tool the report added
    QString Caption;
    QString Tooltip;
    bool Enabled = true;
    bool Visible = true;
    bool separator = false;
    enum Id {
        Custom = 0,
        Toc,
        Print,
        Copy,
        Find,
        SinglePage,
        MultiPage,
        ZoomOut,
        ZoomIn,
        Zoom,
        PrevPage,
        NextPage,
        PageNo,
        Back,
        Forward,
        Separator
    };
};

class ReportToolbar {
public:
    ReportToolbar();
    int count() const { return int(m_tools.size()); }
    ReportTool& Tools(int position) { return m_tools[size_t(position)]; }
    const ReportTool& Tools(int position) const { return m_tools[size_t(position)]; }
    // Inserts a tool of the report at a position (appended when beyond the end).
    ReportTool& add(int position, const QString& caption);
    int position(const QString& caption) const;  // -1 when no tool has it
    bool DisplayToolTips = false;

private:
    std::vector<ReportTool> m_tools;
};

class ActiveReport : public QObject {
    Q_OBJECT
public:
    ActiveReport();
    ~ActiveReport() override;

    ReportSection& PageHeader() { return m_header; }
    ReportSection& Detail() { return m_detail; }
    ReportSection& PageFooter() { return m_footer; }
    // Adds a control to a section under a name unique in the report ("Field3"), as the designer names them.
    ReportControl& addControl(ReportSection& section, ReportControlKind kind);
    ReportFields Fields;
    ReportPageSettings PageSettings;
    ReportPrinter Printer;
    ReportToolbar Toolbar;
    bool ToolbarVisible = false;
    float PrintWidth = 0;
    QString Caption;  // the preview window's title

    // The page being built or printed; 0 before a run.
    int PageNumber() const { return m_pageNumber; }
    int pageCount() const;
    int rowCount() const { return int(m_rows.size()); }

    // Runs the report: builds its controls and reads every row. Done by Show(); callers that only print or
    // export call it themselves.
    void Run();
    // Runs again from the start with the current settings and controls (the sections must have been emptied
    // by the caller when it wants them built anew).
    void Restart();
    // Shows the preview modally and returns when it closes.
    void Show();
    // The printer and paper dialog; true when the user confirmed a change of paper, orientation or margins.
    bool ShowPageSetup();

    // The header and footer controls as printed on a page (1-based), after that page's before-print work.
    const std::vector<ReportControl>& pageHeaderControls(int page) const { return m_pages[size_t(page - 1)].header; }
    const std::vector<ReportControl>& pageFooterControls(int page) const { return m_pages[size_t(page - 1)].footer; }
    int pageFirstRow(int page) const { return m_pages[size_t(page - 1)].first; }

    // Page size in twips with the orientation applied, and what of it lies inside the margins.
    QSizeF pageSizeTwips() const;
    QSizeF printableTwips() const;
    // The smallest type a printout prints in, in points on the paper: anything smaller does not read.
    static constexpr double kLeastPoints = 6;
    // The scale the pages are drawn at: 1, or less where the controls reach past the printable width, so that the
    // whole layout lies on the paper, its texts, lines and rows all scaled alike (a page then holds more rows).
    // Settled by each run.
    double printScale() const { return m_scale; }
    // The scale the controls built so far give: a report's builders fit what they add later to it, so that the print
    // width, not a long text, sets the scale.
    double controlsScale() const;
    // Draws page `page` (1-based) with the painter's coordinates in twips from the sheet's top left.
    void paintPage(QPainter& p, int page) const;
    // Prints every page (or pages from..to) to a PDF file; false when the file cannot be written.
    bool exportPdf(const QString& path, int from = 0, int to = 0) const;
    // Prints to a printer by device name (the program's PDF printer asks for a file).
    bool printTo(const QString& deviceName, int copies = 1, int from = 0, int to = 0, QWidget* parent = nullptr);

    ReportPreview* preview() const { return m_preview; }

signals:
    void restarted();

protected:
    // The report's own handlers.
    virtual void DataInitialize() {}
    // Called with the end flag set; clear it to deliver one more row.
    virtual void FetchData(bool& eof) { Q_UNUSED(eof); }
    virtual void PageFooter_BeforePrint() {}
    virtual void ToolbarClick(ReportTool& tool) { Q_UNUSED(tool); }
    virtual void QueryClose() {}

private:
    friend class ReportPreview;
    struct Page {
        int first = 0;
        int count = 0;
        std::vector<ReportControl> header, footer;  // as printed on this page
    };
    void paginate();
    double layoutWidth() const;  // how far right the controls reach, at least the print width
    void evaluate(ReportSection& s, const Page& page);
    // A tool of the preview was clicked: the report's handler runs first, then the viewer does the tool's work.
    void clickTool(int position);

    ReportSection m_header{QStringLiteral("PageHeader")};
    ReportSection m_detail{QStringLiteral("Detail")};
    ReportSection m_footer{QStringLiteral("PageFooter")};
    int m_pageNumber = 0;
    double m_scale = 1;
    std::vector<QStringList> m_rows;  // values of the detail fields, in detail control order, per row
    std::vector<int> m_rowControls;   // detail controls that take a row's value
    std::vector<Page> m_pages;
    ReportPreview* m_preview = nullptr;
    int m_nextName = 0;
};

// The width `text` takes in `c`'s font, in whole twips rounded up: what layouts place texts by.
double reportTextWidth(const ReportControl& c, const QString& text);
// The lines `text` takes in `c`'s font wrapped to `width`, as a word-wrapped text prints.
int reportTextLines(const ReportControl& c, const QString& text, double width);

// A number in a designer output format such as "#,##0.00" (thousands separators, decimals); "#,##0." gives
// no decimals.
QString formatReportNumber(double v, const QString& format);
// Reads a shown number back ("1,234.50"); false when the text is no number.
bool parseReportNumber(const QString& text, double* v);
// A date as the program writes it, "2026-03-15" or a month "2026-03", with or without the time: printed whole, as a
// number is.
bool isReportDate(const QString& text);
