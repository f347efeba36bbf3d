#pragma once
// The login's choice of the working database from the business date and the accounting years (CountInfo).
#include <QDate>
#include <QString>

namespace LoginRules {

struct DbChoice {
    bool accepted = false;
    QString dataName;       // file of the data folder
    bool setsYear = false;  // false: no accounting year (CountYear keeps its value)
    int countYear = 0;
    int dqndbz = 1;  // 1 the open year's database, 0 a closed year's archive
    QString failure;  // not accepted since a read of the years failed: its failure's words
};

inline const char* kBadDate = "该登录日期无效，无法登录！";

DbChoice chooseDatabase(const QDate& d);

// A file name that may be opened from the data folder: a plain name, no folder part.
bool isPlainFileName(const QString& name);

}  // namespace LoginRules
