#pragma once
#include <QString>

class QComboBox;

// Refills a drop-down with the distinct non-empty values of one column. Column and table are checked
// against the database before they enter the statement. False when the query failed, which is said (WindowReads).
bool Combo_Fill(QComboBox* combo, const QString& column, const QString& table);
