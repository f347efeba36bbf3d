// The goods list of 10,000 goods in 100 categories: the first fill as the window opens, then a fill of all goods
// again through the fill method and through refresh on the root. Goal: a fill under 0.5 s.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "basedata/frmjbxx_spgl.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/flexgrid.h"
#include "support/fixture.h"

namespace {
constexpr int kGoods = 10000;
constexpr int kCategories = 100;

bool makeCatalogue()
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    if (!c || !c->begin()) return false;
    for (int k = 1; k <= kCategories; ++k)
        if (!c->exec("INSERT INTO spxxb_lb (nkey, ntext, pysz, nexpanded) VALUES (?, ?, ?, 0)",
                     {QStringLiteral("key%1").arg(k, 4, 10, QChar('0')), QStringLiteral("类别%1").arg(k),
                      QStringLiteral("L%1").arg(k)}))
            return false;
    for (int i = 0; i < kGoods; ++i) {
        const int k = i % kCategories + 1;
        if (!c->exec("INSERT INTO spxxb (lbkey, spbh, spmc, pysz, spdw, ggxh, tm, sb, bz, sxbj, xxbj, fjsx1, dqsl, "
                     "pjjj, pjsj) VALUES (?, ?, ?, 'SP', '个', '规格', ?, '商标', '备注', 100, 5, '红色', ?, ?, 0)",
                     {QStringLiteral("key%1").arg(k, 4, 10, QChar('0')),
                      QStringLiteral("L%1%2").arg(k).arg(i, 6, 10, QChar('0')), QStringLiteral("商品%1").arg(i),
                      QStringLiteral("69%1").arg(i, 11, 10, QChar('0')), i * 1.5, 12.345 + i % 17}))
            return false;
        if (!c->exec("INSERT INTO spxxb_jg (spid, ysjj, yssj) VALUES (?, 10, 12)", {c->lastInsertId()})) return false;
    }
    return c->commit();
}
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    TestSupport::makeDataFolder(dir.path());
    TestSupport::loginAsAdmin(QDate(2026, 12, 16));
    if (!makeCatalogue()) {
        std::fprintf(stderr, "cannot make the catalogue\n");
        return 1;
    }
    for (int round = 1; round <= 3; ++round) {
        auto* list = new frmjbxx_spgl;
        list->resize(1200, 800);
        QElapsedTimer t;
        t.start();
        list->show();  // the first activation fills the grid with all goods
        QCoreApplication::processEvents();
        list->VSFlexGrid1->viewport()->repaint();
        const qint64 first = t.elapsed();
        t.restart();
        list->zcx_spxxbsql_wgfz(frmjbxx_spgl::goodsQuery() + " ORDER BY lbkey");
        list->VSFlexGrid1->viewport()->repaint();
        const qint64 fill = t.elapsed();
        t.restart();
        list->cmdsx_Click();
        list->VSFlexGrid1->viewport()->repaint();
        const qint64 again = t.elapsed();
        std::printf(
            "round %d: %d rows; window opened with its first fill %lld ms, fill of all goods %lld ms, "
            "refresh on the root %lld ms (goal: a fill under 500 ms)\n",
            round, list->VSFlexGrid1->Rows() - 1, static_cast<long long>(first), static_cast<long long>(fill),
            static_cast<long long>(again));
        delete list;
    }
    return 0;
}
