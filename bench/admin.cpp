// Backup, year-end close (each step) and restore of a generated year of 100,000 documents (about 500,000 lines)
// on 10,000 goods, 5 warehouses and 400 partners with balances. Goal: each under a minute.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "admin/backup.h"
#include "admin/restore.h"
#include "admin/yearclose.h"
#include "benchgoods.h"
#include "benchkit.h"
#include "core/context.h"
#include "core/db.h"
#include "support/fixture.h"

namespace {
constexpr int kGoods = 10000, kWarehouses = 5, kPartners = 400, kDocuments = 100000, kLines = 5;
constexpr double kGoalS = 60;

bool makeYear()
{
    ConnectionPtr c = Connection::open(ConnStr_Main());
    if (!c || !c->begin()) return false;
    std::vector<qint64> warehouses, partners;
    for (int w = 1; w <= kWarehouses; ++w) {
        if (!c->exec("INSERT INTO ckglb (ckbh, ckmc) VALUES (?, ?)",
                     {QStringLiteral("CK%1").arg(w), QStringLiteral("%1号库").arg(w)}))
            return false;
        warehouses.push_back(c->lastInsertId());
    }
    for (int p = 0; p < kPartners; ++p) {
        if (!c->exec("INSERT INTO wldwb (dwlx, dwbh, dwmc, qkje) VALUES (?, ?, ?, ?)",
                     {p % 2 + 1, QStringLiteral("DW%1").arg(p), QStringLiteral("往来单位%1").arg(p), 10.0 * (p + 1)}))
            return false;
        partners.push_back(c->lastInsertId());
    }
    const qint64 firstGoods = c->scalar("SELECT MIN(id) FROM spxxb").toLongLong();
    for (int g = 0; g < kGoods; ++g)
        for (int w = 0; w < kWarehouses; w += 2)
            if (!c->exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, ?)",
                         {warehouses[size_t(w)], firstGoods + g, double((g + w) % 7)}))
                return false;
    struct Kind {
        const char *head, *lines, *key;
        int djlx;
    };
    const Kind kinds[] = {{"cgb", "cgb_mx", "cgbid", 0}, {"xsb", "xsb_mx", "xsbid", 0}, {"dhb", "dhb_mx", "dhbid", 0},
                          {"jrjcb", "jrjcb_mx", "jrjcbid", 1}, {"xsb", "xsb_mx", "xsbid", 1}};
    for (int i = 0; i < kDocuments; ++i) {
        const Kind& k = kinds[i % std::size(kinds)];
        const QString d = QDate(2024, 1, 1).addDays(qint64(i) * 366 / kDocuments).toString(Qt::ISODate);
        const QString djh = QStringLiteral("D%1").arg(i, 6, 10, QChar('0'));
        if (!c->exec("INSERT INTO " + QString::fromLatin1(k.head) + " (djh, autodjh, ywrq, djlx, dwid) VALUES (?,?,?,?,?)",
                     {djh, djh, d, k.djlx, partners[size_t(i % kPartners)]}))
            return false;
        const qint64 id = c->lastInsertId();
        QString sql = QStringLiteral("INSERT INTO %1 (%2, spid, sl) VALUES ").arg(k.lines, k.key);
        QVariantList values;
        for (int l = 0; l < kLines; ++l) {
            sql += l ? ", (?, ?, ?)" : "(?, ?, ?)";
            values << id << firstGoods + (i * 7 + l * 997) % kGoods << 1 + (i + l) % 9;
        }
        if (!c->exec(sql, values)) return false;
    }
    return c->commit();
}

void report(const char* what, double s)
{
    std::printf("%s: %.1f s (goal: under %.0f s, %s)\n", what, s, kGoalS, BenchKit::verdict(s < kGoalS));
}
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir, folder;
    TestSupport::makeDataFolder(dir.path());
    TestSupport::loginAsAdmin(QDate(2024, 12, 31));
    Connection::open(ConnStr_Account())->exec("UPDATE CountInfo SET \"year\"=2024, BeginDate='2024-01-01'");
    if (!BenchKit::makeGoods(kGoods) || !makeYear()) {
        std::fprintf(stderr, "cannot make the year\n");
        return 1;
    }
    Connection::closeIdle();
    QElapsedTimer t;
    t.start();
    QString why;
    const QString target = folder.filePath("Quillondb20241231120000.BAK");
    if (!Admin::backupTo(target, &why)) std::fprintf(stderr, "backup: %s\n", qPrintable(why));
    report("backup", double(t.nsecsElapsed()) / 1e9);

    QString step;
    QElapsedTimer s;
    auto done = [&] {
        if (!step.isEmpty()) report(qPrintable("year-end close, " + step), double(s.nsecsElapsed()) / 1e9);
    };
    t.restart();
    const Admin::Outcome r = Admin::closeYear([&](const char* name) {
        done();
        step = QString::fromLatin1(name);
        s.restart();
    });
    done();
    if (!r.ok) std::fprintf(stderr, "close: %s\n", qPrintable(r.message));
    report("year-end close, all steps", double(t.nsecsElapsed()) / 1e9);

    t.restart();
    if (const Admin::Outcome restored = Admin::restoreFrom(target); !restored.ok)
        std::fprintf(stderr, "restore: %s\n", qPrintable(restored.message));
    report("restore", double(t.nsecsElapsed()) / 1e9);
    TestSupport::dropDataFolder();
    return BenchKit::status();
}
