// Operator passwords: the hashed form written now, the legacy form still accepted.
#include <gtest/gtest.h>

#include "core/password.h"
#include "platform/apppaths.h"
#include "support/fixture.h"

namespace {

QString legacy(const QString& user, const QString& password)
{
    return Mm_Xor(user + password, Password::xorKey1(), Password::xorKey2());
}

TEST(MmXor, IsItsOwnInverse)
{
    for (const QString& s :
         {QString(), QStringLiteral("system"), QStringLiteral("张三abc123"), QStringLiteral("\xff\x01")}) {
        const QString once = Mm_Xor(s, 0xA5, 0x7E);
        EXPECT_EQ(once.size(), s.size());
        EXPECT_EQ(Mm_Xor(once, 0xA5, 0x7E), s);
    }
    EXPECT_EQ(Mm_Xor("A", 0x01, 0x02), QString(QChar(ushort(0x0240))));  // low byte ^ key 1, high byte ^ key 2
}

TEST(MmVerify, LegacyForm)
{
    // The login name alone: an empty password.
    EXPECT_TRUE(Mm_Verify("zhang", "", legacy("zhang", "")));
    EXPECT_FALSE(Mm_Verify("zhang", "x", legacy("zhang", "")));
    // Blanks around name and password are ignored; letter case of the name counts.
    const QString stored = legacy("zhang", "pw12");
    EXPECT_TRUE(Mm_Verify(" zhang ", "  pw12 ", stored));
    EXPECT_FALSE(Mm_Verify("Zhang", "pw12", stored));
    EXPECT_FALSE(Mm_Verify("zhang", "PW12", stored));
    EXPECT_FALSE(Mm_Verify("zhang", "pw12", QString()));
}

TEST(MmVerify, HashedForm)
{
    const QString a = Mm_Encode(" secret ");
    const QString b = Mm_Encode("secret");
    EXPECT_TRUE(Password::isHashed(a));
    EXPECT_NE(a, b);  // fresh salts
    EXPECT_FALSE(a.contains("secret"));
    for (const QString& stored : {a, b}) {
        EXPECT_TRUE(Mm_Verify("zhang", "secret", stored));
        EXPECT_TRUE(Mm_Verify("other", " secret", stored));  // the name is no part of the hashed form
        EXPECT_FALSE(Mm_Verify("zhang", "Secret", stored));
        EXPECT_FALSE(Mm_Verify("zhang", "", stored));
    }
    EXPECT_TRUE(Mm_Verify("system", "", Mm_Encode("")));
}

TEST(MmVerify, DamagedHashedValuesAreRefused)
{
    const QString good = Mm_Encode("pw");
    const QStringList parts = good.split('$');  // "", marker, iterations, salt, digest
    ASSERT_EQ(parts.size(), 5);
    const QString head = "$" + parts[1] + "$";
    for (const QString& bad : {head, head + parts[2] + "$" + parts[3], head + parts[2] + "$!!$" + parts[4],
                               head + parts[2] + "$" + parts[3] + "$" + parts[4].left(10),
                               head + "0$" + parts[3] + "$" + parts[4], head + "x$" + parts[3] + "$" + parts[4]})
        EXPECT_FALSE(Mm_Verify("u", "pw", bad)) << bad.toStdString();
}

class PasswordKeysTest : public DataFolderTest {};

TEST_F(PasswordKeysTest, KeysAreInstallationSettings)
{
    const QString before = legacy("li", "7");
    Settings::setValue("Password/XorKey1", 0x11);
    Settings::setValue("Password/XorKey2", 0x22);
    EXPECT_EQ(Password::xorKey1(), 0x11);
    EXPECT_EQ(Password::xorKey2(), 0x22);
    EXPECT_TRUE(Mm_Verify("li", "7", Mm_Xor("li7", 0x11, 0x22)));
    EXPECT_FALSE(Mm_Verify("li", "7", before));
}

}  // namespace
