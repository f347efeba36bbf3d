#pragma once
// Grid routines shared by every list, register, document, report and dialog: the standard look, the stored
// column layouts (table GridSet), row numbers, column sums, merge flags and filling rows by column key.
#include <QString>

class FlexGrid;
class Recordset;

// Column count, then row count (1: captions only), then the standard look.
void Grid_Init(FlexGrid* grid, int rows, int cols);
// Read-only cells, caption-click sorting (5), one fixed row and column, the pale green fixed cells.
void StandardLook(FlexGrid* grid);
// Applies the GridSet rows of a form and grid (names without regard to case), in the order of Cols. A bad
// row stops it with false and a message; the columns applied before keep their new settings.
bool GridSet_Load(const QString& formName, FlexGrid* grid, const QString& gridName, QString* error = nullptr);
// Writes 1, 2, 3 ... into column 0 of every data row.
void Grid_RowNo(FlexGrid* grid);
// Appends an empty data row that carries its number in column 0; returns the row.
int Grid_AddRow(FlexGrid* grid);
// Whether a column holds numbers (amounts, quantities, prices): they stand right in the grids or carry a format;
// codes and names, left or centred, and check boxes do not.
bool Grid_IsNumberColumn(const FlexGrid* grid, int col);
// Whether a column holds document numbers or codes (keys ending in "djh" or "bh"): lines of different documents, or
// different goods, would read alike cut, so that they are shown and printed whole. Names may be cut.
bool Grid_IsCodeColumn(const FlexGrid* grid, int col);
// After a fill: each shown column of document numbers or codes as wide as its widest text, or as its layout's
// width where that is wider; the layout's widths themselves are left as they are.
void Grid_ShowWhole(FlexGrid* grid);
// Grid_ShowWhole after every change of the grid's rows from now on, whatever writes them (a fill, a line added,
// changed or removed, a layout applied again): once the change's events are through, so that a fill of many rows
// is measured once.
void Grid_KeepWhole(FlexGrid* grid);
// Sum of the cells of a column that read as numbers (thousands separators allowed); others are skipped.
double Grid_ColSum(FlexGrid* grid, int col);
// Flags for merging every column whose caption equals the caption of the layout row with that key.
bool Grid_MergeCol(const QString& formName, FlexGrid* grid, const QString& gridName, const QString& colKey,
                   QString* error = nullptr);
// Writes the current record's fields into `row`, each into the column whose key is the field's name.
void Grid_FillRow(FlexGrid* grid, int row, const Recordset& rs);
// Appends one row per record from the current one to the end; returns the number of rows appended.
int Grid_FillFromRecordset(FlexGrid* grid, Recordset& rs);
