#include "core/numfmt.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/context.h"

namespace {

const int kMaxDecimals = 15;

int clampDecimals(int d)
{
    return d < 0 ? 0 : (d > kMaxDecimals ? kMaxDecimals : d);
}

// |v| rounded to `decimals`, as the digits of |v| * 10^decimals without a point; `negative` when v < 0 and the
// result is not zero.
std::string scaledDigits(double v, int decimals, bool* negative)
{
    *negative = false;
    if (!std::isfinite(v) || v == 0) return "0";
    char buf[64];
    // Shortest text that reads back as v: "d.ddde+XX".
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    const std::string sci(buf, res.ptr);
    const size_t e = sci.find('e');
    std::string digits = sci.substr(0, 1) + (e > 2 ? sci.substr(2, e - 2) : std::string());
    const int point = std::stoi(sci.substr(e + 1)) + 1;  // digits[0 .. point) is the integer part
    const int cut = point + decimals;                    // digits kept
    std::string kept;
    bool up = false;
    if (cut <= 0) {
        up = cut == 0 && digits[0] >= '5';
    } else if (cut >= int(digits.size())) {
        kept = digits + std::string(size_t(cut) - digits.size(), '0');
    } else {
        kept = digits.substr(0, size_t(cut));
        up = digits[size_t(cut)] >= '5';
    }
    if (up) {
        int i = int(kept.size()) - 1;
        for (; i >= 0 && kept[size_t(i)] == '9'; --i) kept[size_t(i)] = '0';
        if (i >= 0)
            ++kept[size_t(i)];
        else
            kept.insert(kept.begin(), '1');
    }
    const size_t nz = kept.find_first_not_of('0');
    if (nz == std::string::npos) return "0";
    *negative = v < 0;
    return kept.substr(nz);
}

// Integer and fraction texts of the rounded value.
void split(double v, int decimals, bool* negative, std::string* intPart, std::string* frac)
{
    std::string n = scaledDigits(v, decimals, negative);
    if (int(n.size()) <= decimals) n.insert(0, size_t(decimals + 1) - n.size(), '0');
    *intPart = n.substr(0, n.size() - size_t(decimals));
    *frac = n.substr(n.size() - size_t(decimals));
}

std::string grouped(const std::string& digits)
{
    std::string out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[size_t(i)];
    }
    return out;
}

}  // namespace

QString NumPattern(int decimals)
{
    return QStringLiteral("#,##0.") + QString(clampDecimals(decimals), '0');
}
QString Pattern_Je()
{
    return NumPattern(lc::jews);
}
QString Pattern_Sl()
{
    return NumPattern(lc::xsws);
}

QString DecimalText(double v, int decimals)
{
    decimals = clampDecimals(decimals);
    bool neg;
    std::string i, f;
    split(v, decimals, &neg, &i, &f);
    std::string s = (neg ? "-" : "") + i;
    if (decimals > 0) s += '.' + f;
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

QString FormatNum(double v, int decimals)
{
    decimals = clampDecimals(decimals);
    bool neg;
    std::string i, f;
    split(v, decimals, &neg, &i, &f);
    const std::string s = (neg ? "-" : "") + grouped(i) + '.' + f;
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

QString Fmt_Je(double v)
{
    return FormatNum(v, lc::jews);
}
QString Fmt_Sl(double v)
{
    return FormatNum(v, lc::xsws);
}

QString FormatPattern(double v, const QString& pattern)
{
    static const QString digitChars = QStringLiteral("#0.,");
    int first = -1, last = -1;
    for (int k = 0; k < pattern.size(); ++k)
        if (digitChars.contains(pattern[k])) {
            if (first < 0) first = k;
            last = k;
        }
    if (first < 0) return pattern;
    const QString body = pattern.mid(first, last - first + 1);
    const int dot = body.indexOf('.');
    const QString intPat = dot < 0 ? body : body.left(dot);
    const QString fracPat = dot < 0 ? QString() : body.mid(dot + 1);
    const int fixed = int(fracPat.count('0'));
    const int decimals = clampDecimals(fixed + int(fracPat.count('#')));

    bool neg;
    std::string i, f;
    split(v, decimals, &neg, &i, &f);
    while (int(f.size()) > fixed && f.back() == '0') f.pop_back();  // "#" places show only what is there
    const int minInt = int(intPat.count('0'));
    if (i == "0" && minInt == 0) i.clear();
    if (int(i.size()) < minInt) i.insert(0, size_t(minInt) - i.size(), '0');
    std::string s = (neg ? "-" : "") + (intPat.contains(',') ? grouped(i) : i);
    if (dot >= 0) s += '.' + f;
    return pattern.left(first) + QString::fromLatin1(s.data(), qsizetype(s.size())) + pattern.mid(last + 1);
}

namespace {
// The value a number's text is written for, before the bound; false when the text is no number.
bool parseNum(const QString& text, double* out)
{
    const QString t = text.trimmed();
    std::string s;
    s.reserve(size_t(t.size()));
    int k = 0;
    const int n = int(t.size());
    if (k < n && (t[k] == '-' || t[k] == '+')) {
        if (t[k] == '-') s += '-';
        ++k;
    }
    bool digits = false, point = false;
    for (; k < n; ++k) {
        const QChar c = t[k];
        if (c.isDigit() && c.unicode() < 128) {
            s += char(c.unicode());
            digits = true;
        } else if (c == ',' && digits && !point) {
            continue;  // thousands separator
        } else if (c == '.' && !point) {
            s += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (k < n && (t[k] == 'e' || t[k] == 'E')) {
        std::string ex = "e";
        int j = k + 1;
        if (j < n && (t[j] == '-' || t[j] == '+')) ex += char(t[j++].unicode());
        const int start = j;
        for (; j < n && t[j].isDigit() && t[j].unicode() < 128; ++j) ex += char(t[j].unicode());
        if (j == start) return false;
        s += ex;
        k = j;
    }
    if (k != n) return false;
    double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    // Past the range of a double the text still names a number, only one too large (or too small) to hold.
    if (res.ec == std::errc::result_out_of_range) {
        const size_t e = s.find('e');
        v = e != std::string::npos && s[e + 1] == '-' ? 0 : HUGE_VAL;
    } else if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
        return false;
    }
    *out = v;
    return true;
}
}  // namespace

bool InBound(double v)
{
    return std::isfinite(v) && std::fabs(v) < kNumBound;
}

double ReadNum(const QString& text, bool* ok)
{
    if (ok) *ok = false;
    double v = 0;
    if (!parseNum(text, &v) || !InBound(v)) return 0;
    if (ok) *ok = true;
    return v;
}

bool OutOfBound(const QString& text)
{
    double v = 0;
    return parseNum(text, &v) && !InBound(v);
}

double RoundTo(double v, int decimals)
{
    if (!std::isfinite(v)) return v;
    const std::string s = DecimalText(v, decimals).toStdString();
    double out = 0;
    std::from_chars(s.data(), s.data() + s.size(), out);
    return out;
}

bool IsZero(double v, int decimals)
{
    return RoundTo(v, decimals) == 0;
}
bool SameValue(double a, double b, int decimals)
{
    return RoundTo(a, decimals) == RoundTo(b, decimals);
}
int CompareNum(double a, double b, int decimals)
{
    const double x = RoundTo(a, decimals), y = RoundTo(b, decimals);
    return x < y ? -1 : (x > y ? 1 : 0);
}
