#include "core/dbdialect.h"

#include <QHash>

#include "core/dbinternal.h"
#include <vector>

namespace DbDialect {
namespace {

struct Tok {
    enum Kind { Space, Word, QIdent, Str, Num, Param, Op } k;
    QString t;
};

bool identStart(QChar c)
{
    return c.isLetter() || c == '_' || c.unicode() >= 0x80;
}
bool identPart(QChar c)
{
    return identStart(c) || c.isDigit() || c == '$';
}

// Comments become a space; everything else keeps its text.
std::vector<Tok> lex(const QString& s)
{
    std::vector<Tok> out;
    const int n = int(s.size());
    int i = 0;
    auto quoted = [&](QChar close) {
        int j = i + 1;
        while (j < n) {
            if (s[j] == close) {
                if (j + 1 < n && s[j + 1] == close) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            int j = i;
            while (j < n && s[j].isSpace()) ++j;
            out.push_back({Tok::Space, QStringLiteral(" ")});
            i = j;
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n') ++i;
            out.push_back({Tok::Space, QStringLiteral(" ")});
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const int end = s.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            out.push_back({Tok::Space, QStringLiteral(" ")});
        } else if (c == '$' && i + 1 < n && (s[i + 1] == '$' || identStart(s[i + 1]))) {
            // A server's dollar-quoted text ($$ ... $$, $f$ ... $f$), kept whole.
            const int close = s.indexOf('$', i + 1);
            const QString tag = close < 0 ? QString() : s.mid(i, close - i + 1);
            const int end = tag.isEmpty() ? -1 : s.indexOf(tag, close + 1);
            const int j = end < 0 ? n : end + int(tag.size());
            out.push_back({Tok::Str, s.mid(i, j - i)});
            i = j;
        } else if (c == '\'') {
            const int j = quoted('\'');
            out.push_back({Tok::Str, s.mid(i, j - i)});
            i = j;
        } else if (c == '"' || c == '`') {
            const int j = quoted(c);
            QString name = s.mid(i + 1, j - i - 2);
            name.replace(QString(c) + c, QString(c));
            out.push_back({Tok::QIdent, name});
            i = j;
        } else if (c.isDigit() || (c == '.' && i + 1 < n && s[i + 1].isDigit())) {
            int j = i;
            while (j < n && (s[j].isDigit() || s[j] == '.')) ++j;
            if (j < n && (s[j] == 'e' || s[j] == 'E')) {
                int k = j + 1;
                if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
                if (k < n && s[k].isDigit()) {
                    j = k;
                    while (j < n && s[j].isDigit()) ++j;
                }
            }
            out.push_back({Tok::Num, s.mid(i, j - i)});
            i = j;
        } else if (identStart(c)) {
            int j = i;
            while (j < n && identPart(s[j])) ++j;
            out.push_back({Tok::Word, s.mid(i, j - i)});
            i = j;
        } else if (c == '?') {
            int j = i + 1;
            while (j < n && s[j].isDigit()) ++j;
            out.push_back({Tok::Param, s.mid(i, j - i)});
            i = j;
        } else {
            static const QStringList two = {"||", "<>", "!=", "<=", ">=", "==", "::", "<<", ">>"};
            const QString pair = s.mid(i, 2);
            if (two.contains(pair)) {
                out.push_back({Tok::Op, pair});
                i += 2;
            } else {
                out.push_back({Tok::Op, QString(c)});
                ++i;
            }
        }
    }
    return out;
}

class Writer {
public:
    explicit Writer(const std::vector<Tok>& t) : T(t) {}

    Statement run()
    {
        Statement st;
        const int n = int(T.size());
        int end = n;
        for (int i = 0; i < n; ++i)
            if (T[size_t(i)].k == Tok::Op && T[size_t(i)].t == QLatin1String(";")) {
                end = i;
                for (int j = i + 1; j < n; ++j)
                    if (T[size_t(j)].k != Tok::Space && T[size_t(j)].t != QLatin1String(";")) st.several = true;
                break;
            }
        findInsert(end, &st);
        QString sql = render(0, end).trimmed();
        if (m_onConflictNothing) sql += QStringLiteral(" ON CONFLICT DO NOTHING");
        st.sql = sql;
        st.params = m_maxParam;
        return st;
    }

private:
    const std::vector<Tok>& T;
    int m_param = 0;
    int m_maxParam = 0;
    bool m_onConflictNothing = false;

    bool sig(int i) const { return i >= 0 && i < int(T.size()) && T[size_t(i)].k != Tok::Space; }
    int nextSig(int i, int e) const
    {
        ++i;
        while (i < e && T[size_t(i)].k == Tok::Space) ++i;
        return i;
    }
    int prevSig(int i) const
    {
        --i;
        while (i >= 0 && T[size_t(i)].k == Tok::Space) --i;
        return i;
    }
    bool word(int i, const char* w) const
    {
        return i >= 0 && i < int(T.size()) && T[size_t(i)].k == Tok::Word &&
               T[size_t(i)].t.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool op(int i, const char* o) const
    {
        return i >= 0 && i < int(T.size()) && T[size_t(i)].k == Tok::Op && T[size_t(i)].t == QLatin1String(o);
    }
    int closing(int open, int e) const
    {
        int depth = 0;
        for (int i = open; i < e; ++i) {
            if (op(i, "(")) ++depth;
            if (op(i, ")") && --depth == 0) return i;
        }
        return e;
    }
    // The arguments between `open` and its closing parenthesis, split at the commas of that level.
    std::vector<std::pair<int, int>> args(int open, int close) const
    {
        std::vector<std::pair<int, int>> out;
        int depth = 0, from = open + 1;
        for (int i = open + 1; i < close; ++i) {
            if (op(i, "(")) ++depth;
            if (op(i, ")")) --depth;
            if (depth == 0 && op(i, ",")) {
                out.push_back({from, i});
                from = i + 1;
            }
        }
        if (nextSig(open, close) < close) out.push_back({from, close});
        return out;
    }

    static QString name(const Tok& t) { return t.t.toLower(); }

    // The one significant token of an argument, or -1.
    int single(const std::pair<int, int>& arg) const
    {
        const int i = nextSig(arg.first - 1, arg.second);
        return i < arg.second && nextSig(i, arg.second) >= arg.second ? i : -1;
    }
    // An argument that is a whole number written in digits.
    bool plainCount(const std::pair<int, int>& arg) const
    {
        const int i = single(arg);
        if (i < 0 || T[size_t(i)].k != Tok::Num) return false;
        for (QChar ch : T[size_t(i)].t)
            if (!ch.isDigit()) return false;
        return true;
    }
    // A position that is never negative: a whole number in digits, or where instr found its text (0 for none).
    bool startsAtNoNegative(const std::pair<int, int>& arg) const
    {
        if (plainCount(arg)) return true;
        const int i = nextSig(arg.first - 1, arg.second);
        const int open = nextSig(i, arg.second);
        return word(i, "instr") && op(open, "(") && nextSig(closing(open, arg.second), arg.second) >= arg.second;
    }

    void findInsert(int e, Statement* st)
    {
        int i = nextSig(-1, e);
        if (!word(i, "INSERT")) return;
        i = nextSig(i, e);
        if (word(i, "OR")) i = nextSig(nextSig(i, e), e);
        if (!word(i, "INTO")) return;
        i = nextSig(i, e);
        if (i >= e || (T[size_t(i)].k != Tok::Word && T[size_t(i)].k != Tok::QIdent)) return;
        st->insertInto = name(T[size_t(i)]);
        i = nextSig(i, e);
        if (op(i, "(")) {
            const int close = closing(i, e);
            for (int j = i + 1; j < close; ++j)
                if (T[size_t(j)].k == Tok::Word || T[size_t(j)].k == Tok::QIdent)
                    st->insertColumns << name(T[size_t(j)]);
        }
    }

    QString render(int b, int e)
    {
        QString out;
        for (int i = b; i < e; ++i) {
            const Tok& t = T[size_t(i)];
            switch (t.k) {
                case Tok::Space:
                case Tok::Str:
                case Tok::Num:
                    out += t.t;
                    break;
                case Tok::QIdent: {
                    QString q = t.t.toLower();
                    out += '"' + q.replace('"', QLatin1String("\"\"")) + '"';
                    break;
                }
                case Tok::Param: {
                    const int no = t.t.size() > 1 ? t.t.mid(1).toInt() : ++m_param;
                    if (t.t.size() > 1) m_param = qMax(m_param, no);
                    m_maxParam = qMax(m_maxParam, no);
                    out += '$' + QString::number(no);
                    break;
                }
                case Tok::Op:
                    out += t.t == QLatin1String("==") ? QStringLiteral("=") : t.t;
                    break;
                case Tok::Word:
                    i = emitWord(i, e, &out);
                    break;
            }
        }
        return out;
    }

    // Emits the word at i (and whatever it takes with it); gives the last token index used.
    int emitWord(int i, int e, QString* out)
    {
        const QString w = T[size_t(i)].t.toUpper();
        const int nx = nextSig(i, e);
        if (op(nx, "(") && !word(prevSig(i), "INTO") && !word(prevSig(i), "TABLE") && !word(prevSig(i), "ON"))
            if (int used = emitCall(i, nx, e, out); used >= 0) return used;
        if (w == QLatin1String("INTEGER")) {
            int k = nx;
            if (word(k, "PRIMARY") && word(nextSig(k, e), "KEY")) {
                k = nextSig(nextSig(k, e), e);
                if (word(k, "AUTOINCREMENT")) k = nextSig(k, e);
                *out += QStringLiteral("bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
                return k - 1;
            }
            *out += QStringLiteral("bigint");
            return i;
        }
        if (w == QLatin1String("REAL")) {
            *out += QStringLiteral("double precision");
            return i;
        }
        if (w == QLatin1String("BLOB")) {
            *out += QStringLiteral("bytea");
            return i;
        }
        if (w == QLatin1String("TEXT") && word(nx, "COLLATE") && word(nextSig(nx, e), "NOCASE")) {
            *out += QStringLiteral("citext");
            return nextSig(nx, e);
        }
        if (w == QLatin1String("COLLATE") && word(nx, "NOCASE")) {
            *out += QStringLiteral("::citext");
            return nx;
        }
        if (w == QLatin1String("COLLATE") && word(nx, "BINARY")) {
            *out += QStringLiteral("COLLATE \"C\"");
            return nx;
        }
        if (w == QLatin1String("LIKE")) {
            *out += QStringLiteral("ILIKE");
            return i;
        }
        if (w == QLatin1String("ROWID") || w == QLatin1String("_ROWID_")) {
            *out += QStringLiteral("ctid");
            return i;
        }
        if (w == QLatin1String("AUTOINCREMENT")) return i;
        if (w == QLatin1String("BEGIN") && (word(nx, "IMMEDIATE") || word(nx, "EXCLUSIVE") || word(nx, "DEFERRED"))) {
            *out += QStringLiteral("BEGIN");
            return nx;
        }
        if (w == QLatin1String("ON") && word(nx, "CONFLICT")) {
            const int what = nextSig(nx, e);
            for (const char* r : {"ROLLBACK", "ABORT", "FAIL", "IGNORE", "REPLACE"})
                if (word(what, r)) return what;  // a table definition's conflict clause: the server's is ABORT
        }
        if (w == QLatin1String("INSERT") && word(nx, "OR") && word(nextSig(nx, e), "IGNORE")) {
            m_onConflictNothing = true;
            *out += QStringLiteral("INSERT");
            return nextSig(nx, e);
        }
        if (w == QLatin1String("IS")) {
            int k = nx;
            const bool negated = word(k, "NOT");
            if (negated) k = nextSig(k, e);
            if (!(word(k, "NULL") || word(k, "TRUE") || word(k, "FALSE") || word(k, "DISTINCT") ||
                  word(k, "UNKNOWN"))) {
                *out += negated ? QStringLiteral("IS DISTINCT FROM") : QStringLiteral("IS NOT DISTINCT FROM");
                return negated ? nx : i;
            }
        }
        *out += T[size_t(i)].t;
        return i;
    }

    // A function call at i whose "(" is at `open`; -1 when it needs nothing special.
    int emitCall(int i, int open, int e, QString* out)
    {
        static const QHash<QString, QString> renamed = {
            {"instr", "strpos"},  {"ifnull", "coalesce"}, {"substr", "jxc_substr"},
            {"date", "jxc_date"}, {"round", "jxc_round"}, {"format", "jxc_format"},
        };
        const QString f = T[size_t(i)].t.toLower();
        const int close = closing(open, e);
        const auto a = args(open, close);
        auto arg = [&](size_t k) { return render(a[k].first, a[k].second).trimmed(); };
        if ((f == QLatin1String("max") || f == QLatin1String("min")) && a.size() >= 2) {
            QStringList parts;
            for (size_t k = 0; k < a.size(); ++k) parts << arg(k);
            *out += (f == QLatin1String("max") ? QStringLiteral("greatest(") : QStringLiteral("least(")) +
                    parts.join(QStringLiteral(", ")) + ')';
            return close;
        }
        if (f == QLatin1String("group_concat") && !a.empty()) {
            QString x = arg(0);
            QString distinct;
            if (x.startsWith(QLatin1String("DISTINCT "), Qt::CaseInsensitive)) {
                distinct = QStringLiteral("DISTINCT ");
                x = x.mid(9).trimmed();
            }
            const QString sep = a.size() > 1 ? arg(1) : QStringLiteral("','");
            *out += "string_agg(" + distinct + "CAST(" + x + " AS text), " + sep + ')';
            return close;
        }
        // The server's own round of a double is rint, native and cheap (its round to a number of places goes
        // through numeric).
        if (f == QLatin1String("jxc_rint") && a.size() == 1) {
            *out += "round(CAST(" + arg(0) + " AS double precision))";
            return close;
        }
        // The exact sum of amounts (DbInternal's jxc_amountsum on the files) in the same operations; the figure is
        // written once and used three times, its parameters numbered once.
        if (f == QLatin1String("jxc_amountsum") && a.size() == 1) {
            const QString x = "CAST(" + arg(0) + " AS double precision)", whole = "round(" + x + ")";
            const QString scale = QString::number(DbInternal::kAmountSumScale, 'f', 1);
            *out += "(sum(" + whole + ") + sum(round((" + x + " - " + whole + ") * " + scale + ")) / " + scale + ")";
            return close;
        }
        if (f == QLatin1String("total") && a.size() == 1) {
            *out += "coalesce(sum(" + arg(0) + "), 0)";
            return close;
        }
        // Where the start cannot be negative and the length is not, the server's substr means what SQLite's does
        // and is far cheaper to plan than the stand-in: the document number's day indexes are made over it.
        if (f == QLatin1String("substr") && (a.size() == 2 || a.size() == 3) && startsAtNoNegative(a[1]) &&
            (a.size() == 2 || plainCount(a[2])))
            return -1;
        auto it = renamed.constFind(f);
        if (it == renamed.cend()) return -1;
        *out += *it;
        return open - 1;
    }
};

}  // namespace

Statement toServer(const QString& sql)
{
    const std::vector<Tok> toks = lex(sql);
    return Writer(toks).run();
}

QStringList splitScript(const QString& script)
{
    QStringList out;
    QString cur;
    for (const Tok& t : lex(script)) {
        if (t.k == Tok::Op && t.t == QLatin1String(";")) {
            if (!cur.trimmed().isEmpty()) out << cur.trimmed();
            cur.clear();
            continue;
        }
        if (t.k == Tok::QIdent) {
            QString q = t.t;
            cur += '"' + q.replace('"', QLatin1String("\"\"")) + '"';
        } else {
            cur += t.t;
        }
    }
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}

QString serverFunctions()
{
    return QStringLiteral(R"SQL(
CREATE EXTENSION IF NOT EXISTS citext;
CREATE OR REPLACE FUNCTION iif(boolean, anycompatible, anycompatible) RETURNS anycompatible
  LANGUAGE sql IMMUTABLE AS 'SELECT CASE WHEN $1 THEN $2 ELSE $3 END';
CREATE OR REPLACE FUNCTION iif(double precision, anycompatible, anycompatible) RETURNS anycompatible
  LANGUAGE sql IMMUTABLE AS 'SELECT CASE WHEN $1 <> 0 THEN $2 ELSE $3 END';
CREATE OR REPLACE FUNCTION len(text) RETURNS bigint LANGUAGE sql IMMUTABLE AS 'SELECT length($1)::bigint';
CREATE OR REPLACE FUNCTION len(anynonarray) RETURNS bigint
  LANGUAGE sql IMMUTABLE AS 'SELECT length($1::text)::bigint';
CREATE OR REPLACE FUNCTION mid(text, bigint) RETURNS text
  LANGUAGE sql IMMUTABLE AS 'SELECT substr($1, greatest($2, 1)::int)';
CREATE OR REPLACE FUNCTION mid(text, bigint, bigint) RETURNS text
  LANGUAGE sql IMMUTABLE AS 'SELECT substr($1, greatest($2, 1)::int, greatest($3, 0)::int)';
CREATE OR REPLACE FUNCTION ucase(text) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT upper($1)';
CREATE OR REPLACE FUNCTION lcase(text) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT lower($1)';
CREATE OR REPLACE FUNCTION nz(anycompatible, anycompatible) RETURNS anycompatible
  LANGUAGE sql IMMUTABLE AS 'SELECT coalesce($1, $2)';
CREATE OR REPLACE FUNCTION nz(double precision) RETURNS double precision
  LANGUAGE sql IMMUTABLE AS 'SELECT coalesce($1, 0)';
CREATE OR REPLACE FUNCTION nz(text) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT coalesce($1, ''0'')';
-- SQLite's substr: a start of 0 stands before the first character, a negative one counts from the end.
CREATE OR REPLACE FUNCTION jxc_substr(s text, y bigint) RETURNS text LANGUAGE sql IMMUTABLE AS
  'SELECT CASE WHEN y > 0 THEN substr(s, least(y, 2147483647)::int) WHEN y = 0 THEN s
               ELSE substr(s, greatest(length(s) + y + 1, 1)::int) END';
-- One expression (b, the characters before the start, written out each time), so that the server inlines it: an
-- index over it is not kept through a function call per row.
CREATE OR REPLACE FUNCTION jxc_substr(s text, y bigint, z bigint) RETURNS text LANGUAGE sql IMMUTABLE AS
  'SELECT substr(s, (greatest(CASE WHEN y > 0 THEN y - 1 WHEN y = 0 THEN -1 ELSE length(s) + y END, 0) + 1)::int,
     greatest(least(CASE WHEN y > 0 THEN y - 1 WHEN y = 0 THEN -1 ELSE length(s) + y END + greatest(z, 0), length(s))
       - greatest(CASE WHEN y > 0 THEN y - 1 WHEN y = 0 THEN -1 ELSE length(s) + y END, 0), 0)::int)';
CREATE OR REPLACE FUNCTION jxc_date(text) RETURNS text LANGUAGE sql IMMUTABLE AS
  'SELECT CASE WHEN $1 ~ ''^[0-9]{4}-[0-9]{2}-[0-9]{2}'' THEN substr($1, 1, 10) END';
-- Half-way values away from zero, on the double's shortest decimal text.
CREATE OR REPLACE FUNCTION jxc_round(double precision) RETURNS double precision
  LANGUAGE sql IMMUTABLE AS 'SELECT round($1::numeric)::double precision';
CREATE OR REPLACE FUNCTION jxc_round(double precision, bigint) RETURNS double precision
  LANGUAGE sql IMMUTABLE AS 'SELECT round($1::numeric, greatest($2, 0)::int)::double precision';
-- A number in a display pattern of "#", "0", "," and "." ("#,##0.00"); text around the digits stays.
CREATE OR REPLACE FUNCTION jxc_format(v double precision, pattern text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $f$
DECLARE
  first int := 0; last int := 0; k int; body text; dot int; intpat text; fracpat text; fixed int; decs int;
  r numeric; ip text; fp text; neg boolean; s text; minint int;
BEGIN
  IF v IS NULL OR pattern IS NULL THEN RETURN NULL; END IF;
  FOR k IN 1..length(pattern) LOOP
    IF substr(pattern, k, 1) IN ('#', '0', '.', ',') THEN
      IF first = 0 THEN first := k; END IF;
      last := k;
    END IF;
  END LOOP;
  IF first = 0 THEN RETURN pattern; END IF;
  body := substr(pattern, first, last - first + 1);
  dot := strpos(body, '.');
  intpat := CASE WHEN dot = 0 THEN body ELSE substr(body, 1, dot - 1) END;
  fracpat := CASE WHEN dot = 0 THEN '' ELSE substr(body, dot + 1) END;
  fixed := length(fracpat) - length(replace(fracpat, '0', ''));
  decs := least(fixed + length(fracpat) - length(replace(fracpat, '#', '')), 15);
  r := round(abs(v)::text::numeric, decs);
  neg := v < 0 AND r <> 0;
  s := r::text;
  ip := split_part(s, '.', 1);
  fp := CASE WHEN decs > 0 THEN split_part(s, '.', 2) ELSE '' END;
  WHILE length(fp) > fixed AND right(fp, 1) = '0' LOOP fp := left(fp, -1); END LOOP;
  minint := length(intpat) - length(replace(intpat, '0', ''));
  IF ip = '0' AND minint = 0 THEN ip := ''; END IF;
  IF length(ip) < minint THEN ip := lpad(ip, minint, '0'); END IF;
  IF strpos(intpat, ',') > 0 THEN ip := regexp_replace(ip, '(\d)(?=(\d{3})+$)', '\1,', 'g'); END IF;
  s := CASE WHEN neg THEN '-' ELSE '' END || ip;
  IF dot > 0 THEN s := s || '.' || fp; END IF;
  RETURN substr(pattern, 1, first - 1) || s || substr(pattern, last + 1);
END $f$;
CREATE OR REPLACE FUNCTION jxc_format(v text, pattern text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $f$
BEGIN
  IF v ~ '^\s*[-+]?([0-9][0-9,]*\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?\s*$' THEN
    RETURN jxc_format(replace(v, ',', '')::double precision, pattern);
  END IF;
  RETURN v;
END $f$;
)SQL");
}

}  // namespace DbDialect
