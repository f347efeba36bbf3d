#include "core/context.h"

#include "core/db.h"
#include "core/scratch.h"

namespace lc {

void reset()
{
    DataName = QString::fromUtf8(kMainFile);
    CountYear = czyid = 0;
    czyUser.clear();
    czyXm.clear();
    czyQx.clear();
    dlrq = QDate();
    qybz = dqndbz = xjzhid = jews = xsws = 0;
    xjzhidRead = false;
    xz_lbkey.clear();
    xz_lbmc.clear();
    xz_dwid = 0;
    xz_dwmc.clear();
    xz_jhdz.clear();
    xz_lxr.clear();
    xz_lxrsj.clear();
    xz_spmc.clear();
    xz_spbh.clear();
    xz_spid.clear();
    xz_spdw.clear();
    xz_ggxh.clear();
    xz_sj = xz_jj = 0;
    fjfy_hj = 0;
    lj_dhjm_jbxx.clear();
    lj_dhjm_zxj.clear();
    lj_jbxx_in.clear();
    lj_sfkje.clear();
    lj_cg.clear();
    lj_xs.clear();
    lj_ck.clear();
}

QString sessionKey()
{
    return Scratch::processKey();
}

bool isAdmin()
{
    return czyUser == QLatin1String(kAdmin);
}

bool hasRight(int position)
{
    if (position == kAdminPosition) return isAdmin();
    return position >= 1 && position <= czyQx.size() && czyQx.at(position - 1) == QLatin1Char('1');
}

bool inOpeningPhase()
{
    return qybz != 1;
}

bool readCashAccount()
{
    RecordsetPtr rs =
        ExecSQL(QStringLiteral("SELECT id FROM yhzhb WHERE yhmc=? ORDER BY id"), {QStringLiteral("现金")});
    if (!rs) return false;
    xjzhid = rs->eof() ? 0 : int(rs->integer("id"));
    xjzhidRead = true;
    return true;
}

}  // namespace lc
