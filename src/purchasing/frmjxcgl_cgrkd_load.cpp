// Loading the receipt form: the common set-up, a new receipt's number, or a stored receipt with its lines,
// its payment lock and its fee lines staged for the fee dialog and the save.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/context.h"
#include "core/db.h"
#include "core/grid.h"
#include "core/numfmt.h"
#include "editors/docbits.h"
#include "editors/dropdown.h"
#include "platform/flexgrid.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "purchasing/fjfy.h"
#include "purchasing/frmjxcgl_cgrkd.h"
#include "purchasing/idcombo.h"

using DocBits::setTag;

void frmjxcgl_cgrkd::Form_Load()
{
    applyYearRule();
    if (lc::dqndbz == 0) cmdqz->setEnabled(false);  // a closed year takes no clearing either
    setupGrid();
    m_drop->init();
    txtzdr->setText(lc::czyXm);
    m_jbr->reload();
    m_yhzh->reload();
    m_yhzh->chooseText(QStringLiteral("现金"));
    m_ck->reload();
    if (Editbz == QLatin1String("Add")) {
        const QString number = newNumber(QStringLiteral("CGRK-"), QStringLiteral("cgb"));
        setTag(txtdjh, number);
        txtdjh->setText(number);
        txtfjfy->setText(Fmt_Je(0));
        dtpdqrq->setDate(lc::dlrq);
        cgbid = 0;
    } else if (Editbz == QLatin1String("Edit")) {
        loadStored();
    }
}

void frmjxcgl_cgrkd::loadStored()
{
    RecordsetPtr lock = ExecSQL(QStringLiteral("SELECT fkb.id FROM fkb INNER JOIN fkb_mx ON fkb.id = fkb_mx.fkbid "
                                               "WHERE fkb.sys = 0 AND fkb_mx.cgbid = ? LIMIT 1"),
                                {cgbid});
    if (lock && !lock->eof()) {
        lbltx->setText(QStringLiteral("此单已开始付款，无法修改！"));
        cmdbc->setEnabled(false);
    }
    RecordsetPtr h = ExecSQL(QStringLiteral("SELECT cgb.*, wldwb.dwmc, ygxxb.ygmc, ckglb.ckmc, yhzhb.yhmc FROM cgb "
                                            "INNER JOIN wldwb ON cgb.dwid = wldwb.id "
                                            "INNER JOIN ygxxb ON cgb.jbrid = ygxxb.id "
                                            "INNER JOIN ckglb ON cgb.ckid = ckglb.id "
                                            "INNER JOIN yhzhb ON cgb.yhzhid = yhzhb.id WHERE cgb.id = ?"),
                             {cgbid});
    if (!h || h->eof()) {
        MsgBox::info(QStringLiteral("该单据已被网络其他用户删除！"), this);
        return;
    }
    cgbver = h->integer("ver");
    txtdjh->setText(h->str("djh"));
    setTag(txtdjh, h->str("autodjh"));
    txtdwmc->setText(h->str("dwmc"));
    setTag(txtdwmc, h->str("dwid"));
    dtpdqrq->setDate(QDate::fromString(h->str("ywrq").left(10), Qt::ISODate));
    if (!h->isNull("zdr")) txtzdr->setText(h->str("zdr"));
    txthjje->setText(Fmt_Je(h->num("hjje")));
    // The amount agreed after the discount, as stored, so that saving the receipt unchanged changes nothing.
    if (!h->isNull("yhhje")) txtyhhje->setText(Fmt_Je(h->num("yhhje")));
    txtsfje->setText(Fmt_Je(h->num("sfje")));
    txtfjfy->setText(Fmt_Je(h->num("fjfy")));
    txtbz->setText(h->str("bz"));
    // By the stored ids: two items of one name never swap the receipt's warehouse, account or handler.
    m_ck->chooseId(h->integer("ckid"));
    m_jbr->chooseId(h->integer("jbrid"));
    m_yhzh->chooseId(h->integer("yhzhid"));
    m_drop->hide();

    RecordsetPtr l =
        ExecSQL(QStringLiteral("SELECT cgb_mx.*, spxxb.spbh, spxxb.spmc, spxxb.ggxh, spxxb.spdw FROM cgb_mx "
                               "INNER JOIN spxxb ON cgb_mx.spid = spxxb.id WHERE cgb_mx.cgbid = ? "
                               "ORDER BY cgb_mx.id"),
                {cgbid});
    FlexGrid* g = VSFlexGrid1;
    for (; l && !l->eof(); l->moveNext()) {
        const int r = g->Rows();
        g->setRows(r + 1);
        for (int c = 0; c < g->Cols(); ++c) {
            const QString key = g->ColKey(c);
            QString text;
            if (key == QLatin1String("sl")) {
                if (!l->isNull("sl")) text = Fmt_Sl(l->num("sl"));
            } else if (key == QLatin1String("dj")) {
                if (!l->isNull("dj")) text = Fmt_Je(l->num("dj"));
            } else if (key == QLatin1String("je")) {
                // The amount that was posted; rows without one show quantity times price.
                if (!l->isNull("je"))
                    text = Fmt_Je(l->num("je"));
                else if (!l->isNull("sl") && !l->isNull("dj"))
                    text = Fmt_Je(l->num("sl") * l->num("dj"));
            } else if (key == QLatin1String("yrdhbid")) {
                if (l->integer("yrdhbid") != 0) text = l->str("yrdhbid");
            } else if (QStringList{"spid", "spbh", "spmc", "ggxh", "spdw", "bz", "yrdjh"}.contains(key)) {
                text = l->str(key);
            } else {
                continue;
            }
            g->setTextMatrix(r, c, text);
        }
    }
    Grid_RowNo(g);
    if (g->Rows() >= 2) g->Select(1, 0);
    stageFees();
}

// The stored fee lines, staged for this program under the receipt's system number. The save makes the fee voucher
// anew from the staged lines, so a receipt whose fees could not be staged is not saved: it would lose them.
void frmjxcgl_cgrkd::stageFees()
{
    const QString key = DocBits::tag(txtdjh);
    if (key.isEmpty() || Fjfy::stageStored(key)) return;
    Log::write("frmjxcgl_cgrkd: staging the stored fees of " + key + " failed");
    lbltx->setText(QStringLiteral("附加费用读取失败，无法修改！"));
    cmdbc->setEnabled(false);
}
