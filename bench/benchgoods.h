#pragma once
// A catalogue of goods as a shop with a large assortment keeps it: names put together from common words and a
// model number, their pinyin initials, codes, bar codes, units, and a price row each, in 100 categories.
#include <QStringList>

#include "core/db.h"
#include "core/pinyin.h"

namespace BenchKit {
inline bool makeGoods(int goods, int categories = 100)
{
    static const QStringList words = {"螺丝", "螺母", "钢管", "电线", "开关", "插座", "灯泡", "水管", "阀门", "轴承",
                                      "胶带", "油漆", "手套", "扳手", "钻头", "铁钉", "角钢", "合页", "门锁", "刷子"};
    static const QStringList kinds = {"不锈钢", "铜质", "塑料", "镀锌", "加厚", "家用", "工业", "防水"};
    static const QStringList units = {"个", "只", "米", "箱", "包"};
    ConnectionPtr c = Connection::open(ConnStr_Main());
    if (!c || !c->begin()) return false;
    for (int k = 1; k <= categories; ++k)
        if (!c->exec("INSERT INTO spxxb_lb (nkey, ntext, pysz, nexpanded) VALUES (?, ?, ?, 0)",
                     {QStringLiteral("key%1").arg(k, 4, 10, QChar('0')), QStringLiteral("类别%1").arg(k),
                      QStringLiteral("LB%1").arg(k)}))
            return false;
    for (int i = 0; i < goods; ++i) {
        const int k = i % categories + 1;
        const QString name =
            kinds.at(i / 7 % kinds.size()) + words.at(i % words.size()) + QStringLiteral("M%1").arg(i % 997);
        if (!c->exec("INSERT INTO spxxb (lbkey, spbh, spmc, pysz, spdw, ggxh, tm, sb, bz, sxbj, xxbj, fjsx1, dqsl, "
                     "pjjj, pjsj) VALUES (?, ?, ?, ?, ?, '规格', ?, '商标', '备注', 100, 5, '红色', ?, ?, 0)",
                     {QStringLiteral("key%1").arg(k, 4, 10, QChar('0')),
                      QStringLiteral("SP%1").arg(i, 6, 10, QChar('0')), name, GetPysz(name), units.at(i % units.size()),
                      QStringLiteral("69%1").arg(i, 11, 10, QChar('0')), i % 50 * 1.5, 12.345 + i % 17}))
            return false;
        if (!c->exec("INSERT INTO spxxb_jg (spid, ysjj, yssj) VALUES (?, 10, 12)", {c->lastInsertId()})) return false;
    }
    return c->commit();
}
}  // namespace BenchKit
