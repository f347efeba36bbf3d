#pragma once
// The generic grid report: prints the grid of any form with a page header, one detail row per grid row and a
// page footer, laid out from the form's print layout rows (reportset) and the grid's print columns (GridSet).
// A print request makes one for each printout, binds the grid, names the form and grid and shows it.
#include <vector>

#include "platform/report.h"
#include "printing/printsettings.h"

class FlexGrid;

// A grid column whose cells print whole, never cut: numbers, and document numbers and codes (keys ending in "djh" or
// "bh"). Names may be cut.
bool printsWhole(const FlexGrid* grid, int col);

class rpt_jbxx : public ActiveReport {
    Q_OBJECT
public:
    rpt_jbxx();  // applies the stored page settings and adds the tools "页面设置" and "纸张选择"
    QString pageFailure;  // why the stored page settings could not be read (ReportPage_Load): not to be shown

    // Binds the grid to print (the `Grid` of the report).
    void setGrid(FlexGrid* grid);
    QString FormName;  // the reportset and GridSet form name
    QString GridName;  // the GridSet grid name (compared without regard to case)
    PrintTexts Texts;  // the print's own texts, over the layout's at every build (its rebuilds too)

    // The builders, run in this order at the start of every run. The print width counts the printed columns, each at
    // least as wide as its figures need, and column 0 where its row is marked (it never prints); where they are too
    // wide for the paper even at the smallest readable type, each record prints on several lines (its columns dealt
    // in their order into lines as even as the columns allow, the caption row alike), and the print width is the
    // widest line's.
    void edit_m_grid();
    void create_PageHeader();
    void create_Detail();
    void create_PageFooter();

    double AmountRight() const { return m_amountRight; }
    int recordLines() const { return m_lines; }
    // The blank kept inside each side of a column's cells, so that neighbouring columns never touch.
    static constexpr double kCellGap = 30;
    const PrintLayout& layout() const { return m_set; }

protected:
    void DataInitialize() override;
    void FetchData(bool& eof) override;
    void PageFooter_BeforePrint() override;
    void ToolbarClick(ReportTool& tool) override;

private:
    // The first slot whose obj is `name` (case counts); null when the layout has none.
    const printsettings* find(const QString& name);
    // A label or field set up from a layout row's alignment, font and word wrap.
    ReportControl& addText(ReportSection& s, ReportControlKind kind, const printsettings& r);
    ReportControl& addLine(ReportSection& s, const printsettings& r, double y);
    bool headerTexts();
    // A column of figures (numbers, dates) prints at least as wide as its widest figure needs in the detail type, so
    // that no figure is cut or shrunk where the paper has room for it; only where the columns are then too wide for
    // the paper does the whole printout scale.
    void widenForFigures();
    // The widest the layout may be: the paper's printable width at the scale that keeps its smallest type readable.
    double readableWidth() const;
    void foldColumns();
    // What the layouts measure a text by: an em of its size for each character, Chinese or Latin alike, or its glyphs'
    // own width where that is wider, so that it never prints cut.
    static double emWidth(const ReportControl& font, const QString& text);
    // A title's or header text's width, `extra` (the title's Width) added; one wider than the layout may be wraps
    // within that width, on the lines it gives in `lines`.
    double headerTextWidth(const printsettings& r, double extra = 0, int* lines = nullptr) const;
    double headerRowWidth(int first);  // the row of header texts first..first + 2 side by side, an em apart
    // Where header text n (1 to 6), `width` wide, begins: at the left, centred or flush right, shifted by its Left.
    double headerTextLeft(int n, const printsettings& r, double width) const;
    // Whether the texts of the row first..first + 2, each where it begins, stand an em apart, none over another.
    bool headerRowSpaced(int first);
    // Where a printed column prints: the line of the record and the left edge on it.
    int colLine(int c) const { return size_t(c) < m_colLine.size() ? m_colLine[size_t(c)] : 0; }
    double colLeft(int c) const { return size_t(c) < m_colLeft.size() ? m_colLeft[size_t(c)] : 0; }
    // The page subtotal, the grand total and the subtotal in words on the subtotal line as laid out where its width
    // holds them at the widest figures the lines may give; otherwise the grand total on a line under the subtotal
    // and the words on lines of their own under the totals, wrapped; the lines `pitch` apart. Gives the lines taken.
    int placeTotals(ReportControl& xj, ReportControl& words, ReportControl& zj, double pitch);
    void rebuild();

    // The amounts the footer adds up, page by page and in all: the amount cells of the line rows, not of the rows of
    // totals (which add up lines already counted), so that the pages' subtotals add up to the grand total.
    static inline const QString kLineAmounts = QStringLiteral("hjLines");

    FlexGrid* m_grid = nullptr;
    int m_amountCol = -1;  // the grid column printed as "hj"; -1 without one
    PrintLayout m_set;
    std::vector<int> m_colPrintWidth;
    std::vector<int> m_colLine;     // the line of a record a printed column prints on
    std::vector<double> m_colLeft;  // where on that line it begins
    int m_lines = 1;                // lines per record
    enum class TotalPlace { After, Before, Below };
    TotalPlace m_totalPlace = TotalPlace::After;  // the grand total beside the subtotal, or under it
    bool m_wordsBelow = false;                    // the subtotal in words on lines of its own
    int m_row = 1;                                // the next grid row the data feed reads
    int m_lookup = 0;                             // position of the last row found
    double m_detailHeight = 0;
    double m_amountRight = 0;
    double m_bottom = 0;  // lower edge of the header blocks built so far
};
