#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QStyledItemDelegate>
#include <QTest>

#include "platform/flexgrid.h"

namespace {

// A shown grid of `cols` columns with the given data rows (column 0 left for row numbers).
struct Shown {
    FlexGrid grid;
    explicit Shown(int cols = 4, const std::vector<QStringList>& rows = {})
    {
        grid.setCols(cols);
        grid.appendRows(rows);
        grid.resize(600, 300);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    QPoint center(int row, int col) { return grid.visualRect(grid.model()->index(row - 1, col)).center(); }
    void click(int row, int col) { QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, center(row, col)); }
    void dblClick(int row, int col)
    {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, center(row, col));
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, center(row, col));
    }
    // The open cell editor, if any (closed editors are deleted first).
    template <class T = QLineEdit>
    T* editor()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return grid.viewport()->findChild<T*>();
    }
    QStringList column(int col)
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r) out << grid.TextMatrix(r, col);
        return out;
    }
};

}  // namespace

TEST(FlexGrid, RowsColsAndCells)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(3);
    EXPECT_EQ(g.model()->rowCount(), 2);
    g.setTextMatrix(0, 1, "名称");
    g.setTextMatrix(2, 2, "x");
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal).toString(), "名称");
    EXPECT_EQ(g.TextMatrix(2, 2), "x");
    EXPECT_EQ(g.TextMatrix(1, 2), "");
    // Out of range is ignored on writes and empty on reads.
    g.setTextMatrix(3, 0, "no");
    g.setTextMatrix(1, 3, "no");
    EXPECT_EQ(g.TextMatrix(3, 0), "");
    EXPECT_EQ(g.TextMatrix(-1, 0), "");

    g.AddItem("1\ta\tb\textra");  // appended; pieces beyond the columns are dropped
    g.AddItem("0\tfirst", 1);     // inserted before row 1
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(1, 1), "first");
    EXPECT_EQ(g.TextMatrix(4, 2), "b");
    g.RemoveItem(1);
    EXPECT_EQ(g.TextMatrix(1, 1), "");
    EXPECT_EQ(g.TextMatrix(3, 1), "a");

    g.Clear();
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(3, 1), "");
    EXPECT_EQ(g.TextMatrix(0, 1), "名称");

    g.setRows(1);  // only the captions stay
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.Row(), -1);
    g.setRows(0);
    EXPECT_EQ(g.Rows(), 1);

    g.setTextMatrix(0, 2, "c2");
    g.setCols(2);  // shrinking drops the cells of the removed columns
    g.setCols(3);
    EXPECT_EQ(g.TextMatrix(0, 2), "");
}

