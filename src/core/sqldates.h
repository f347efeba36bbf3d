#pragma once
// Dates bound into statements: as ISO text, which both engines compare in date order.
#include <QDate>
#include <QString>

namespace SqlDates {
inline QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// The exclusive end of a period whose last day is `d`: a text after every date and date-time of that day
// ("YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS") and before the next day. That is the next day's date; 9999-12-31, the
// last day a date box allows, has none in ISO text and ends at its own "24:00:00".
inline QString dayAfter(const QDate& d)
{
    const QDate next = d.addDays(1);
    return next.year() <= 9999 ? iso(next) : iso(d) + QStringLiteral(" 24:00:00");
}
}  // namespace SqlDates
