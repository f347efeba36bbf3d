#include "core/sqllike.h"

namespace SqlLike {
namespace {
QString escaped(const QString& text, bool wildcards)
{
    QString p = text;
    p.replace('\\', QLatin1String("\\\\"));
    if (!wildcards) p.replace('%', QLatin1String("\\%")).replace('_', QLatin1String("\\_"));
    return p;
}
}  // namespace

QString like(const QString& expr)
{
    return expr + QStringLiteral(" LIKE ? ESCAPE '\\'");
}

QString startsWith(const QString& text)
{
    return escaped(text, false) + '%';
}

QString contains(const QString& text)
{
    return '%' + startsWith(text);
}

QString keyword(const QString& text)
{
    return escaped(text, true);
}

}  // namespace SqlLike