TEST(FlexGrid, ColumnSettings)
{
    Shown s(4);
    FlexGrid& g = s.grid;
    g.setColKey(2, "SPMC");
    EXPECT_EQ(g.ColIndex("spmc"), 2);
    EXPECT_EQ(g.ColIndex("nothing"), -1);
    EXPECT_EQ(g.ColIndex(""), -1);

    g.setColWidth(1, 1500);
    EXPECT_EQ(g.ColWidth(1), 1500);
    EXPECT_EQ(g.horizontalHeader()->sectionSize(1), 100);
    g.setColHidden(1, true);
    EXPECT_EQ(g.ColWidth(1), 0);
    EXPECT_TRUE(g.isColumnHidden(1));
    g.setColHidden(1, false);
    EXPECT_EQ(g.ColWidth(1), 1500);
    EXPECT_FALSE(g.isColumnHidden(1));
    g.setColWidth(3, 0);  // width 0 hides the column as well
    EXPECT_TRUE(g.isColumnHidden(3));
    EXPECT_EQ(g.ColWidth(3), 0);

    // A width dragged by the user is read back in twips.
    g.horizontalHeader()->resizeSection(2, 80);
    EXPECT_EQ(g.ColWidth(2), 1200);

    g.setColAlignment(2, FlexGrid::flexAlignRightCenter);
    g.setFixedAlignment(2, FlexGrid::flexAlignCenterCenter);
    g.setRows(2);
    EXPECT_EQ(g.model()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(g.model()->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignHCenter | Qt::AlignVCenter);
    // The row-number column is not a selectable data cell.
    EXPECT_FALSE(g.model()->flags(g.model()->index(0, 0)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(g.model()->flags(g.model()->index(0, 1)) & Qt::ItemIsSelectable);
}

// Fitted columns show every text whole in its cell's font, a bold one and texts that lay out only whole (marks,
// characters beyond the first plane) too, at least at their own width; the others, and a hidden one, stay as set.
// A width the user drags is the column's own until the next fit.
TEST(FlexGrid, FittedColumnsShowTheirTextsWhole)
{
    const QStringList texts = {"XSCK-2026-1210-00001",
                               "WWWWWWWWWW",
                               QStringLiteral("编号甲乙丙丁戊己"),
                               QStringLiteral("Ae\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"),
                               QStringLiteral("\U00020000\U00020001\U00020002\U00020003\U00020004"),
                               "iiiiiiiiiiiiiiiiiiii"};
    for (int bold = 0; bold < 2; ++bold)
        for (const QString& text : texts) {
            Shown s(5, {{"1", "x", text, text, text}, {"2", "", "1", "1", "1"}});
            FlexGrid& g = s.grid;
            for (int c = 1; c < 5; ++c) g.setColWidth(c, 300);
            g.setColHidden(4, true);
            if (bold) g.setCell(FlexGrid::cellBold, 1, 0, true, 1, 4);
            g.fitTexts({1, 2, 4});
            QFont font = g.font();
            font.setBold(bold);
            const int room = g.columnWidth(2) - 6;
            EXPECT_EQ(QFontMetrics(font).elidedText(text, Qt::ElideRight, room), text) << bold << text.toStdString();
            // No wider than the characters laid out one by one (a face's kerning narrows a text a little).
            EXPECT_LT(room, QFontMetricsF(font).horizontalAdvance(text) * 1.05 + 2) << bold << text.toStdString();
            EXPECT_EQ(g.ColWidth(2), FlexGrid::pixelsToTwips(g.columnWidth(2)));
            EXPECT_EQ(g.ColWidth(1), 300);
            EXPECT_EQ(g.ColWidth(3), 300);
            EXPECT_TRUE(g.isColumnHidden(4));
            EXPECT_EQ(g.ColWidth(4), 0);
        }

    Shown s(3, {{"1", "XSCK-2026-1210-00001"}});
    FlexGrid& g = s.grid;
    g.setColWidth(1, 300);
    g.fitTexts({1});
    const int fitted = g.ColWidth(1);
    ASSERT_GT(fitted, 300);
    g.horizontalHeader()->resizeSection(1, 30);  // the user narrows it
    EXPECT_EQ(g.ColWidth(1), 450);
    g.fitTexts({1});
    EXPECT_EQ(g.ColWidth(1), fitted);
    g.setColWidth(1, fitted + 600);  // a wider width of its own stays
    g.fitTexts({1});
    EXPECT_EQ(g.ColWidth(1), fitted + 600);
    g.setColWidth(1, 300);
    g.fitTexts({});
    EXPECT_EQ(g.ColWidth(1), 300);
    EXPECT_EQ(g.columnWidth(1), 20);
}

TEST(FlexGrid, ParseNumber)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"1,234.50", true, 1234.5}, {" -4 ", true, -4},  {"1,234.", true, 1234},
                 {"+0.5", true, 0.5},        {"", false, 0},      {"word", false, 0},
                 {"12a", false, 0},          {"-", false, 0},     {".", false, 0},
                 {",12", false, 0},          {"1.2.3", false, 0}, {"1,000,000", true, 1e6}};
    for (const Case& c : cases) {
        double v = -99;
        EXPECT_EQ(FlexGrid::parseNumber(QString::fromUtf8(c.text), &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

TEST(FlexGrid, CaptionClickSortsNumbersAndTextsAndToggles)
{
    Shown s(3, {{"1", "1,234.50", "a"}, {"2", "", "b"}, {"3", "999", "c"}, {"4", "abc", "d"}, {"5", "-4", "e"}});
    FlexGrid& g = s.grid;
    g.setSortMode(FlexGrid::flexSortUseColSort);
    g.setCell(FlexGrid::cellBold, 3, 2, true);  // row of "999"
    g.Select(3, 1);
    QSignalSpy sorted(&g, &FlexGrid::AfterSort);

    const int x = g.horizontalHeader()->sectionViewportPosition(1) + 10;
    QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(s.column(1), (QStringList{"", "-4", "999", "1,234.50", "abc"}));
    ASSERT_EQ(sorted.count(), 1);
    EXPECT_EQ(sorted[0][0].toInt(), 1);
    EXPECT_EQ(sorted[0][1].toInt(), 1);
    // Cell settings and the current row travel with their rows.
    EXPECT_EQ(g.TextMatrix(3, 2), "c");
    EXPECT_TRUE(g.Cell(FlexGrid::cellBold, 3, 2).toBool());
    EXPECT_EQ(g.Row(), 3);

    QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(s.column(1), (QStringList{"abc", "1,234.50", "999", "-4", ""}));
    EXPECT_EQ(sorted[1][1].toInt(), 2);

    g.setSortMode(FlexGrid::flexSortNone);
    QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(sorted.count(), 2);
    EXPECT_EQ(g.TextMatrix(0, 1), "");  // the caption row never moves
}

TEST(FlexGrid, CurrentCellAndSelection)
{
    std::vector<QStringList> rows;
    for (int i = 1; i <= 200; ++i) rows.push_back({QString::number(i), "r" + QString::number(i)});
    Shown s(3, rows);
    FlexGrid& g = s.grid;
    QSignalSpy enter(&g, &FlexGrid::EnterCell);
    g.Select(5, 2);
    EXPECT_EQ(g.Row(), 5);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(g.Text(), "");
    g.setCol(1);
    EXPECT_EQ(g.Text(), "r5");
    g.setText("changed");
    EXPECT_EQ(g.TextMatrix(5, 1), "changed");
    // A list highlights the whole row; column 0 is never part of the selection.
    EXPECT_TRUE(g.selectionModel()->isSelected(g.model()->index(4, 2)));
    EXPECT_FALSE(g.selectionModel()->isSelected(g.model()->index(4, 0)));

    EXPECT_EQ(g.TopRow(), 1);
    g.ShowCell(150, 1);
    EXPECT_GT(g.TopRow(), 100);
    g.setRow(0);
    EXPECT_LT(g.Row(), 1);
}

TEST(FlexGrid, CellSettingsOverRanges)
{
    FlexGrid g;
    g.setCols(4);
    g.setRows(3);
    g.setCell(FlexGrid::cellBold, 2, 0, true, 2, 3);
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(g.Cell(FlexGrid::cellBold, 2, c).toBool()) << c;
    EXPECT_FALSE(g.Cell(FlexGrid::cellBold, 1, 1).toBool());
    EXPECT_TRUE(g.model()->index(1, 1).data(Qt::FontRole).value<QFont>().bold());

    g.setCell(FlexGrid::cellForeColor, 1, 1, 0x0000FF, 1, 3);  // an OLE colour number: red
    EXPECT_EQ(g.Cell(FlexGrid::cellForeColor, 1, 3).value<QColor>(), QColor(255, 0, 0));
    g.setCell(FlexGrid::cellBackColor, 1, 1, QColor(1, 2, 3));
    EXPECT_EQ(g.model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(1, 2, 3));

    g.setCell(FlexGrid::cellMark, 0, 2, "1");  // marks on captions stay hidden
    EXPECT_EQ(g.Cell(FlexGrid::cellMark, 0, 2).toString(), "1");
    EXPECT_EQ(g.TextMatrix(0, 2), "");
    EXPECT_FALSE(g.Cell(FlexGrid::cellMark, 0, 1).isValid());
}

// A row of totals keeps its mark (and level) through a sort and through column changes; removing its rows, or
// unmarking it, makes a row a line again.
// Rows rebuilt in one pass (a report's totals put between its lines): kept rows keep their texts, rows built from a
// fill included, and lose their settings; new rows come where they are listed; rows not listed go.
TEST(FlexGrid, RebuiltRowsKeepTheirTextsInTheNewOrder)
{
    FlexGrid g;
    g.setCols(3);
    FlexRowBuilder b;
    for (const char* t : {"a", "b", "c"}) {
        b.setCell(1, QString::fromLatin1(t));
        b.setCell(2, QStringLiteral("1.50"));
        b.endRow();
    }
    g.appendRows(b);
    g.setCell(FlexGrid::cellBold, 1, 0, true, 1, 2);
    g.setIsSubtotal(2, true);
    g.rebuildRows({3, -1, 1, -2}, {{"", "小计", "3.00"}, {"", "总计", "4.50"}});
    ASSERT_EQ(g.Rows(), 5);
    const char* expected[] = {"c", "小计", "a", "总计"};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(g.TextMatrix(r, 1), QString::fromUtf8(expected[r - 1])) << r;
        EXPECT_FALSE(g.Cell(FlexGrid::cellBold, r, 1).toBool()) << r;
        EXPECT_FALSE(g.IsSubtotal(r)) << r;
    }
    EXPECT_EQ(g.TextMatrix(1, 2), "1.50");
    EXPECT_EQ(g.TextMatrix(4, 2), "4.50");
    g.setRows(1);
    EXPECT_EQ(g.Rows(), 1);
}

// A fill's cells come as the engine's UTF-8 and become the texts a whole-text decoder makes: ASCII, a name after a
// code, a mark of byte order (dropped only at the start), a broken sequence, a date cut to its day. An empty row
// and a row too long for the store's blocks come through as well.
TEST(FlexGrid, FilledRowsDecodeTheirCellsAsWholeTexts)
{
    const QByteArray bom = "\xEF\xBB\xBF";
    const struct {
        QByteArray utf8;
        qsizetype max;
        QString text;
    } cases[] = {
        {"SP-001", -1, "SP-001"},
        {"SP-001 供应商1", -1, QString::fromUtf8("SP-001 供应商1")},
        {"供应商", -1, QString::fromUtf8("供应商")},
        {bom + "a", -1, "a"},
        {"a" + bom + "b", -1, "a" + QString(QChar(0xFEFF)) + "b"},
        {QByteArray("ab\xFF") + "c", -1, "ab" + QString(QChar::ReplacementCharacter) + "c"},
        {"2024-06-01 00:00:00", 10, "2024-06-01"},
        {"", -1, ""},
    };
    // Sequences a decoder of the whole text reads its own way: after a fullwidth bracket, a four-byte character,
    // a surrogate, an overlong form, a noncharacter, a character cut off at the end.
    const QByteArray odd[] = {"\xEF\xBC\x88z\xEF\xBC\x89",
                              "a\xF0\x9F\x98\x80z",
                              "a\xED\xA0\x80z",
                              "a\xE0\x80\x80z",
                              "a\xEF\xBF\xBFz",
                              "a\xC0\xAFz",
                              "az\xE4\xBD"};
    FlexGrid g;
    g.setCols(3);
    FlexRowBuilder b;
    for (const auto& c : cases) {
        b.setCellUtf8(1, c.utf8, c.max);
        b.setCell(2, QStringLiteral("x"));
        b.endRow();
    }
    for (const QByteArray& bytes : odd) {
        b.setCellUtf8(1, bytes);
        b.endRow();
    }
    b.endRow();  // no cell at all
    const QString longText(300000, QChar('L'));
    b.setCellUtf8(1, longText.toLatin1());
    b.endRow();
    g.appendRows(b);
    ASSERT_EQ(g.Rows(), int(std::size(cases) + std::size(odd)) + 3);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(g.TextMatrix(int(i) + 1, 1), cases[i].text) << i;
        EXPECT_EQ(g.TextMatrix(int(i) + 1, 2), "x") << i;
    }
    for (size_t i = 0; i < std::size(odd); ++i) {
        QStringDecoder whole(QStringDecoder::Utf8);
        EXPECT_EQ(g.TextMatrix(int(std::size(cases) + i) + 1, 1), QString(whole(odd[i]))) << i;
    }
    EXPECT_EQ(g.TextMatrix(g.Rows() - 2, 1), "");
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 1), longText);
    EXPECT_EQ(b.rows(), 0u);  // taken by the grid; the builder is ready for the next batch
}

