#include "printing/jedx.h"

#include <cmath>
#include <cstdio>

namespace {

const QString kDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");

QString digit(QChar d)
{
    return kDigits.at(d.digitValue());
}

// Up to four digits ("0101"), leading zeros allowed: zeros inside the group are written once, trailing ones
// not at all, leading ones are the caller's business.
QString group4(const QString& g)
{
    static const QString units = QStringLiteral("仟佰拾");
    QString out;
    bool zero = false;
    bool started = false;
    const int n = g.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = g.at(i);
        if (c == QLatin1Char('0')) {
            if (started) zero = true;
            continue;
        }
        if (zero) out += kDigits.at(0);
        zero = false;
        started = true;
        out += digit(c);
        const int place = n - 1 - i;
        if (place > 0) out += units.at(3 - place);
    }
    return out;
}

bool allZero(const QString& s)
{
    for (QChar c : s)
        if (c != QLatin1Char('0')) return false;
    return true;
}

QString stripLeadingZeros(const QString& s)
{
    int i = 0;
    while (i < s.size() - 1 && s.at(i) == QLatin1Char('0')) ++i;
    return s.mid(i);
}

// Integer digits without unit "元". 亿 splits off the lower eight digits and 万 the lower four; a 零 stands
// where a whole lower part does not reach its top place (壹亿零壹佰, 贰亿零壹仟, 壹佰万零壹佰).
QString integerWords(const QString& digitsIn)
{
    const QString d = stripLeadingZeros(digitsIn);
    if (allZero(d)) return QString();
    for (const auto& [low, unit] : {std::pair{8, u"亿"}, std::pair{4, u"万"}}) {
        if (d.size() <= low) continue;
        const QString lo = d.right(low);
        QString out = integerWords(d.left(d.size() - low)) + QString::fromUtf16(unit);
        if (!allZero(lo)) {
            if (lo.at(0) == QLatin1Char('0')) out += kDigits.at(0);
            out += integerWords(lo);
        }
        return out;
    }
    return group4(d);
}

}  // namespace

QString JeDx(double amount)
{
    if (!std::isfinite(amount)) return QString();
    // The amount's shortest text of 15 significant digits: the cut after the fen works on these digits.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", amount);
    QString text = QString::fromLatin1(buf);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative) text.remove(0, 1);

    QString intDigits, decDigits;
    if (text.contains(QLatin1Char('E'))) {
        // Beyond 15 digits there is no fraction left; below 0.0001 nothing reaches the fen.
        if (std::fabs(amount) >= 1) {
            std::snprintf(buf, sizeof buf, "%.0f", std::fabs(amount));
            intDigits = QString::fromLatin1(buf);
        } else {
            intDigits = QStringLiteral("0");
        }
    } else {
        const int dot = text.indexOf(QLatin1Char('.'));
        intDigits = dot < 0 ? text : text.left(dot);
        if (dot >= 0) decDigits = text.mid(dot + 1, 2);
    }
    while (decDigits.size() < 2) decDigits += QLatin1Char('0');

    const QString yuan = integerWords(intDigits);
    const QChar jiao = decDigits.at(0), fen = decDigits.at(1);
    if (yuan.isEmpty() && jiao == QLatin1Char('0') && fen == QLatin1Char('0')) return kDigits.at(0);

    QString out = negative ? QStringLiteral("负") : QString();
    if (!yuan.isEmpty()) out += yuan + QStringLiteral("元");
    if (jiao == QLatin1Char('0') && fen == QLatin1Char('0')) return out + QStringLiteral("整");
    if (jiao == QLatin1Char('0')) return out + kDigits.at(0) + digit(fen) + QStringLiteral("分");
    out += digit(jiao) + QStringLiteral("角");
    if (fen == QLatin1Char('0')) return out + QStringLiteral("整");
    return out + digit(fen) + QStringLiteral("分");
}
