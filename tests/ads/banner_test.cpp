// The banners of the base-data lists and registers, read from the advertisement database of the month.
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLabel>

#include "adfixture.h"
#include "ads/adart.h"
#include "ads/adslots.h"
#include "core/context.h"
#include "core/newdb.h"
#include "platform/apppaths.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/shellopen.h"

namespace {
struct Host {
    const char* form;
    const char* area;
};
// clang-format off
const Host kHosts[] = {
    {"frmjbxx_spgl", "Imgjbxx_in"}, {"frmjbxx_ckgl", "Imgjbxx_in"}, {"frmjbxx_yggl", "Imgjbxx_in"},
    {"frmjbxx_qtgl_spdw", "Imgjbxx_in"}, {"frmjbxx_qtgl_fjfy", "Imgjbxx_in"}, {"frmjbxx_qtgl_yhzhgl", "Imgjbxx_in"},
    {"frmjbxx_gysgl", "Imgjbxx_in"}, {"frmjbxx_khgl", "Imgjbxx_in"},
    {"frmjxcgl_cgdhgl", "Imgcg"}, {"frmjxcgl_cgrkgl", "Imgcg"}, {"frmjxcgl_cgthgl", "Imgcg"},
    {"frmjxcgl_xsdhgl", "Imgxs"}, {"frmjxcgl_xsckgl", "Imgxs"}, {"frmjxcgl_xsthgl", "Imgxs"}, {"frmjxcgl_lsckgl", "Imgxs"},
    {"frmjxcgl_bsbygl", "Imgck"}, {"frmjxcgl_ckdbgl", "Imgck"}, {"frmjxcgl_jrjcgl", "Imgck"}, {"frmjxcgl_spczgl", "Imgck"},
    {"frmjxcgl_qtcrkgl", "Imgck"},
    {"frmjxcgl_fkdgl", "Imgsfkje"}, {"frmjxcgl_skdgl", "Imgsfkje"}, {"frmqtgl_qtszgl", "Imgsfkje"},
    {"frmqtgl_cqkgl", "Imgsfkje"},
};
// clang-format on

QWidget* openForm(const char* name)
{
    if (!FormRegistry::open(QString::fromLatin1(name))) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

QLabel* areaOf(const char* form, const char* area)
{
    QWidget* w = openForm(form);
    return w ? w->findChild<QLabel*>(QLatin1String(area)) : nullptr;
}

QColor middle(const QImage& img)
{
    return img.isNull() ? QColor() : img.pixelColor(img.width() / 2, img.height() / 2);
}

class BannerTest : public AdTest {};
}  // namespace

TEST_F(BannerTest, NewInstallationShipsBothFilesWithPicturesAndWebLinks)
{
    for (const char* file : {"Korvan_jxc0.mdb", "Korvan_jxc1.mdb"}) {
        ConnectionPtr c = Connection::open(ConnStr_File(file));
        ASSERT_TRUE(c) << file;
        for (const char* slot : {"jbxx_in", "cg", "xs", "ck", "sfkje", "dhjm_zxj", "dhjm_jbxx", "tp"}) {
            RecordsetPtr rs = c->query("SELECT lj, pic FROM jsb WHERE ggbh = ?", {QString::fromLatin1(slot)});
            ASSERT_TRUE(rs && !rs->eof()) << file << ' ' << slot;
            EXPECT_TRUE(AdSlots::opensOnClick(rs->str("lj"))) << slot;
            const bool hasPicture = QLatin1String(slot) != QLatin1String("tp");
            EXPECT_EQ(!AdSlots::decode(rs->value("pic").toByteArray(), QSize()).isNull(), hasPicture) << slot;
        }
    }
    ConnectionPtr reader = AdSlots::openReadOnly(ConnStr_AdDb());
    ASSERT_TRUE(reader);
    EXPECT_FALSE(reader->exec("DELETE FROM jsb")) << "the program only reads the advertisement files";
}

TEST_F(BannerTest, AdvertisementFilesHaveAKeyOfTheirOwn)
{
    const QString path = AppPaths::dataFile("Korvan_jxc0.mdb.keytest");
    Settings::setValue(AdFiles::kKeySetting, "shared-with-maker");
    DbKey::reset();
    QString err;
    ASSERT_TRUE(NewDb::CreateFile(path, NewDb::Kind::Ad, QDate(2026, 1, 1), &err)) << err.toStdString();
    EXPECT_TRUE(Connection::open(ConnStr_Path(path)));
    EXPECT_TRUE(Connection::open(ConnStr_Main())) << "the business files keep the database password";

    Settings::setValue(AdFiles::kKeySetting, QString());  // the default: the database password
    DbKey::reset();
    EXPECT_FALSE(Connection::open(ConnStr_Path(path)));
    EXPECT_TRUE(Connection::open(ConnStr_AdDb()));
}

TEST_F(BannerTest, EveryHostShowsItsSlotsPictureAndOpensItsLink)
{
    const QList<std::pair<const char*, QColor>> colors = {
        {"jbxx_in", Qt::red}, {"cg", Qt::green}, {"xs", Qt::blue}, {"ck", Qt::yellow}, {"sfkje", Qt::magenta}};
    QList<Slot> rows;
    for (const auto& [slot, color] : colors)
        rows << Slot{slot, QStringLiteral("http://ads.example/") + slot, png(color, QSize(120, 30))};
    setSlots(rows);
    for (const Host& h : kHosts) {
        SCOPED_TRACE(h.form);
        QLabel* area = areaOf(h.form, h.area);
        ASSERT_TRUE(area);
        const QString slot = QString::fromLatin1(h.area).mid(3);
        QColor want;
        for (const auto& [s, color] : colors)
            if (slot == QLatin1String(s)) want = color;
        const QImage img = shown(area);
        EXPECT_EQ(img.size(), slot == "jbxx_in" ? QSize(850, 50) : QSize(550, 50));  // stretched to the area
        EXPECT_EQ(middle(img), want);
        EXPECT_EQ(area->cursor().shape(), Qt::PointingHandCursor);
        ShellOpen::clearLog();
        click(area);
        EXPECT_EQ(ShellOpen::opened(), QStringList{"http://ads.example/" + slot});
        FormRegistry::closeAll();
    }
    EXPECT_TRUE(MsgBox::texts().isEmpty());
}

// The menu path written over the strip ends before the emblem of the program's own picture, at 1366×768.
TEST_F(BannerTest, ThePathEndsBeforeTheEmblem)
{
    for (const Host& h : kHosts) {
        SCOPED_TRACE(h.form);
        QLabel* area = areaOf(h.form, h.area);
        ASSERT_TRUE(area);
        QWidget* w = area->window();
        w->resize(1366, 768);
        QApplication::processEvents();
        const auto* path = w->findChild<QLabel*>(QStringLiteral("lblpath"));
        ASSERT_TRUE(path);
        const QSize picture = h.area == QLatin1String("Imgjbxx_in") ? QSize(850, 50) : QSize(550, 50);
        const int start = path->mapTo(w, path->contentsRect().topLeft()).x() - area->mapTo(w, QPoint()).x();
        EXPECT_LE(start + path->fontMetrics().horizontalAdvance(path->text()),
                  AdArt::pathRoom(picture.width(), picture.height()))
            << path->text().toStdString();
        FormRegistry::closeAll();
    }
}

TEST_F(BannerTest, OnlyWebLinksLongerThanFiveCharactersOpen)
{
    struct Case {
        const char* link;
        bool hand;
        bool opens;
    } cases[] = {
        {"  http://ads.example/cg  ", true, true},  // measured trimmed, handed on as stored
        {"https://ads.example/x", true, true},
        {"abcd", false, false},
        {" abcd ", false, false},
        {"abcde", true, false},
        {"http:/", true, false},
        {"/etc/passwd", true, false},
        {"file:///etc/passwd", true, false},
        {"C:\\Windows\\notepad.exe", true, false},
        {"notepad.exe", true, false},
        {"\\\\server\\share\\run.exe", true, false},
        {"ftp://ads.example/a", true, false},
        {"javascript:alert(1)", true, false},
        {"mailto:ad@ads.example", true, false},
        {"data/Quillondb_bzb.mdb", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        lc::lj_cg.clear();
        setSlots({{"cg", QString::fromLatin1(c.link), png(Qt::green)}});
        QLabel* area = areaOf("frmjxcgl_cgrkgl", "Imgcg");
        ASSERT_TRUE(area);
        EXPECT_EQ(area->cursor().shape(), c.hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
        ShellOpen::clearLog();
        click(area);
        EXPECT_EQ(ShellOpen::opened(), c.opens ? QStringList{QString::fromLatin1(c.link)} : QStringList());
        FormRegistry::closeAll();
    }
}

TEST_F(BannerTest, APictureThatDoesNotDecodeLeavesTheAreaEmptyButActive)
{
    QByteArray huge = png(Qt::red);  // a PNG header claiming 5000 x 1 pixels
    {
        QImage wide(5000, 1, QImage::Format_Mono);
        wide.fill(0);
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        wide.save(&buf, "PNG");
        huge = b;
    }
    QByteArray bmp;
    {
        QBuffer buf(&bmp);
        buf.open(QIODevice::WriteOnly);
        QImage(10, 10, QImage::Format_RGB32).save(&buf, "BMP");
    }
    const QByteArray pictures[] = {QByteArray(), QByteArray("not a picture at all"), png(Qt::red).left(30), bmp, huge};
    for (const QByteArray& pic : pictures) {
        lc::lj_xs.clear();
        setSlots({{"xs", "http://ads.example/xs", pic}});
        QLabel* area = areaOf("frmjxcgl_xsckgl", "Imgxs");
        ASSERT_TRUE(area) << "the host opens normally";
        EXPECT_TRUE(shown(area).isNull());
        ShellOpen::clearLog();
        click(area);
        EXPECT_EQ(ShellOpen::opened(), QStringList{"http://ads.example/xs"});
        FormRegistry::closeAll();
    }
    EXPECT_TRUE(MsgBox::texts().isEmpty());
}

TEST_F(BannerTest, LinksLiveForTheRunAndOnlyTheFirstRowCounts)
{
    setSlots({{"ck", "http://ads.example/first", png(Qt::yellow)}, {"ck", "http://ads.example/second", png(Qt::red)}});
    QLabel* area = areaOf("frmjxcgl_bsbygl", "Imgck");
    ASSERT_TRUE(area);
    EXPECT_EQ(middle(shown(area)), QColor(Qt::yellow));
    EXPECT_EQ(lc::lj_ck, "http://ads.example/first");

    // A Null link keeps the link read earlier in the run; the picture still shows.
    setSlots({{"ck", QVariant(), png(Qt::blue)}});
    area = areaOf("frmjxcgl_ckdbgl", "Imgck");
    EXPECT_EQ(middle(shown(area)), QColor(Qt::blue));
    ShellOpen::clearLog();
    click(area);
    EXPECT_EQ(ShellOpen::opened(), QStringList{"http://ads.example/first"});

    // A window brought to the front keeps its banner without reading the file again.
    setSlots({{"ck", "http://ads.example/later", png(Qt::green)}});
    area = areaOf("frmjxcgl_ckdbgl", "Imgck");
    EXPECT_EQ(middle(shown(area)), QColor(Qt::blue));
    FormRegistry::closeAll();

    // No file at all: the host opens with an empty area and the hand, and the slot's link of the run.
    Connection::closeIdle();
    for (const char* f : {"Korvan_jxc0.mdb", "Korvan_jxc1.mdb"}) ASSERT_TRUE(QFile::remove(AppPaths::dataFile(f)));
    area = areaOf("frmjxcgl_jrjcgl", "Imgck");
    ASSERT_TRUE(area);
    EXPECT_TRUE(shown(area).isNull());
    EXPECT_EQ(area->cursor().shape(), Qt::PointingHandCursor);
    ShellOpen::clearLog();
    click(area);
    EXPECT_EQ(ShellOpen::opened(), QStringList{"http://ads.example/first"});
    QLabel* empty = areaOf("frmjxcgl_fkdgl", "Imgsfkje");  // a slot nothing loaded yet: a dead click
    ShellOpen::clearLog();
    click(empty);
    EXPECT_TRUE(ShellOpen::opened().isEmpty());
    EXPECT_TRUE(MsgBox::texts().isEmpty());
}

TEST_F(BannerTest, TheMonthOfTheSystemClockChoosesTheFile)
{
    setSlots("Korvan_jxc0.mdb", {{"jbxx_in", "http://ads.example/even", png(Qt::red)}});
    setSlots("Korvan_jxc1.mdb", {{"jbxx_in", "http://ads.example/odd", png(Qt::blue)}});
    loginAsAdmin(QDate(2026, 3, 1));  // the business date plays no part
    struct Case {
        QDate today;
        QColor color;
        const char* link;
    } cases[] = {{QDate(2026, 2, 10), Qt::red, "http://ads.example/even"},
                 {QDate(2026, 3, 10), Qt::blue, "http://ads.example/odd"},
                 {QDate(2027, 12, 31), Qt::red, "http://ads.example/even"}};
    for (const Case& c : cases) {
        today(c.today);
        QLabel* area = areaOf("frmjbxx_ckgl", "Imgjbxx_in");
        ASSERT_TRUE(area);
        EXPECT_EQ(middle(shown(area)), c.color) << c.today.toString().toStdString();
        EXPECT_EQ(lc::lj_jbxx_in, c.link);
        FormRegistry::closeAll();
    }
}
