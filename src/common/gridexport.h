#pragma once
// Export of what a grid shows to a workbook the user names, with the offer to open it.
class FlexGrid;
class QWidget;

// Asks for a file name (".xlsx" added when none is typed), writes the grid with its caption row into a new
// workbook: every column when `allColumns`, else the shown ones side by side. Falls back to tab-separated
// text (".txt") when no workbook can be written; reports a failure; offers to open the file. True when a
// file was written.
bool Grid_ToExcel(QWidget* form, FlexGrid* grid, bool allColumns);
