#pragma once
// One print layout row of a form (table reportset) held in memory, and the loading of a form's rows.
#include <QHash>
#include <QString>
#include <array>

struct printsettings {
    QString obj;
    QString obj_Name;
    bool Visible = false;
    short Left = 0;
    short Top = 0;
    short Height = 0;
    short Width = 0;
    short Font_Size = 0;
    QString Font_Name;
    bool Font_Bold = false;
    bool Font_WordWrap = false;
    short VerticalAlignment = 0;
    short Alignment = 0;
    short x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    short Lineweight = 0;
    short LineStyle = 0;
};

// The nineteen slots of a form's layout, in the order the rows were read; unused slots stay empty.
using PrintLayout = std::array<printsettings, 19>;

// A print's own texts, by object: laid over its form's rows each time its report reads them, so that its printout
// shows them whatever another print of the form has written into the rows since.
using PrintTexts = QHash<QString, QString>;

enum class LayoutLoad { Loaded, NoRows, Failed };
// Reads the rows of `formName`, the texts of `own` over theirs. NoRows when the form has none; Failed (quietly) on a
// Null, a value that does not fit its field, a failed query or a twentieth row.
LayoutLoad PrintLayout_Load(const QString& formName, PrintLayout& rows, const PrintTexts& own = {});

// 16-bit and 32-bit arithmetic of the layout: false when the value leaves the range.
bool fitsInt16(long long v);
bool fitsInt32(long long v);
