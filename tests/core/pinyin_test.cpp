#include <gtest/gtest.h>
#include <iconv.h>

#include "core/pinyin.h"

namespace {
struct Case {
    const char16_t* text;
    const char16_t* code;
};

// Decodes one two-byte code of code page 936; an empty string when it stands for no character.
QString fromGbk(quint16 code)
{
    iconv_t cd = iconv_open("UTF-16LE", "GBK");
    char in[2] = {char(code >> 8), char(code & 0xFF)};
    char16_t out[4] = {};
    char* inp = in;
    char* outp = reinterpret_cast<char*>(out);
    size_t inLeft = 2, outLeft = sizeof out;
    const bool ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1);
    iconv_close(cd);
    return ok ? QString::fromUtf16(out, qsizetype((sizeof out - outLeft) / 2)) : QString();
}
}  // namespace

TEST(Pinyin, Codes)
{
    const Case cases[] = {
        {u"仓库", u"CK"},
        {u"北京02", u"BJ02"},
        {u"座", u"Z"},   // end of the main table: from the Z list
        {u"匝", u"Z"},   // start of the last row
        {u"禧", u"禧"},  // in no list
        {u"囝锆", u"囝锆"},
        {u"乁", u"I"},
        {u"屗", u"U"},
        {u"咤筝", u"ZZ"},  // second-level characters
        {u"阸隑", u"AA"},
        {u"Ab", u"Ab"},
        {u"I i", u"I i"},
        {u"0-9, ;.()", u"0-9, ;.()"},
        {u"", u""},
        {u"A4纸(白色) 500张", u"A4Z(BS) 500Z"},
        {u"可口可乐", u"KKKL"},
        {u"笔记本电脑", u"BJBDN"},
        {u"华为手机Mate", u"HWSJMate"},
        {u"东北大米5kg", u"DBDM5kg"},
        {u"東", u"D"},  // GBK extension
        // extension characters whose codes share the first-level rows are read by their lists, not by the row
        // their code falls in (盧 and 碼 lie in the rows of B and C)
        {u"說話請讀號", u"SHQDH"},
        {u"盧碼", u"LM"},
        {u"値", u"値"},  // a rare extension character beyond its letter's size: in no list
        {u"啊芭擦搭蛾发噶哈击喀垃妈拿哦啪期然撒塌挖昔压匝座", u"ABCDEFGHJKLMNOPQRSTWXYZZ"},
        {u"澳怖错堕贰咐过祸骏阔络穆诺沤瀑群弱所唾误迅孕坐", u"ABCDEFGHJKLMNOPQRSTWXYZ"},  // last of each row
        {u"€ｶ😀\xD800", u"€ｶ😀\xD800"},  // not in GBK, a pair and a lone half: unchanged, one for one
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(GetPysz(text), QString::fromUtf16(c.code)) << text.toStdString();
        EXPECT_EQ(GetPysz(text).size(), text.size());
    }
}

TEST(Pinyin, CharFromLists)
{
    EXPECT_EQ(GetPyszChar(u'座'), QChar(u'Z'));
    EXPECT_EQ(GetPyszChar(u'乁'), QChar(u'I'));
    EXPECT_EQ(GetPyszChar(u'喔'), QChar(u'O'));
    EXPECT_EQ(GetPyszChar(u'禧'), QChar(u'禧'));
    EXPECT_EQ(GetPyszChar(u'a'), QChar(u'a'));
    EXPECT_EQ(GetPyszChar(u'仓'), QChar(u'仓'));  // first-level: the main table's, not the lists'
    // no character reads V
    for (char16_t u = 1; u != 0; ++u) {
        if (u != u'V') {
            ASSERT_NE(GetPyszChar(QChar(u)), QChar(u'V')) << int(u);
        }
    }
}

// No list is longer than its letter's size, so that the lists hold at most 13,401 characters.
TEST(Pinyin, ListsKeepTheirSizes)
{
    const int sizes[26] = {181, 670, 1129, 758, 158, 381, 641, 728, 1, 1167, 362, 1000, 527,
                           328, 25,  326, 584,  182, 778, 484, 26,  0,  372, 693, 1107, 793};
    int listed[26] = {};
    for (char16_t u = 1; u != 0; ++u) {
        const QChar letter = GetPyszChar(QChar(u));
        if (letter != QChar(u)) ++listed[letter.unicode() - u'A'];
    }
    int total = 0;
    for (int i = 0; i < 26; ++i) {
        EXPECT_LE(listed[i], sizes[i]) << char('A' + i);
        total += listed[i];
    }
    EXPECT_LE(total, 13401);
    EXPECT_EQ(listed['I' - 'A'], 1);
    EXPECT_EQ(listed['U' - 'A'], 26);
}

// Every GB2312 character gets an upper-case letter, but the three that were never listed.
TEST(Pinyin, EveryGb2312CharacterHasALetter)
{
    int letters = 0;
    for (int hi = 0xB0; hi <= 0xF7; ++hi)
        for (int lo = 0xA1; lo <= 0xFE; ++lo) {
            const QString ch = fromGbk(quint16(hi << 8 | lo));
            if (ch.isEmpty()) continue;
            const QString code = GetPysz(ch);
            if (ch == u"囝" || ch == u"禧" || ch == u"锆") {
                EXPECT_EQ(code, ch);
                continue;
            }
            ASSERT_TRUE(code.size() == 1 && code[0] >= u'A' && code[0] <= u'Z') << ch.toStdString();
            ++letters;
        }
    EXPECT_EQ(letters, 3755 + 3005);
}
