#pragma once
// The grid control of every list, register, document, report and dialog: a table view over its own model
// with the vocabulary the forms use. Row 0 is the fixed caption row (shown as the header), column 0 the fixed
// row-number column; data rows are 1 .. Rows()-1. Every cell holds text. Widths are in twips (15 per pixel).
#include <QColor>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <vector>

class FlexGridModel;
class FlexGridDelegate;

// Rows put together cell by cell for FlexGrid::appendRows, for fills of many rows: each row's texts are written
// once, straight into the one string the grid keeps for the row, with no string made per cell.
class FlexRowBuilder {
public:
    // Cells of the row being built; a cell not set stays empty, a cell set twice keeps the last text.
    void setCell(int col, QStringView text);
    void setCellUtf8(int col, QByteArrayView utf8, qsizetype maxChars = -1);  // at most maxChars characters
    void setCellLatin1(int col, QLatin1String text);
    void endRow();  // the row is complete; the next cells make the next row
    size_t rows() const { return m_ends.size(); }

private:
    friend class FlexGrid;
    QChar* room(int col, qsizetype chars);  // for the cell's text, now at most `chars` long
    // The complete rows in the grid's form, one after another, with where each ends: a fill on one thread and its
    // grid on another would otherwise make and free a string a row across the two, contending for the allocator.
    std::vector<char16_t> m_packed;
    std::vector<size_t> m_ends;
    std::vector<char16_t> m_chars;  // the texts of the row being built, one after another
    struct Cell {
        qsizetype at = 0, size = -1;  // in m_chars; -1: not set
    };
    std::vector<Cell> m_cells;  // of the row being built, by column
};

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    // Values of the platform control's settings, as the forms name them.
    enum Alignment { flexAlignLeftCenter = 1, flexAlignCenterCenter = 4, flexAlignRightCenter = 7 };
    enum EditMode { flexEDNone = 0, flexEDKbd = 1, flexEDKbdMouse = 2 };
    // 5: a click on a caption sorts that column, toggling order
    enum SortSetting {
        flexSortNone = 0,
        flexSortGenericAscending = 1,
        flexSortGenericDescending = 2,
        flexSortUseColSort = 5
    };
    // 1 to 4 merge equal adjacent non-empty cells of the flagged columns (MergeCol) vertically; 0 and 5 never.
    enum MergeSetting {
        flexMergeNever = 0,
        flexMergeFree = 1,
        flexMergeRestrictRows = 2,
        flexMergeRestrictColumns = 3,
        flexMergeRestrictAll = 4,
        flexMergeFixedOnly = 5
    };
    enum DataType { flexDTString = 8, flexDTBoolean = 11 };  // 11: a check-box column, cells "-1" or "0"
    enum CellSetting { cellMark, cellBold, cellForeColor, cellBackColor };
    // Codes of KeyDown and KeyUp (not Qt's key values): the platform's virtual key codes.
    enum KeyCode { vbKeyUp = 38, vbKeyDown = 40 };

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // ---- shape ----
    int Rows() const;
    void setRows(int n);  // 1 keeps only the caption row; growing appends empty rows
    int Cols() const;
    void setCols(int n);
    int FixedRows() const;  // 1 (the caption row) in every grid of the system
    int FixedCols() const;
    void setFixedCols(int n);  // 0 or 1
    void FixedCounts(int fixedRows, int fixedCols);

    // ---- cells ----
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // 1, 2, 3 ... in column `col` of the data rows, written at once.
    void numberRows(int col);
    // Text of the current cell.
    QString Text() const;
    void setText(const QString& text);
    // Appends a row whose cells are the tab-separated pieces of `tabbedText`, or inserts it before `row`.
    void AddItem(const QString& tabbedText, int row = -1);
    void RemoveItem(int row);
    // Fills many rows at once (fast path for large fills): rows are appended after the existing ones.
    void appendRows(const std::vector<QStringList>& rows);
    void appendRows(FlexRowBuilder& rows);  // takes the complete rows, leaving the builder empty
    // The data rows rebuilt in one pass, as `order` lists them: an entry r >= 1 keeps current row r with its texts
    // (not its cell settings), an entry -1 - i is new row i of `fresh`; rows not listed go.
    void rebuildRows(const std::vector<int>& order, const std::vector<QStringList>& fresh);
    // Rows that come as they are shown: when the view reaches the last row, `more` is asked to append the next
    // ones (appendRows) and says whether any remain after them. setRows ends the feed; Sort and fetchAll take
    // every remaining row first.
    void setRowFeed(std::function<bool()> more);
    bool hasRowFeed() const;
    void fetchAll();
    void Clear();  // empties every data cell (keeps captions and shape)

    // ---- columns ----
    QString ColKey(int col) const;
    void setColKey(int col, const QString& key);
    int ColIndex(const QString& key) const;  // -1 when no column has the key (case-insensitive)
    // Twips, as the column is shown: its own width, or where wider the width its texts were fitted to (fitTexts).
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);  // the column's own width (a layout's); a width the user drags is one too
    // Each of `cols` shown at least as wide as the widest text of its data rows needs to be read whole in its cells'
    // font, its own width kept where wider and left as it is; every other column back at its own width. A hidden
    // column stays hidden. The texts are not measured one by one: their characters' widths are added up, and only
    // the widest few laid out.
    void fitTexts(const std::vector<int>& cols);
    bool ColHidden(int col) const;
    void setColHidden(int col, bool hidden);
    int ColAlignment(int col) const;  // 0..8: left/centre/right by 3, top/centre/bottom within; 9 general
    void setColAlignment(int col, int alignment);
    int FixedAlignment(int col) const;
    void setFixedAlignment(int col, int alignment);
    int ColDataType(int col) const;
    void setColDataType(int col, int type);
    QString ColComboList(int col) const;  // "a|b|c": the cell editor offers these texts
    void setColComboList(int col, const QString& list);
    QString ColFormat(int col) const;  // kept for the forms that set it; texts are formatted by the forms
    void setColFormat(int col, const QString& fmt);
    bool MergeCol(int col) const;
    void setMergeCol(int col, bool merge);

    // ---- behaviour ----
    int Editable() const;
    void setEditable(int mode);
    int SortMode() const;  // a caption click sorts: 1 ascending, 2 descending, 5 toggling; 0 not at all
    void setSortMode(int mode);
    int MergeCells() const;
    void setMergeCells(int mode);
    // Sorts the data rows by a column (ascending when `ascending`), numbers compared as numbers; emits AfterSort.
    void Sort(int col, bool ascending);

    // ---- current cell and selection ----
    int Row() const;  // current data row, or -1 (below 1) when none is current
    void setRow(int row);
    int Col() const;
    void setCol(int col);
    void Select(int row, int col);
    int TopRow() const;
    void ShowCell(int row, int col);

    // ---- cell settings over a range (row2/col2 -1: the same as row1/col1) ----
    QVariant Cell(CellSetting what, int row1, int col1, int row2 = -1, int col2 = -1) const;
    void setCell(CellSetting what, int row1, int col1, const QVariant& value, int row2 = -1, int col2 = -1);

    // ---- rows of totals ----
    // A data row of totals rather than a line of its own (the platform control's IsSubtotal), with its outline
    // level: 0 the grand total, 1 the total of a group. The mark travels with its row when the grid sorts.
    bool IsSubtotal(int row) const;
    int RowOutlineLevel(int row) const;  // -1 for a row that holds no totals
    void setIsSubtotal(int row, bool on, int level = 1);

    // Starts editing the current cell (editable grids).
    void EditCell();
    // The text being stored by an edit, while ValidateEdit runs (the cell still holds the old text).
    QString EditText() const;
    // Batch updates: no repaint and no per-cell change signals until turned back on.
    bool Redraw() const;
    void setRedraw(bool on);

    // Colours of the data cells and of the fixed cells (captions and row numbers); invalid: the palette's.
    QColor BackColor() const;
    void setBackColor(const QColor& c);
    QColor BackColorFixed() const;
    void setBackColorFixed(const QColor& c);

    // The row chosen in every grid, and the rows each shows, held while what a command sets off first may list
    // grids again (a date still being typed, read as the command starts or as a click takes the focus from its box).
    // `settle` then gives each grid listed again the row chosen where it is still listed (the same texts) and none
    // where it is not, so that the command never acts on a row that the new listing put in its place.
    class ChoicesHeld {
    public:
        ChoicesHeld();
        ~ChoicesHeld();
        ChoicesHeld(const ChoicesHeld&) = delete;
        ChoicesHeld& operator=(const ChoicesHeld&) = delete;
        void settle();
        // Once settled: whether a press on `pressed` at `at` (its coordinates) lands on a grid listed again where
        // it now shows another row than it showed there, or a row where it showed none, or none where it showed one.
        bool pointsElsewhere(const QObject* pressed, QPoint at) const;

    private:
        struct Held;
        std::vector<Held> m_held;
    };

    // Reads a cell text as a number the way the grid sorts and sums: blanks around, a sign, thousands
    // separators and a decimal point allowed ("-1,234.50", "1,234."); false for empty or other text.
    static bool parseNumber(const QString& text, double* value);
    // Whether a check-box cell's text means ticked: a number other than 0 ("-1") or "True".
    static bool isChecked(const QString& text);

    // Shared by the printing and export code.
    static int twipsToPixels(int twips) { return (twips + 7) / 15; }
    static int pixelsToTwips(int px) { return px * 15; }

