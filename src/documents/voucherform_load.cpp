// Loading the voucher form: the set-up, a new voucher's number, or a stored voucher; the documents grid.
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "common/grid.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "documents/idcombo.h"
#include "documents/voucherform.h"
#include "editors/docbits.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "posting/voucherdoc.h"

using DocBits::setTag;

void VoucherForm::Form_Load()
{
    applyYearRule();
    setupGrid();
    VSFlexGrid1->setSortMode(0);
    m_drop->init();
    txtzdr->setText(lc::czyXm);
    const QString number = newNumber(QLatin1String(m_vk.doc->voucher->prefix), QLatin1String(m_vk.doc->voucher->table));
    setTag(txtdjh, number);
    txtdjh->setText(number);
    txtbcfkje->setText(Fmt_Je(0));
    dtpdqrq->setDate(lc::dlrq);
    m_jbr->reload();
    m_yhzh->reload();
    m_yhzh->chooseText(QStringLiteral("现金"));
    if (Editbz == QLatin1String("Edit")) loadStored();
}

void VoucherForm::loadStored()
{
    Voucher v;
    ConnectionPtr c = Connection::open(ConnStr_Main());
    PostResult r =
        c ? loadVoucher(*c, *m_vk.doc->voucher, voucherId, &v, &voucherVer) : PostResult{PostStatus::Failed, {}};
    RecordsetPtr partner;
    if (r.ok()) partner = c->query(QStringLiteral("SELECT dwmc FROM wldwb WHERE id=?"), {v.dwid});
    if (r.ok() && found(partner) == Found::Failed) r = Posting::failed(*c);
    if (!r.ok()) {
        // Never shown as a new voucher: nothing of it is shown, and its save is refused.
        loadFailed(r);
        for (QLineEdit* e : {txtdjh, txtzdr, txtbcfkje}) e->clear();
        setTag(txtdjh, QString());
        cboyhzh->setCurrentIndex(-1);
        setTag(cboyhzh, QString());
        return;
    }
    // A row it names that is gone is said, and its box is left empty: the save asks for a real one.
    QStringList gone;
    if (found(partner) == Found::Yes) {
        m_drop->setTextQuietly(partner->str(0));
        setTag(txtdwmc, QString::number(v.dwid));
    } else {
        gone << captionName(m_vk.partnerLabel);
    }
    if (v.sys == 1) {
        cmdbc->setEnabled(false);
        lbltx->setText(m_vk.doc->systemEdit);
    } else {
        lbltx->clear();
    }
    dtpdqrq->setDate(v.ywrq);
    txtdjh->setText(v.djh);
    setTag(txtdjh, v.autodjh);
    txtbz->setText(v.bz);
    txtzdr->setText(v.zdr);
    txtbcfkje->setText(Fmt_Je(v.amount));
    // By the stored ids: of two rows of one name the voucher keeps its own.
    if (!m_yhzh->chooseStored(v.yhzhid)) gone << captionName(m_vk.accountLabel);
    if (!m_jbr->chooseStored(v.jbrid)) gone << QStringLiteral("经办人");
    m_drop->hide();
    chkqk->setEnabled(false);
    cmdfp->setEnabled(false);
    // Without its lines a save would store the voucher as settling nothing.
    if (!fillStored(voucherId)) {
        loadFailed();
        viewOnly();
    }
    sayGone(gone);
}

