#include "core/pinyin.h"

#include <iconv.h>

#include <QHash>
#include <iterator>

extern const char16_t* const kPyszLetterLists[26];  // pinyin_table.cpp, made by tools/gen_pinyin.py

namespace {
// GB2312 orders its first-level characters by pinyin, so one boundary per initial is enough. Row j covers
// codes from its boundary up to (excluding) the next row's; the last row ends at 座 (D7F9).
struct Boundary {
    char16_t ch;
    quint16 code;
    char letter;
};
const Boundary kMainTable[] = {
    {u'啊', 0xB0A1, 'A'}, {u'芭', 0xB0C5, 'B'}, {u'擦', 0xB2C1, 'C'}, {u'搭', 0xB4EE, 'D'}, {u'蛾', 0xB6EA, 'E'},
    {u'发', 0xB7A2, 'F'}, {u'噶', 0xB8C1, 'G'}, {u'哈', 0xB9FE, 'H'}, {u'击', 0xBBF7, 'J'}, {u'喀', 0xBFA6, 'K'},
    {u'垃', 0xC0AC, 'L'}, {u'妈', 0xC2E8, 'M'}, {u'拿', 0xC4C3, 'N'}, {u'哦', 0xC5B6, 'O'}, {u'啪', 0xC5BE, 'P'},
    {u'期', 0xC6DA, 'Q'}, {u'然', 0xC8BB, 'R'}, {u'撒', 0xC8F6, 'S'}, {u'塌', 0xCBFA, 'T'}, {u'挖', 0xCDDA, 'W'},
    {u'昔', 0xCEF4, 'X'}, {u'压', 0xD1B9, 'Y'}, {u'匝', 0xD4D1, 'Z'}, {u'座', 0xD7F9, 0},
};
const int kRows = int(std::size(kMainTable)) - 1;

// The character's code in code page 936; '?' when GBK cannot represent it.
quint16 gbkCode(QChar ch)
{
    struct Converter {
        iconv_t cd = iconv_open("GBK", "UTF-16LE");
        ~Converter()
        {
            if (cd != iconv_t(-1)) iconv_close(cd);
        }
    };
    thread_local Converter conv;
    if (conv.cd == iconv_t(-1)) return '?';
    const char16_t u = ch.unicode();
    char in[2] = {char(u & 0xFF), char(u >> 8)};
    unsigned char out[4] = {};
    char* inp = in;
    char* outp = reinterpret_cast<char*>(out);
    size_t inLeft = 2, outLeft = sizeof out;
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(conv.cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1)) return '?';
    const size_t n = sizeof out - outLeft;
    if (n == 1) return out[0];
    if (n == 2) return quint16(out[0] << 8 | out[1]);
    return '?';
}

// The main table's letter for a first-level GB2312 character, or 0. The GBK extension reuses the lead bytes
// of these rows with trail bytes below A1; those characters are not in pinyin order, and the row their code
// falls in would give most of them a wrong letter (盧, lú, lies in B's row, 碼, mǎ, in C's), so they go to the
// lists.
char mainTableLetter(quint16 code)
{
    if ((code & 0xFF) < 0xA1) return 0;
    for (int j = 0; j < kRows; ++j)
        if (code >= kMainTable[j].code && code < kMainTable[j + 1].code) return kMainTable[j].letter;
    return 0;
}

const QHash<char16_t, char>& letterLists()
{
    static const QHash<char16_t, char> lists = [] {
        QHash<char16_t, char> h;
        for (int i = 0; i < 26; ++i)
            for (const char16_t* p = kPyszLetterLists[i]; *p; ++p) h.insert(*p, char('A' + i));
        return h;
    }();
    return lists;
}
}  // namespace

QChar GetPyszChar(QChar ch)
{
    const auto& lists = letterLists();
    const auto it = lists.constFind(ch.unicode());
    return it == lists.constEnd() ? ch : QChar(it.value());
}

QString GetPysz(const QString& text)
{
    QString code;
    code.reserve(text.size());
    // Latin letters, digits and punctuation are in no list, so they come through in their own case.
    for (const QChar ch : text) {
        const char letter = mainTableLetter(gbkCode(ch));
        code += letter ? QChar(letter) : GetPyszChar(ch);
    }
    return code;
}