signals:
    // The platform control's events. Key events pass the key by pointer so that a handler may change it
    // (0 drops the key).
    void Click();
    void DblClick();
    void AfterSort(int col, int order);
    void BeforeEdit(int row, int col, bool* cancel);
    void AfterEdit(int row, int col);
    void ValidateEdit(int row, int col, bool* cancel);
    void KeyPress(int* keyAscii);
    void KeyDown(int* keyCode, int shift);
    void KeyUp(int* keyCode, int shift);
    void EnterCell();
    void RowColChange();
    void MouseUp(int button, int shift, int x, int y);
    // A listing under a command has ended (ChoicesHeld): the row chosen before it is current again, or none is.
    void AfterRelist();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void keyboardSearch(const QString& search) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void scrollContentsBy(int dx, int dy) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    friend class FlexGridModel;
    friend class FlexGridDelegate;
    int rowOf(const QModelIndex& index) const { return index.row() + 1; }
    QModelIndex indexOf(int row, int col) const;
    bool validCell(int row, int col) const;
    void applyColumn(int col);
    void applyLook();
    void headerClicked(int col);
    bool commitEdit(int row, int col, const QString& text);
    bool toggleCheck(int row, int col);
    bool isCheckColumn(int col) const;
    bool mergeMode() const;  // MergeCells merges the flagged columns
    bool merging() const;    // and a column is flagged
    void setCurrent(int row, int col);
    // The texts that tell a data row from the others: every cell but the fixed row numbers.
    QStringList rowTexts(int row) const;
    int findRow(const QStringList& texts) const;  // -1 where no data row has them
    // The data row shown at `at` in the viewport's coordinates, -1 where none is.
    int rowShownAt(QPoint at) const;

    FlexGridModel* m_model;
    FlexGridDelegate* m_delegate;
    int m_editable = flexEDNone;
    int m_sortMode = flexSortNone;
    int m_mergeCells = flexMergeNever;
    int m_sortCol = -1;
    bool m_sortAscending = true;
    int m_col = 0;  // column remembered while no row is current
    bool m_syncing = false;
    bool m_afterDblClick = false;
    quint64 m_listings = 0;  // rows added, removed, replaced or moved
    QString m_editText;
};

// Twips, the unit of stored layouts, as screen pixels.
inline int px(int twips)
{
    return FlexGrid::twipsToPixels(twips);
}
