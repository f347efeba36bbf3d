#pragma once
// The one place where the program's SQL meets the server's dialect. Statements are written once, in the
// subset the embedded engine and the server share; what still differs is rewritten here for the server:
// "?" markers, identity keys and column types, case-insensitive text and LIKE, date and Jet-style functions,
// SQLite's scalar max/min, group_concat and total, "IS ?", rowid, and the table definitions' conflict clauses.
#include <QString>
#include <QStringList>

namespace DbDialect {

struct Statement {
    QString sql;                // the server's text, "$n" markers
    int params = 0;             // markers the text uses
    QString insertInto;         // for an INSERT: its table (lower-case), so that the new row's key can be returned
    QStringList insertColumns;  // and the columns it names (lower-case)
    bool several = false;       // the text holds more than one statement
};

Statement toServer(const QString& sql);
// A script split into its statements (comments dropped), each still in the shared dialect.
QStringList splitScript(const QString& script);

// The functions the shared dialect relies on, made once in every new database on the server.
QString serverFunctions();

}  // namespace DbDialect
