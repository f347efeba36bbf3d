// Speed of the receipt form's save: a receipt of 20 lines checked and saved through the form (its checks, the
// posting library in one transaction, the commit and the close), first on a fresh database and then after
// 2,000 more receipts (fifty a day), to show that the form's checks do not slow down as documents accumulate.
// Goals: a save under 20 ms; the last saves at most 1.5 times as slow as the first.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "benchkit.h"
#include "core/context.h"
#include "core/db.h"
#include "editors/docbits.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "purchasing/frmjxcgl_cgrkd.h"
#include "support/fixture.h"

namespace {
const int kLines = 20;
constexpr double kSaveGoalMs = 20, kGrowthGoal = 1.5;

void choose(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// One receipt entered as a clerk would leave it before pressing save; the time of the save alone.
double saveMs(qint64 gys, int n)
{
    frmjxcgl_cgrkd f;
    f.Editbz = "Add";
    f.Form_Load();
    f.txtdwmc->setText("华东供应商");
    DocBits::setTag(f.txtdwmc, QString::number(gys));
    choose(f.cbockmc, "一号库");
    choose(f.cbojbr, "张三");
    FlexGrid* g = f.VSFlexGrid1;
    g->setRows(kLines + 1);
    for (int r = 1; r <= kLines; ++r) {
        const int sp = 1 + (n + r) % 200;
        for (int c = 0; c < g->Cols(); ++c) {
            const QString key = g->ColKey(c);
            if (key == "spid") g->setTextMatrix(r, c, QString::number(sp));
            if (key == "sl") g->setTextMatrix(r, c, "3.00");
            if (key == "dj") g->setTextMatrix(r, c, "10.0000");
            if (key == "je") g->setTextMatrix(r, c, "30.0000");
        }
    }
    f.txthjje->setText("600.0000");
    f.txtsfje->setText("100");
    MsgBox::clearLog();
    const BenchKit::Timer t;
    f.cmdbc_Click();
    const double ms = t.ms();
    return MsgBox::lastText() == "保存成功!" ? ms : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgBox::setTestMode(true);
    Modal::setTestMode(true);
    QTemporaryDir dir;
    TestSupport::makeDataFolder(dir.path());
    TestSupport::loginAsAdmin(QDate(2026, 12, 16));  // the save tests the operator's edit right
    lc::xjzhid = 1;
    ConnectionPtr c = Connection::open(ConnStr_Main());
    c->begin();
    c->exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '一号库')");
    c->exec("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG0001', '张三')");
    c->exec("INSERT INTO wldwb (dwlx, dwbh, dwmc) VALUES (1, 'GYS0001', '华东供应商')");
    const qint64 gys = c->lastInsertId();
    for (int i = 0; i < 200; ++i)
        c->exec("INSERT INTO spxxb (spbh, spmc, spdw) VALUES (?, ?, '个')",
                {QString("SP%1").arg(i), QString("商品%1").arg(i)});
    c->commit();
    c.reset();

    const int total = argc > 1 ? std::max(200, atoi(argv[1])) : 2000;
    std::vector<double> first, last;
    for (int n = 0; n < total; ++n) {
        lc::dlrq = QDate(2026, 1, 1).addDays(n / 50);  // fifty receipts a business day
        const double ms = saveMs(gys, n);
        if (ms < 0) {
            std::printf("save %d failed: %s\n", n, qPrintable(MsgBox::texts().join(" / ")));
            return 1;
        }
        if (n < 100) first.push_back(ms);
        if (n >= total - 100) last.push_back(ms);
    }
    const double f = BenchKit::median(first), l = BenchKit::median(last);
    std::printf(
        "receipt form save of %d lines (checks, postings, commit, close): %.2f ms for the first 100 (goal: under "
        "%.0f ms, %s), %.2f ms for the last 100 of %d (goal: at most %.1f times the first, %s)\n",
        kLines, f, kSaveGoalMs, BenchKit::verdict(f < kSaveGoalMs), l, total, kGrowthGoal,
        BenchKit::verdict(l <= kGrowthGoal * f));
    return BenchKit::status();
}