namespace {
// The grid's rows from a statement whose fields are id, djlx, djh, autodjh, ywrq, jbrid, yhhje, yfje, wfje and
// bcfk, by the columns' keys: returns in red with their document amount negated, and their paid and open
// amounts too when they come from the document (`negateAll`) rather than from a stored line. The eleventh field,
// the document's open amount as stored, goes to `listedOpen` by id, for the save to find it unchanged.
// False when a read failed: the grid then shows no rows, which is no answer.
bool fillRows(FlexGrid* g, const VoucherKind& vk, const QString& settledKey, bool negateAll, const QString& sql,
              const QVariantList& params, QHash<qint64, double>* listedOpen)
{
    g->setRows(1);
    listedOpen->clear();
    QHash<qint64, QString> handlers;
    if (!ExecSQL_ForEach(QStringLiteral("SELECT id, ygmc FROM ygxxb"), {},
                         [&](const RowReader& rs) { handlers.insert(rs.value(0).toLongLong(), rs.str(1)); }))
        return false;
    const QString keys[] = {QLatin1String(vk.docKey), "djlx", "djh", "autodjh", "ywrq", "jbr", "yhhje", "yfje", "wfje", settledKey};
    int cols[std::size(keys)];
    for (size_t i = 0; i < std::size(keys); ++i) cols[i] = DocBits::keyCol(g, keys[i]);
    std::vector<QStringList> rows;
    std::vector<int> returns;
    const bool read = ExecSQL_ForEach(sql, params, [&](const RowReader& rs) {
        QStringList cells;
        cells.resize(g->Cols());
        const bool ret = !rs.isNull(1) && rs.value(1).toInt() == vk.returnType;
        auto put = [&](int k, const QString& text) {
            if (cols[k] >= 0) cells[cols[k]] = text;
        };
        for (int k = 0; k < 4; ++k)
            if (!rs.isNull(k)) put(k, rs.str(k));
        if (!rs.isNull(4)) put(4, rs.str(4).left(10));
        put(5, handlers.value(rs.value(5).toLongLong()));
        for (int k = 6; k < 10; ++k) {
            if (rs.isNull(k)) continue;
            const bool negate = ret && (k == 6 || (negateAll && k < 9));
            put(k, Fmt_Je((negate ? -rs.num(k) : rs.num(k)) + 0.0));  // + 0.0: no "-0.00"
        }
        if (!rs.isNull(0) && !rs.isNull(10)) listedOpen->insert(rs.value(0).toLongLong(), rs.num(10));
        if (ret) returns.push_back(int(rows.size()) + 1);
        rows.push_back(std::move(cells));
    });
    if (!read) {
        listedOpen->clear();
        return false;
    }
    if (rows.empty()) return true;
    g->appendRows(rows);
    for (int r : returns) g->setCell(FlexGrid::cellForeColor, r, 1, QColor(255, 0, 0), r, g->Cols() - 1);
    Grid_RowNo(g);
    g->Select(1, 0);
    return true;
}
}  // namespace

bool VoucherForm::fillOpen(qint64 dwid)
{
    const VoucherKind& k = *m_vk.doc->voucher;
    QString sql = QStringLiteral("SELECT id, djlx, djh, autodjh, ywrq, jbrid, yhhje, sfje, qkje, 0, qkje FROM ") +
                  QLatin1String(k.docTable) + QStringLiteral(" WHERE dwid = ?");
    QVariantList params{dwid};
    if (chkqk->isChecked()) {
        // Open after rounding to the amount decimals: a residue below half a cent counts as settled.
        sql += QStringLiteral(" AND ABS(qkje) >= ?");
        params << 0.5 / std::pow(10.0, lc::jews);
    }
    return fillRows(VSFlexGrid1, k, m_vk.settledKey, true, sql + QStringLiteral(" ORDER BY djlx, ywrq, id"), params,
                    &m_listedOpen);
}

bool VoucherForm::fillStored(qint64 id)
{
    const VoucherKind& k = *m_vk.doc->voucher;
    const QString sql = k.sql(
                            "SELECT d.id, d.djlx, d.djh, d.autodjh, d.ywrq, d.jbrid, d.yhhje, m.yfje, m.wfje, "
                            "m.hxje, d.qkje FROM {l} m INNER JOIN ") +
                        QLatin1String(k.docTable) + k.sql(" d ON m.{d} = d.id WHERE m.{p} = ? ORDER BY m.id");
    return fillRows(VSFlexGrid1, k, m_vk.settledKey, false, sql, {id}, &m_listedOpen);
}
