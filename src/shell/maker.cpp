#include "shell/maker.h"

#include "platform/apppaths.h"

namespace Maker {
namespace {
QString setting(const char* key, const char* def)
{
    return Settings::value(QStringLiteral("Maker/") + QLatin1String(key), QString::fromUtf8(def)).toString();
}
}  // namespace

QString webHost()
{
    return setting("WebHost", "www.korvan.example");
}
QString webAddress()
{
    return QStringLiteral("http://") + webHost();
}
QString homePage()
{
    return setting("HomePage", "http://www.korvan.example");
}
QString telephone()
{
    return setting("Telephone", "010-00000000");
}
QString adContact()
{
    return setting("AdContact", "ad@korvan.example");
}
QString serviceContact()
{
    return setting("ServiceContact", "400-000-0000");
}
QString statusNotice()
{
    return setting("Notice", "欢迎使用Korvan进销存管理系统！广告联系：") + adContact();
}
QString statusSlogan()
{
    return setting("Slogan", "简单好用，账目清楚。服务电话：") + serviceContact();
}
QString adResourceUrl()
{
    const int port = Settings::value(QStringLiteral("Maker/AdPort"), 80).toInt();
    const QString host = port == 80 ? webHost() : webHost() + ':' + QString::number(port);
    return QStringLiteral("http://") + host + QStringLiteral("/adver/KorvanAdver_jxc.doc");
}
}  // namespace Maker
