#include "ads/adslots.h"

#include <QBuffer>
#include <QImageReader>
#include <QUrl>

#include "core/context.h"
#include "platform/shellopen.h"

namespace AdSlots {

ConnectionPtr openReadOnly(const QString& connStr)
{
    ConnectionPtr c = Connection::open(connStr);
    return c && c->exec(QStringLiteral("PRAGMA query_only = 1")) ? c : nullptr;
}

Row read(const QString& ggbh)
{
    Row row;
    const QString conn = ConnStr_AdDb();
    if (!Db::exists(conn)) return row;
    ConnectionPtr c = openReadOnly(conn);
    RecordsetPtr rs = c ? c->query("SELECT lj, pic FROM jsb WHERE ggbh = ? ORDER BY id", {ggbh}) : nullptr;
    if (!rs || rs->eof()) return row;
    row.found = true;
    row.lj = rs->value("lj");
    row.pic = rs->value("pic").toByteArray();
    return row;
}

QString* link(const QString& ggbh)
{
    static const struct {
        const char* slot;
        QString* link;
    } kLinks[] = {{"jbxx_in", &lc::lj_jbxx_in}, {"cg", &lc::lj_cg},           {"xs", &lc::lj_xs},
                  {"ck", &lc::lj_ck},           {"sfkje", &lc::lj_sfkje},     {"dhjm_zxj", &lc::lj_dhjm_zxj},
                  {"dhjm_jbxx", &lc::lj_dhjm_jbxx}};
    for (const auto& l : kLinks)
        if (ggbh == QLatin1String(l.slot)) return l.link;
    return nullptr;
}

void takeLink(const QString& ggbh, const QVariant& lj)
{
    if (QString* l = link(ggbh); l && !lj.isNull()) *l = lj.toString();
}

bool showsHand(const QString& link)
{
    return link.trimmed().size() >= 5;
}

bool opensOnClick(const QString& link)
{
    return link.trimmed().size() > 5 && isWebLink(link);
}

bool isWebLink(const QString& link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool openLink(const QString& link)
{
    return isWebLink(link) && ShellOpen::open(link);
}

QImage decode(const QByteArray& bytes, const QSize& size)
{
    if (bytes.isEmpty() || bytes.size() > kMaxPictureBytes) return QImage();
    QByteArray data = bytes;
    QBuffer buf(&data);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf);
    const QByteArray format = reader.format().toLower();
    if (format != "png" && format != "jpeg" && format != "jpg") return QImage();
    const QSize s = reader.size();
    if (!s.isValid() || s.width() > kMaxPictureSide || s.height() > kMaxPictureSide) return QImage();
    QImage img = reader.read();
    if (img.isNull()) return QImage();
    return size.isValid() ? img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : img;
}

}  // namespace AdSlots
