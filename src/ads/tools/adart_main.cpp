// Writes the shipped rows of the advertisement databases, with the program's own pictures, as a database
// script: jxc_adart <file.sql>
#include <QFile>
#include <QGuiApplication>

#include "ads/adart.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) return 2;
    const QString host = QStringLiteral("http://www.korvan.example");
    struct Row {
        const char* slot;
        const char* path;
    };
    const Row rows[] = {{"jbxx_in", "/jxc/jbxx.html"}, {"cg", "/jxc/cg.html"},         {"xs", "/jxc/xs.html"},
                        {"ck", "/jxc/ck.html"},           {"sfkje", "/jxc/sfk.html"},     {"dhjm_zxj", "/jxc/"},
                        {"dhjm_jbxx", "/jxc/news.html"},  {"tp", "/jxc/thanks.html"}};
    QByteArray sql = "-- The advertisement slots a new installation ships: the program's own pictures (PNG) and links.\n"
                     "-- Made by jxc_adart (src/ads/tools); do not edit.\n";
    for (const Row& r : rows) {
        const QImage img = AdArt::slotPicture(QString::fromLatin1(r.slot));
        const QByteArray pic = img.isNull() ? QByteArray("NULL") : "X'" + AdArt::encode(img, "PNG").toHex() + "'";
        sql += "INSERT INTO jsb (ggbh, lj, pic) VALUES ('" + QByteArray(r.slot) + "', '" + (host + r.path).toLatin1() +
               "', " + pic + ");\n";
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(sql) != sql.size()) return 1;
    return 0;
}
