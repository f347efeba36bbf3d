// Custom paper forms: adding a size the printer lacks, refusing one it has (under any name), and the
// messages of each outcome.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/apppaths.h"
#include "platform/msgbox.h"
#include "platform/paper.h"
#include "platform/printers.h"

class PaperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppPaths::setAppDir(m_dir.path());
        Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
        MsgBox::clearLog();
    }
    void TearDown() override
    {
        Printers::clearTestPrinters();
        MsgBox::clearLog();
    }
    QTemporaryDir m_dir;
};

TEST_F(PaperTest, AddFindAndRefuse)
{
    const QString name = QStringLiteral("Korvan自定义");
    EXPECT_EQ(Paper_Add(24.1, 9.3, name), name);
    EXPECT_TRUE(MsgBox::texts().isEmpty());
    QString found;
    EXPECT_EQ(Paper_Find(Printers::defaultName(), 241000, 93000, found), name);
    EXPECT_EQ(found, name);
    const QList<PaperForm> custom = Paper::customForms();
    ASSERT_EQ(custom.size(), 1);
    EXPECT_EQ(custom[0].code, 257);
    EXPECT_EQ(Paper::pageSize(257).size(QPageSize::Millimeter).toSize(), QSize(241, 93));

    const struct {
        double w, h;
        const char* name;
        const char* result;
        QString message;
    } cases[] = {
        {24.1, 9.3, "另一个", "", QStringLiteral("添加的页面尺寸已存在，名称为：") + name},
        {21, 29.7, "我的A4", "", QStringLiteral("添加的页面尺寸已存在，名称为：A4")},
        {10, 10, "Korvan自定义", "none ", QStringLiteral("新添加的页面名称已存在，请重新输入！")},
        {9.3, 24.1, "横放", "横放", QString()},  // turned by 90 degrees: another size
    };
    for (const auto& c : cases) {
        MsgBox::clearLog();
        EXPECT_EQ(Paper_Add(c.w, c.h, QString::fromUtf8(c.name)), QString::fromUtf8(c.result)) << c.name;
        EXPECT_EQ(MsgBox::lastText(), c.message) << c.name;
    }
    EXPECT_EQ(Paper::customForms().size(), 2);
    EXPECT_TRUE(Paper::deleteForm(name));
    EXPECT_FALSE(Paper::deleteForm(name));
    EXPECT_EQ(Paper::pageSize(9).id(), QPageSize::A4);
}

TEST_F(PaperTest, NoPrinterAndUnwritableForms)
{
    Printers::setTestPrinters({}, QString());
    EXPECT_EQ(Paper_Add(24.1, 9.3, "x"), QString());
    EXPECT_EQ(MsgBox::lastText(), QStringLiteral("系统未安装打印机"));

    Printers::setTestPrinters({Printers::pdfPrinterName()}, Printers::pdfPrinterName());
    QDir(m_dir.path()).mkdir("paperforms.ini");  // the forms file cannot be written
    MsgBox::clearLog();
    EXPECT_EQ(Paper_Add(24.1, 9.3, "x"), QStringLiteral("none "));
    ASSERT_EQ(MsgBox::log().size(), 1);
    EXPECT_EQ(MsgBox::log()[0].title, QStringLiteral("Access   Denied! "));
    EXPECT_EQ(MsgBox::log()[0].icon, MsgBox::Exclamation);
    EXPECT_EQ(MsgBox::lastText(), QStringLiteral("You   do   not   have   permissions   to   add   a   form   to   ") +
                                      Printers::pdfPrinterName());
}