TEST(FlexGrid, SubtotalRowsKeepTheirMark)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(1);
    g.AddItem("\t2\tb");
    g.AddItem("\t3\ttotal");
    g.AddItem("\t1\ta");
    g.setIsSubtotal(2, true);
    g.setIsSubtotal(1, true, 0);
    g.setIsSubtotal(0, true);  // the caption row holds no totals
    EXPECT_FALSE(g.IsSubtotal(0));
    g.Sort(1, true);
    const struct {
        const char* text;
        int level;
    } expected[] = {{"a", -1}, {"b", 0}, {"total", 1}};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(g.TextMatrix(r, 2), expected[r - 1].text);
        EXPECT_EQ(g.RowOutlineLevel(r), expected[r - 1].level) << r;
        EXPECT_EQ(g.IsSubtotal(r), expected[r - 1].level >= 0) << r;
    }
    g.setCols(2);
    EXPECT_TRUE(g.IsSubtotal(3));
    g.setIsSubtotal(3, false);
    EXPECT_FALSE(g.IsSubtotal(3));
    g.setRows(1);
    g.setRows(3);
    EXPECT_FALSE(g.IsSubtotal(2));
}

TEST(FlexGrid, ManyCellChangesMakeOneViewUpdate)
{
    FlexGrid g;
    g.setCols(10);
    g.setRows(1001);
    QSignalSpy changed(g.model(), &QAbstractItemModel::dataChanged);
    for (int r = 1; r < 1001; ++r)
        for (int c = 0; c < 10; ++c) g.setTextMatrix(r, c, "x");
    EXPECT_EQ(changed.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);

    g.setRedraw(false);
    g.setTextMatrix(1, 1, "y");
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);
    g.setRedraw(true);
    EXPECT_EQ(changed.count(), 2);
}

