#pragma once
// A text of the user's in a LIKE: a bound pattern, and a statement that names the pattern's escape, so that both
// engines read it alike (without one the server takes "\" for the escape, the files take none). Every LIKE over a
// text the user typed or picked goes through here.
#include <QString>

namespace SqlLike {

// "<expr> LIKE ? ESCAPE '\'", for one of the patterns below.
QString like(const QString& expr);

// Texts that begin with `text`, or that contain it, taken as it stands: its "%", "_" and "\" match only themselves
// (category keys, the type-ahead).
QString startsWith(const QString& text);
QString contains(const QString& text);

// A keyword of the search and pick dialogs as the user typed it: "%" and "_" keep their meaning as wildcards, "\" and
// every other character match only themselves. Nothing goes before or after it.
QString keyword(const QString& text);

}  // namespace SqlLike
