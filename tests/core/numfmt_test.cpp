// Display formats, reading numbers, rounding and comparing after rounding.
#include <gtest/gtest.h>

#include <cmath>

#include "core/context.h"
#include "core/numfmt.h"

namespace {

TEST(NumFmt, Patterns)
{
    EXPECT_EQ(NumPattern(4), "#,##0.0000");
    EXPECT_EQ(NumPattern(0), "#,##0.");
    lc::jews = 3;
    lc::xsws = 0;
    EXPECT_EQ(Pattern_Je(), "#,##0.000");
    EXPECT_EQ(Pattern_Sl(), "#,##0.");
    EXPECT_EQ(Fmt_Je(1234.5), "1,234.500");
    EXPECT_EQ(Fmt_Sl(1234), "1,234.");
    lc::reset();
}

TEST(NumFmt, FormatNumRoundsHalfAwayFromZeroOnTheDecimalText)
{
    const struct {
        double v;
        int decimals;
        const char* text;
    } cases[] = {
        {1234.5, 2, "1,234.50"},
        {1234, 0, "1,234."},
        {1234.5, 0, "1,235."},
        {-1234.5, 0, "-1,235."},
        {2.345, 2, "2.35"},
        {-2.345, 2, "-2.35"},
        {1.005, 2, "1.01"},
        {0.125, 2, "0.13"},
        {0.1 + 0.2, 2, "0.30"},
        {1e-17, 4, "0.0000"},
        {-1e-17, 4, "0.0000"},
        {-0.004, 2, "0.00"},
        {-0.005, 2, "-0.01"},
        {999.995, 2, "1,000.00"},
        {9.5, 0, "10."},
        {0.5, 0, "1."},
        {0.49, 0, "0."},
        {0.05, 1, "0.1"},
        {123456789.125, 2, "123,456,789.13"},
        {1e20, 2, "100,000,000,000,000,000,000.00"},
        {0, 4, "0.0000"},
        {12, -1, "12."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNum(c.v, c.decimals).toStdString(), c.text) << c.v << " / " << c.decimals;
    EXPECT_EQ(DecimalText(-1234.5, 2), "-1234.50");
    EXPECT_EQ(DecimalText(7.5, 0), "8");
}

TEST(NumFmt, FormatPattern)
{
    const struct {
        double v;
        const char* pattern;
        const char* text;
    } cases[] = {
        {1234.5, "#,##0.00", "1,234.50"},
        {1234.5, "0.000", "1234.500"},
        {1234.5, "#,##0.", "1,235."},
        {1.5, "0.0#", "1.5"},
        {1.257, "0.0#", "1.26"},
        {0.5, "#.00", ".50"},
        {42, "0", "42"},
        {3.14159, "¥#,##0.00元", "¥3.14元"},
        {5, "abc", "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPattern(c.v, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text)) << c.pattern;
}

TEST(NumFmt, ReadNum)
{
    const struct {
        const char* text;
        bool ok;
        double v;
    } cases[] = {
        {"1,234.50", true, 1234.5}, {" -4 ", true, -4},  {"+3", true, 3},
        {"1,234.", true, 1234},     {".5", true, 0.5},   {"1e3", true, 1000},
        {"1,2,3", true, 123},       {"0.0000", true, 0}, {"", false, 0},
        {"abc", false, 0},          {"-", false, 0},     {".", false, 0},
        {"12a", false, 0},          {"1.2.3", false, 0}, {"1e", false, 0},
        {",5", false, 0},           {"1.5,0", false, 0}, {"--1", false, 0},
    };
    for (const auto& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(ReadNum(c.text, &ok), c.v) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    // What the display formats write reads back as the rounded value.
    EXPECT_EQ(ReadNum(FormatNum(-1234567.891, 2)), -1234567.89);
}

// Every number read stays finite and below the house bound; a number past it is refused, not stored as 1e20.
TEST(NumFmt, ReadNumBound)
{
    const struct {
        const char* text;
        bool ok;
        bool outOfBound;
        double v;
    } cases[] = {
        {"999,999,999,999.99", true, false, 999999999999.99},
        {"-999999999999", true, false, -999999999999},
        {"1e-400", true, false, 0},
        {"1,000,000,000,000", false, true, 0},
        {"-1e12", false, true, 0},
        {"1e308", false, true, 0},
        {"1e400", false, true, 0},
        {"99999999999999999999", false, true, 0},
        {"abc", false, false, 0},
        {"", false, false, 0},
    };
    for (const auto& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(ReadNum(c.text, &ok), c.v) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(OutOfBound(c.text), c.outOfBound) << c.text;
    }
    // Products and sums are held to the same bound.
    EXPECT_TRUE(InBound(999999.0 * 999999.0));
    EXPECT_FALSE(InBound(1e6 * 1e6));
    EXPECT_FALSE(InBound(1e308 * 10));
    EXPECT_FALSE(InBound(std::nan("")));
}

TEST(NumFmt, ComparisonsAfterRounding)
{
    EXPECT_TRUE(SameValue(0.1 + 0.2, 0.3, 4));
    EXPECT_TRUE(IsZero(1e-17, 2));
    EXPECT_TRUE(IsZero(0.1 + 0.2 - 0.3, 4));
    EXPECT_FALSE(IsZero(0.00005, 4));  // half-way rounds away from zero
    EXPECT_TRUE(IsZero(0.00004, 4));
    EXPECT_FALSE(SameValue(1.01, 1.02, 2));
    EXPECT_EQ(CompareNum(10, 9.999999999, 4), 0);
    EXPECT_EQ(CompareNum(10, 10.001, 2), 0);
    EXPECT_EQ(CompareNum(10, 10.01, 2), -1);
    EXPECT_EQ(CompareNum(-3, -3.5, 0), 1);  // -3.5 rounds to -4
    EXPECT_EQ(RoundTo(2.345, 2), 2.35);
    EXPECT_EQ(RoundTo(0.1 + 0.2, 2), 0.3);
    EXPECT_EQ(RoundTo(-0.0001, 2), 0);
}

}  // namespace
