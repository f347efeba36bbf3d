#include "core/numfmt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "core/context.h"

namespace {

const int kMaxDecimals = 15;

int clampDecimals(int d)
{
    return d < 0 ? 0 : (d > kMaxDecimals ? kMaxDecimals : d);
}

// |v| rounded to `decimals`, as the digits of |v| * 10^decimals without a point, with at least decimals + 1
// digits (leading zeros added); `negative` when v < 0 and the result is not zero. Fills of many rows format
// every number, so this works in a buffer of its own rather than in allocated strings.
struct Rounded {
    bool negative = false;
    int decimals = 0;
    int len = 0;
    char digits[360];  // 309 integer digits of the largest double, 15 decimals, a carry, the padding

    Rounded(double v, int d) : decimals(d)
    {
        if (!std::isfinite(v) || v == 0) {
            pad("0", 1);
            return;
        }
        if (exactly(v)) return;
        char sci[64];
        // Shortest text that reads back as v: "d.ddde+XX".
        const auto res = std::to_chars(sci, sci + sizeof sci, std::fabs(v), std::chars_format::scientific);
        const char* e = std::find(sci, res.ptr, 'e');
        char shortest[32];
        int n = 0;
        shortest[n++] = sci[0];
        for (const char* p = sci + 2; p < e; ++p) shortest[n++] = *p;
        const char* x = e + 1;
        const bool minus = *x == '-';
        if (*x == '-' || *x == '+') ++x;
        int exponent = 0;
        std::from_chars(x, res.ptr, exponent);
        const int point = (minus ? -exponent : exponent) + 1;  // shortest[0 .. point) is the integer part
        const int cut = point + decimals;                      // digits kept
        char kept[sizeof digits];
        int k = 0;
        bool up = false;
        if (cut <= 0) {
            up = cut == 0 && shortest[0] >= '5';
        } else if (cut >= n) {
            std::memcpy(kept, shortest, size_t(n));
            std::memset(kept + n, '0', size_t(cut - n));
            k = cut;
        } else {
            std::memcpy(kept, shortest, size_t(cut));
            k = cut;
            up = shortest[cut] >= '5';
        }
        if (up) {  // a carry out of the first digit writes a 1 before it
            int i = k - 1;
            for (; i >= 0 && kept[i] == '9'; --i) kept[i] = '0';
            if (i >= 0) {
                ++kept[i];
            } else {
                std::memmove(kept + 1, kept, size_t(k));
                kept[0] = '1';
                ++k;
            }
        }
        int first = 0;
        while (first < k && kept[first] == '0') ++first;
        if (first == k) {
            pad("0", 1);
            return;
        }
        negative = v < 0;
        pad(kept + first, k - first);
    }

    // The common case of a value that is a decimal of at most `decimals` places (an amount, a quantity): the
    // whole number s with s / 10^decimals == v, when it is the only such number near v, is what the rounding
    // of the shortest text gives, without working out that text.
    bool exactly(double v)
    {
        static const double scale[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double p = v * scale[decimals];
        if (!(std::fabs(p) < 1e15)) return false;  // below that, two such decimals never lie a step of v apart
        const long long n = std::llround(p);
        if (double(n) / scale[decimals] != v) return false;
        char text[24];
        const auto res = std::to_chars(text, text + sizeof text, n < 0 ? -n : n);
        negative = n < 0;
        pad(text, int(res.ptr - text));
        return true;
    }

    void pad(const char* from, int n)
    {
        const int zeros = n <= decimals ? decimals + 1 - n : 0;
        std::memset(digits, '0', size_t(zeros));
        std::memcpy(digits + zeros, from, size_t(n));
        len = zeros + n;
    }
    std::string_view intPart() const { return {digits, size_t(len - decimals)}; }
    std::string_view frac() const { return {digits + len - decimals, size_t(decimals)}; }
};

// The integer digits with a "," before every group of three.
std::string grouped(std::string_view digits)
{
    std::string out;
    const int n = int(digits.size());
    out.reserve(size_t(n + n / 3));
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
    const Rounded r(v, clampDecimals(decimals));
    QString s;
    s.reserve(r.len + 2);
    if (r.negative) s += '-';
    s += QLatin1String(r.intPart().data(), qsizetype(r.intPart().size()));
    if (r.decimals > 0) s += '.' + QLatin1String(r.frac().data(), qsizetype(r.frac().size()));
    return s;
}

QString FormatNum(double v, int decimals)
{
    const Rounded r(v, clampDecimals(decimals));
    const std::string_view i = r.intPart();
    const int n = int(i.size());
    QString s(qsizetype(r.negative) + n + (n - 1) / 3 + 1 + r.decimals, Qt::Uninitialized);
    QChar* out = s.data();
    if (r.negative) *out++ = '-';
    for (int k = 0; k < n; ++k) {
        if (k > 0 && (n - k) % 3 == 0) *out++ = ',';
        *out++ = QLatin1Char(i[size_t(k)]);
    }
    *out++ = '.';
    for (char c : r.frac()) *out++ = QLatin1Char(c);
    return s;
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

    const Rounded r(v, decimals);
    const bool neg = r.negative;
    std::string i(r.intPart()), f(r.frac());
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
