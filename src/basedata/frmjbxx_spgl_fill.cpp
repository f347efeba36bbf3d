// What the goods list's grid shows: the twenty keys the fill knows, the field each reads and its number format.
#include <QHash>

#include "basedata/frmjbxx_spgl.h"

QString frmjbxx_spgl::goodsQuery()
{
    return QStringLiteral(
        "SELECT spxxb.*, spxxb_lb.ntext, spxxb_lb.nkey FROM spxxb INNER JOIN spxxb_lb ON "
        "spxxb.lbkey = spxxb_lb.nkey");
}

CategoryList::Format frmjbxx_spgl::cellFormat(const QString& key, QString* field) const
{
    static const QHash<QString, std::pair<const char*, Format>> keys = {
        {"id", {"id", Format::Text}},         {"lbkey", {"nkey", Format::Text}},
        {"sslb", {"ntext", Format::Text}},    {"spbh", {"spbh", Format::Text}},
        {"spmc", {"spmc", Format::Text}},     {"pysz", {"pysz", Format::Text}},
        {"spdw", {"spdw", Format::Text}},     {"ggxh", {"ggxh", Format::Text}},
        {"tm", {"tm", Format::Text}},         {"sb", {"sb", Format::Text}},
        {"bz", {"bz", Format::Text}},         {"fjsx1", {"fjsx1", Format::Text}},
        {"fjsx2", {"fjsx2", Format::Text}},   {"fjsx3", {"fjsx3", Format::Text}},
        {"fjsx4", {"fjsx4", Format::Text}},   {"dqsl", {"dqsl", Format::Quantity}},
        {"sxbj", {"sxbj", Format::Quantity}}, {"xxbj", {"xxbj", Format::Quantity}},
        {"pjjj", {"pjjj", Format::Amount}},   {"pjsj", {"pjsj", Format::Amount}}};
    const auto it = keys.constFind(key);
    if (it == keys.constEnd()) return Format::Text;
    *field = QString::fromLatin1(it->first);
    return it->second;
}