TEST(FlexGrid, EditingWithMouseAndKeyboard)
{
    Shown s(3, {{"1", "old", ""}, {"2", "b", ""}});
    FlexGrid& g = s.grid;
    QSignalSpy after(&g, &FlexGrid::AfterEdit);

    // Read-only grid: a double click opens nothing.
    s.dblClick(1, 1);
    EXPECT_FALSE(s.editor());

    g.setEditable(FlexGrid::flexEDKbdMouse);
    bool cancelNext = true;
    QString seenOld, seenNew;
    QObject::connect(&g, &FlexGrid::BeforeEdit, [&](int, int col, bool* cancel) { *cancel = cancelNext && col == 1; });
    s.dblClick(1, 1);
    EXPECT_FALSE(s.editor());  // refused by BeforeEdit

    cancelNext = false;
    s.dblClick(1, 1);
    auto* ed = s.editor();
    ASSERT_TRUE(ed);
    ed->selectAll();
    QTest::keyClicks(ed, "new");
    QObject::connect(&g, &FlexGrid::ValidateEdit, [&](int r, int c, bool*) {
        seenOld = g.TextMatrix(r, c);
        seenNew = g.EditText();
    });
    QTest::keyClick(ed, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor commits on Enter through a queued call
    EXPECT_EQ(g.TextMatrix(1, 1), "new");
    EXPECT_EQ(seenOld, "old");
    EXPECT_EQ(seenNew, "new");
    ASSERT_EQ(after.count(), 1);
    EXPECT_EQ(after[0][0].toInt(), 1);

    // A refusal in ValidateEdit keeps the old text and sends no AfterEdit.
    QObject::connect(&g, &FlexGrid::ValidateEdit, [&](int, int, bool* cancel) { *cancel = g.EditText() == "bad"; });
    g.Select(2, 1);
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_B);  // typing starts editing
    ed = s.editor();
    ASSERT_TRUE(ed);
    QTest::keyClicks(ed, "ad");
    QTest::keyClick(ed, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor commits on Enter through a queued call
    EXPECT_EQ(g.TextMatrix(2, 1), "b");
    EXPECT_EQ(after.count(), 1);

    // Keyboard-only editing: the mouse opens nothing.
    g.setEditable(FlexGrid::flexEDKbd);
    s.dblClick(2, 1);
    EXPECT_FALSE(s.editor());
    EXPECT_FALSE(g.model()->flags(g.model()->index(0, 0)) & Qt::ItemIsEditable);
}

TEST(FlexGrid, CheckBoxAndComboColumns)
{
    Shown s(4, {{"1", "左对齐", "-1"}, {"2", "", "0"}});
    FlexGrid& g = s.grid;
    g.setColDataType(2, FlexGrid::flexDTBoolean);
    g.setColComboList(1, "左对齐|居中对齐|右对齐");
    EXPECT_EQ(g.model()->index(0, 2).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(g.model()->index(0, 2).data(Qt::DisplayRole).isValid());

    s.click(1, 2);  // read-only: no toggle
    EXPECT_EQ(g.TextMatrix(1, 2), "-1");

    g.setEditable(FlexGrid::flexEDKbdMouse);
    QSignalSpy after(&g, &FlexGrid::AfterEdit);
    s.click(1, 2);
    EXPECT_EQ(g.TextMatrix(1, 2), "0");
    s.click(2, 2);
    EXPECT_EQ(g.TextMatrix(2, 2), "-1");
    EXPECT_EQ(after.count(), 2);
    g.Select(2, 2);
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Space);
    EXPECT_EQ(g.TextMatrix(2, 2), "0");

    g.Select(2, 1);
    g.EditCell();
    auto* combo = s.editor<QComboBox>();
    ASSERT_TRUE(combo);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->count(), 3);
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    EXPECT_EQ(g.TextMatrix(2, 1), "右对齐");
}

