#include "support/workstation.h"

#include <QThread>
#include <cstdio>

#include "core/context.h"
#include "core/numbering.h"
#include "platform/apppaths.h"
#include "posting/steps.h"
#include "support/fixture.h"

namespace TestSupport {

Document stagedReceipt(Connection& c, const ReceiptRows& rows, QRandomGenerator& rng, int lines, double sfje)
{
    Document d;
    d.head.autodjh = d.head.djh = "CGRK-" + SwTimeDJH("cgb", lc::dlrq, &c);
    d.head.dwid = rows.gys;
    d.head.ckid = rows.ck;
    d.head.yhzhid = rows.bank;
    d.head.jbrid = rows.jbr;
    d.head.ywrq = lc::dlrq;
    d.head.zdr = lc::czyXm;
    for (int i = 0; i < lines; ++i) {
        DocLine l;
        l.spid = rows.goods[int(rng.bounded(int(rows.goods.size())))];
        l.sl = 1 + int(rng.bounded(5));
        l.dj = QList<double>{10, 12.5, 20}[int(rng.bounded(3))];
        l.je = l.sl * l.dj;
        d.lines.push_back(l);
        d.head.hjje += l.je;
    }
    d.head.yhhje = d.head.hjje;
    d.head.sfje = sfje;
    d.head.qkje = d.head.yhhje - d.head.sfje;
    d.head.fjfy = 5;
    // As the fee dialog stages its lines: under the fee series' number it proposed, in a transaction of their own.
    const QString fee = "QTSZ-" + SwTimeDJH("qtszb", lc::dlrq, &c);
    const QVariantList doc{lc::sessionKey(), d.head.autodjh};
    if (!(c.begin(Connection::Isolation::Rows) &&
          c.exec("DELETE FROM Temp_fjfy WHERE sessionkey=? AND dyautodjh=?", doc) &&
          c.exec("INSERT INTO Temp_fjfy (sessionkey, djh, autodjh, dyautodjh, fymc, szlx, je) VALUES (?, ?, ?, ?, "
                 "'运费', '支出', -5)",
                 {lc::sessionKey(), fee, fee, d.head.autodjh}) &&
          c.commit()))
        c.rollback();
    return d;
}

int holdOpen(const QStringList& args, const std::function<PostResult(Connection&)>& work, Hold hold)
{
    AppPaths::setAppDir(args.value(0));
    loginAsAdmin(QDate(2024, 3, 15));
    const PostResult r = Posting::inTransaction([&](Connection& c) {
        const PostResult done = work(c);
        std::printf("done\n");
        std::fflush(stdout);
        if (hold == Hold::UntilTold)
            std::getchar();  // a line, or the end of the input when the test lets go of the process
        else
            QThread::msleep(1500);
        return done;
    });
    return r.ok() ? 0 : 1;
}

int saveHeldOpen(const QStringList& args)
{
    return holdOpen(
        args,
        [](Connection& c) {
            return c.exec("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG9999', '另一工作站')") ? PostResult{}
                                                                                            : Posting::failed(c);
        },
        Hold::UntilTold);
}

bool heldSaveCommitted()
{
    RecordsetPtr rs = ExecSQL("SELECT count(*) FROM ygxxb WHERE ygbh = 'YG9999'");
    return rs && rs->integer(0) == 1;
}
}  // namespace TestSupport
