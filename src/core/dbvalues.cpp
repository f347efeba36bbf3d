#include <sqlcipher/sqlite3.h>

#include <cmath>

#include <QDate>
#include <QDateTime>

#include "core/dbengine.h"
#include "core/dbinternal.h"
#include "core/numfmt.h"

namespace DbInternal {
namespace {

QString argText(sqlite3_value* v)
{
    const unsigned char* t = sqlite3_value_text(v);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

void fnIif(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const bool cond = sqlite3_value_type(argv[0]) != SQLITE_NULL && sqlite3_value_double(argv[0]) != 0.0;
    sqlite3_result_value(ctx, cond ? argv[1] : argv[2]);
}
void fnLen(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, int(argText(argv[0]).size()));
}
void fnLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).left(qMax(0, sqlite3_value_int(argv[1]))));
}
void fnRight(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).right(qMax(0, sqlite3_value_int(argv[1]))));
}
void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString s = argText(argv[0]);
    const int start = qMax(1, sqlite3_value_int(argv[1])) - 1;
    resultText(ctx, argc > 2 ? s.mid(start, qMax(0, sqlite3_value_int(argv[2]))) : s.mid(start));
}
void fnUcase(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toUpper());
}
void fnLcase(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toLower());
}
void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) return sqlite3_result_value(ctx, argv[0]);
    if (argc > 1) return sqlite3_result_value(ctx, argv[1]);
    sqlite3_result_int(ctx, 0);
}

// format(number, pattern): a number shown in a display pattern ("#,##0.00"); text that is no number stays.
void fnFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    bool ok = sqlite3_value_type(argv[0]) == SQLITE_INTEGER || sqlite3_value_type(argv[0]) == SQLITE_FLOAT;
    const double v = ok ? sqlite3_value_double(argv[0]) : ReadNum(argText(argv[0]), &ok);
    if (!ok) return sqlite3_result_value(ctx, argv[0]);
    resultText(ctx, FormatPattern(v, argText(argv[1])));
}

// jxc_rint(x): x to the nearest whole number, half-way values to the even one, as the server's round of a double
// (rint): the same operations on both engines give the same bits.
void fnRint(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, std::rint(sqlite3_value_double(argv[0])));
}

// jxc_amountsum(x): the sum of the figures x exactly to ten decimals, the same number in any order of the rows: each
// figure's whole part and its rest in units of 10^-10, both whole numbers that doubles add without loss. The server
// reckons it in the same operations as an expression of its own (DbDialect::toServer).
struct AmountSum {
    double whole, rest;
    bool any;
};

void amountSumStep(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return;
    auto* s = static_cast<AmountSum*>(sqlite3_aggregate_context(ctx, sizeof(AmountSum)));
    if (!s) return sqlite3_result_error_nomem(ctx);
    const double x = sqlite3_value_double(argv[0]), whole = std::rint(x);
    s->whole += whole;
    s->rest += std::rint((x - whole) * kAmountSumScale);
    s->any = true;
}

void amountSumFinal(sqlite3_context* ctx)
{
    const auto* s = static_cast<AmountSum*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->any) return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, s->whole + s->rest / kAmountSumScale);
}

}  // namespace

void registerFunctions(sqlite3* db)
{
    const int f = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "iif", 3, f, nullptr, fnIif, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "len", 1, f, nullptr, fnLen, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "left", 2, f, nullptr, fnLeft, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "right", 2, f, nullptr, fnRight, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "mid", 2, f, nullptr, fnMid, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "mid", 3, f, nullptr, fnMid, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ucase", 1, f, nullptr, fnUcase, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "lcase", 1, f, nullptr, fnLcase, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "nz", 1, f, nullptr, fnNz, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "nz", 2, f, nullptr, fnNz, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "format", 2, f, nullptr, fnFormat, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jxc_rint", 1, f, nullptr, fnRint, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jxc_amountsum", 1, f, nullptr, nullptr, amountSumStep, amountSumFinal, nullptr);
}

int bindValue(sqlite3_stmt* st, int i, const QVariant& v)
{
    using DbEngine::ValueKind;
    switch (DbEngine::kindOf(v)) {
        case ValueKind::Null:
            return sqlite3_bind_null(st, i);
        case ValueKind::Bool:
            return sqlite3_bind_int(st, i, v.toBool() ? 1 : 0);
        case ValueKind::Whole:
            return sqlite3_bind_int64(st, i, v.toLongLong());
        case ValueKind::Real:
            return sqlite3_bind_double(st, i, v.toDouble());
        case ValueKind::Date: {
            const QByteArray t = v.toDate().toString("yyyy-MM-dd").toUtf8();
            return sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        case ValueKind::DateTime: {
            const QByteArray t = v.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toUtf8();
            return sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        case ValueKind::Bytes: {
            const QByteArray b = v.toByteArray();
            return sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
        case ValueKind::Text:
            break;
    }
    const QByteArray t = DbEngine::boundText(v).toUtf8();
    return sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
}

QVariant columnValue(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st, i));
        case SQLITE_TEXT:
            return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                              sqlite3_column_bytes(st, i)));
        case SQLITE_BLOB:
            return QVariant(
                QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
        default:
            return QVariant();
    }
}

// Jet compared texts without regard to case; numbers by value.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    const bool an = a.typeId() == QMetaType::LongLong || a.typeId() == QMetaType::Double;
    if (an) {
        bool ok = false;
        const double d = b.toString().trimmed().toDouble(&ok);
        return ok && d == a.toDouble();
    }
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

}  // namespace DbInternal