TEST(FlexGrid, KeyEventsCarryKeyCodesAndCanDropKeys)
{
    Shown s(2, {{"1"}, {"2"}, {"3"}});
    FlexGrid& g = s.grid;
    g.Select(2, 1);
    g.setFocus();
    QList<int> downs, presses, ups;
    bool dropUp = true;
    QObject::connect(&g, &FlexGrid::KeyDown, [&](int* code, int shift) {
        downs << *code << shift;
        if (*code == 38 && dropUp) *code = 0;
    });
    QObject::connect(&g, &FlexGrid::KeyPress, [&](int* ascii) { presses << *ascii; });
    QObject::connect(&g, &FlexGrid::KeyUp, [&](int* code, int) { ups << *code; });

    QTest::keyClick(&g, Qt::Key_Up);
    EXPECT_EQ(g.Row(), 2);  // dropped by the handler
    dropUp = false;
    QTest::keyClick(&g, Qt::Key_Up);
    EXPECT_EQ(g.Row(), 1);
    QTest::keyClick(&g, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&g, Qt::Key_Return);
    QTest::keyClick(&g, Qt::Key_A);
    EXPECT_EQ(downs, (QList<int>{38, 0, 38, 0, 16, 1, 40, 1, 13, 0, 65, 0}));
    EXPECT_EQ(presses, (QList<int>{13, 'a'}));
    EXPECT_EQ(ups, (QList<int>{38, 38, 40, 16, 13, 65}));
}

TEST(FlexGrid, MouseEvents)
{
    Shown s(3, {{"1", "a"}, {"2", "b"}});
    FlexGrid& g = s.grid;
    QSignalSpy click(&g, &FlexGrid::Click), dbl(&g, &FlexGrid::DblClick), up(&g, &FlexGrid::MouseUp);
    s.click(2, 1);
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(g.Row(), 2);
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, s.center(2, 1));
    EXPECT_EQ(dbl.count(), 1);
    EXPECT_EQ(click.count(), 1);  // the release ending the double click is no click
    QTest::mouseClick(g.viewport(), Qt::RightButton, {}, s.center(1, 1));
    ASSERT_GE(up.count(), 1);
    EXPECT_EQ(up.last()[0].toInt(), 2);
    EXPECT_EQ(click.count(), 1);
}

TEST(FlexGrid, MergedCellsShowNoLineBetweenEqualTexts)
{
    Shown s(3, {{"1", "同", "x"}, {"2", "同", "y"}, {"3", "别", "z"}});
    FlexGrid& g = s.grid;
    g.setMergeCol(1, true);
    const QRect r1 = g.visualRect(g.model()->index(0, 1));
    const QRect r2 = g.visualRect(g.model()->index(1, 1));
    const QPoint below1(r1.left() + 3, r1.bottom());  // left edge of the line under row 1, clear of any text
    const QPoint below2(r2.left() + 3, r2.bottom());
    const auto pixel = [&](QPoint p) {
        return g.viewport()->grab().toImage().pixelColor(p * g.viewport()->devicePixelRatioF());
    };
    const QColor line = pixel(below2);

    g.setMergeCells(FlexGrid::flexMergeNever);
    EXPECT_EQ(pixel(below1), line);
    g.setMergeCells(FlexGrid::flexMergeFree);
    EXPECT_NE(pixel(below1), line);
    EXPECT_EQ(pixel(below2), line);  // "同" and "别" stay apart
}

// A merged run is drawn as one cell: with a row of it selected the whole run in sight takes the highlight and shows
// its text, also where only the changed rows are painted again (a click, a scroll).
TEST(FlexGrid, MergedRunTakesTheHighlightWhole)
{
    std::vector<QStringList> rows;
    for (int i = 0; i < 30; ++i) rows.push_back({QString::number(i + 1), QStringLiteral("SP%1").arg(i / 5)});
    Shown s(3, rows);
    FlexGrid& g = s.grid;
    g.setMergeCol(1, true);
    g.setMergeCells(FlexGrid::flexMergeFree);
    const QColor highlight = g.palette().color(QPalette::Active, QPalette::Highlight);
    // What the window shows, painted piece by piece as the grid changed (not a fresh drawing of the whole grid).
    const auto shown = [&] {
        QCoreApplication::processEvents();
        return g.screen()->grabWindow(g.winId()).toImage();
    };
    // Rows whose merged cell is highlighted at its left edge, clear of the text; and whether a run's cells show
    // any text.
    const auto highlighted = [&](const QImage& img) {
        QList<int> out;
        for (int r = g.TopRow(); r < g.Rows(); ++r) {
            const QRect cell = g.visualRect(g.model()->index(r - 1, 1)).translated(g.viewport()->pos());
            if (cell.bottom() >= g.viewport()->height()) break;
            if (img.pixelColor(cell.left() + 1, cell.center().y()) == highlight) out << r;
        }
        return out;
    };
    const auto textIn = [&](const QImage& img, int first, int last) {
        const QRect run = g.visualRect(g.model()->index(first - 1, 1))
                              .united(g.visualRect(g.model()->index(last - 1, 1)))
                              .translated(g.viewport()->pos())
                              .adjusted(2, 1, -2, -1);
        const QColor back = img.pixelColor(run.topLeft());
        for (int y = run.top(); y <= run.bottom(); ++y)
            for (int x = run.left(); x <= run.right(); ++x)
                if (img.pixelColor(x, y) != back) return true;
        return false;
    };

    s.click(7, 2);  // the second row of the run 6 to 10, whose text lies in row 8
    QImage img = shown();
    EXPECT_EQ(highlighted(img), (QList<int>{6, 7, 8, 9, 10}));
    EXPECT_TRUE(textIn(img, 6, 10));
    s.click(2, 2);
    img = shown();
    EXPECT_EQ(highlighted(img), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(textIn(img, 6, 10));

    // Scrolled: the part of a run in sight shows its text; it is highlighted while the selected row is in sight.
    g.verticalScrollBar()->setValue(3);
    img = shown();
    ASSERT_EQ(g.TopRow(), 4);
    EXPECT_EQ(highlighted(img), QList<int>());
    EXPECT_TRUE(textIn(img, 4, 5));
    s.click(5, 2);
    img = shown();
    EXPECT_EQ(highlighted(img), (QList<int>{4, 5}));
    EXPECT_TRUE(textIn(img, 4, 5));
}

// A merged run too narrow for its text shows it cut with "…", as a single cell does, not cut mid-character.
TEST(FlexGrid, MergedRunCutsItsTextWithAnEllipsis)
{
    const QString number = QStringLiteral("CGRK20261217000123456789");
    Shown s(2, {{"1", number}, {"2", number}, {"3", "x"}});
    FlexGrid& g = s.grid;
    g.setMergeCol(1, true);
    g.setMergeCells(FlexGrid::flexMergeFree);
    g.setColumnWidth(1, 90);
    const auto run = [&] {
        QCoreApplication::processEvents();
        const QRect r = g.visualRect(g.model()->index(0, 1)).united(g.visualRect(g.model()->index(1, 1)));
        return g.viewport()->grab(r).toImage();
    };
    const QImage shown = run();
    const QRect box = g.visualRect(g.model()->index(0, 1)).adjusted(3, 0, -3, 0);
    const QString cut = g.fontMetrics().elidedText(number, Qt::ElideRight, box.width());
    ASSERT_TRUE(cut.endsWith(QChar(0x2026)));
    g.setTextMatrix(1, 1, cut);
    g.setTextMatrix(2, 1, cut);
    EXPECT_EQ(shown, run());
}

// A fill with redraw off leaves the whole control waiting, its scroll bar too; turned back on, the window shows the
// scroll bar as it stands, as a grid filled at once shows it.
TEST(FlexGrid, ScrollBarShowsTheFilledRowsOnceRedrawIsBack)
{
    std::vector<QStringList> rows;
    for (int i = 0; i < 2000; ++i) rows.push_back({QString::number(i + 1), QStringLiteral("SP%1").arg(i)});
    Shown atOnce(2, rows);
    Shown filled(2, std::vector<QStringList>(rows.begin(), rows.begin() + 100));  // its scroll bar already shown
    const auto bar = [](FlexGrid& g) {
        QCoreApplication::processEvents();
        const QImage window = g.screen()->grabWindow(g.winId()).toImage();
        QScrollBar* b = g.verticalScrollBar();
        return window.copy(QRect(b->mapTo(&g, QPoint(0, 0)), b->size()));
    };
    const QImage before = bar(filled.grid);
    filled.grid.setRedraw(false);
    for (int at = 100; at < 2000; at += 250) {  // in batches, events between them as during a report's fill
        filled.grid.appendRows(std::vector<QStringList>(rows.begin() + at, rows.begin() + std::min(2000, at + 250)));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(bar(filled.grid), before);
    filled.grid.setRedraw(true);
    EXPECT_EQ(filled.grid.Rows(), atOnce.grid.Rows());
    EXPECT_EQ(bar(filled.grid), bar(atOnce.grid));
    EXPECT_NE(bar(filled.grid), before);
}

// Row numbers written at once keep the other cells of filled rows and of rows written cell by cell, and cells
// written afterwards.
TEST(FlexGrid, NumberedRowsKeepTheirOtherCells)
{
    FlexGrid g;
    g.setCols(3);
    FlexRowBuilder b;
    for (int i = 0; i < 12; ++i) {
        b.setCell(1, QStringLiteral("商品%1").arg(i));
        if (i % 2) b.setCell(2, QStringLiteral("%1.50").arg(i));
        b.endRow();
    }
    g.appendRows(b);
    g.setRows(14);
    g.setTextMatrix(13, 2, QStringLiteral("9.00"));
    g.setTextMatrix(5, 0, QStringLiteral("x"));
    g.numberRows(0);
    for (int r = 1; r <= 12; ++r) {
        EXPECT_EQ(g.TextMatrix(r, 0), QString::number(r));
        EXPECT_EQ(g.TextMatrix(r, 1), QStringLiteral("商品%1").arg(r - 1));
        EXPECT_EQ(g.TextMatrix(r, 2), (r - 1) % 2 ? QStringLiteral("%1.50").arg(r - 1) : QString());
    }
    EXPECT_EQ(g.TextMatrix(13, 0), "13");
    EXPECT_EQ(g.TextMatrix(13, 2), "9.00");
    g.setTextMatrix(10, 1, QStringLiteral("改"));
    EXPECT_EQ(g.TextMatrix(10, 0), "10");
    EXPECT_EQ(g.TextMatrix(10, 1), QStringLiteral("改"));
    EXPECT_EQ(g.TextMatrix(0, 0), QString());
}

// A plain cell looks as the style's own item draws it: left and right, cut with "…", selected, bold and coloured.
TEST(FlexGrid, PlainCellsLookAsTheStyleDrawsThem)
{
    const std::vector<QStringList> rows = {{"1", "商品名称", "123.45"},
                                           {"2", "CGRK20261217000123456789", "7.00"},
                                           {"3", "日用百货", "0.00"}};
    Shown ours(3, rows), styles(3, rows);
    for (FlexGrid* g : {&ours.grid, &styles.grid}) {
        g->setColAlignment(2, FlexGrid::flexAlignRightCenter);
        g->setColumnWidth(1, 90);
        g->setCell(FlexGrid::cellBold, 3, 1, true, 3, 1);
        g->setCell(FlexGrid::cellForeColor, 3, 2, QColor(Qt::red), 3, 2);
        g->Select(2, 1);
        g->clearFocus();
    }
    styles.grid.setItemDelegate(new QStyledItemDelegate(&styles.grid));
    const auto cell = [](FlexGrid& g, int row, int col) {
        QCoreApplication::processEvents();
        // Inside the grid lines, which the grid draws itself.
        const QRect r = g.visualRect(g.model()->index(row - 1, col)).adjusted(0, 0, -1, -1);
        return g.viewport()->grab(r).toImage();
    };
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 2; ++col) EXPECT_EQ(cell(ours.grid, row, col), cell(styles.grid, row, col)) << row << col;
}
