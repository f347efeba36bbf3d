// Saving the goods editor: the checks of every mode, then a new item ("Add", "NewAdd") or the changes of a
// stored one ("Edit"). The goods row and its price row are written in one transaction; the latest purchase and
// sale prices are the postings' and are never written here.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "basedata/categorydata.h"
#include "basedata/categorykind.h"
#include "basedata/categorytree.h"
#include "basedata/frmjbxx_spgl_editsp.h"
#include "common/grid.h"
#include "common/rights.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"

namespace {
const char* kDuplicate = "商品编号重复，请重新输入！！";
const char* kGone = "该商品已被删除，无法修改！";

double num(const QLineEdit* box)
{
    return ReadNum(box->text().trimmed());
}
QString trimmed(const QLineEdit* box)
{
    return box->text().trimmed();
}

// Whether another goods row bears the code (letter case aside).
Found codeTaken(Connection& c, const QString& code, int exceptId)
{
    return found(c.query(QStringLiteral("SELECT 1 FROM spxxb WHERE spbh = ? AND id <> ? LIMIT 1"), {code, exceptId}));
}
}  // namespace

void frmjbxx_spgl_editsp::cmdqd_Click()
{
    if (lc::dqndbz == 0) return;
    if (!Rights::require(Rights::GoodsEdit, this)) return;
    if (!checkCommon()) return;
    if (Editbz == QLatin1String("Add") || Editbz == QLatin1String("NewAdd"))
        saveNew();
    else if (Editbz == QLatin1String("Edit"))
        saveChanges();
}

bool frmjbxx_spgl_editsp::checkCommon()
{
    const struct {
        QLineEdit* box;
        const char* message;
        bool focus;
    } required[] = {{txtspmc, "请填写商品名称！", true},
                    {txtspbh, "请填写商品编号！", true},
                    {txtpysz, "请填写拼音首字！", true},
                    {txtlb, "请选择商品类别！", false}};
    for (const auto& r : required) {
        if (!trimmed(r.box).isEmpty()) continue;
        MsgBox::info(QString::fromUtf8(r.message), this);
        if (r.focus) r.box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (cmbspdw->currentText().trimmed().isEmpty()) {
        MsgBox::info(QStringLiteral("请选择商品单位！"), this);
        return false;
    }
    const std::pair<QLineEdit*, QLabel*> numbers[] = {{txtsxbj, lblsxbj}, {txtxxbj, lblxxbj}, {txtyssj, lblyssj},
                                                      {txtpfsj, lblpfsj}, {txthysj, lblhysj}, {txtysjj, lblysjj},
                                                      {txtpfjj, lblpfjj}, {txthyjj, lblhyjj}};
    // A figure past the bound of numbers is not silently made 0: the user is asked for it again.
    for (const auto& [box, label] : numbers) {
        if (!OutOfBound(trimmed(box))) continue;
        const QString caption = label->text().remove(QStringLiteral("：")).remove(' ');
        MsgBox::info(QStringLiteral("请正确填写") + caption + QStringLiteral("！"), this);
        for (int i = 0; i < SSTab1->count(); ++i)
            if (SSTab1->widget(i)->isAncestorOf(box)) SSTab1->setCurrentIndex(i);
        box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A box the user left as loaded keeps its stored value, an empty one included.
    for (const auto& [box, label] : numbers) {
        bool ok = false;
        ReadNum(trimmed(box), &ok);
        if (!ok && m_shown.changed(box)) box->setText(QStringLiteral("0"));
    }
    return true;
}

namespace {
// A column the editor writes, its value, and the box the value comes from.
struct Bound {
    const char* column;
    QVariant value;
    const QWidget* box;
};

std::vector<Bound> goodsFields(const frmjbxx_spgl_editsp* d)
{
    return {{"lbkey", d->lbKey(), d->txtlb},           {"spmc", trimmed(d->txtspmc), d->txtspmc},
            {"spbh", trimmed(d->txtspbh), d->txtspbh}, {"ggxh", trimmed(d->txtggxh), d->txtggxh},
            {"pysz", trimmed(d->txtpysz), d->txtpysz}, {"spdw", d->cmbspdw->currentText().trimmed(), d->cmbspdw},
            {"tm", trimmed(d->txttm), d->txttm},       {"sb", trimmed(d->txtsb), d->txtsb},
            {"bz", trimmed(d->txtbz), d->txtbz},       {"sxbj", num(d->txtsxbj), d->txtsxbj},
            {"xxbj", num(d->txtxxbj), d->txtxxbj},     {"fjsx1", trimmed(d->Text1), d->Text1},
            {"fjsx2", trimmed(d->Text2), d->Text2},    {"fjsx3", trimmed(d->Text3), d->Text3},
            {"fjsx4", trimmed(d->Text4), d->Text4}};
}

std::vector<Bound> priceFields(const frmjbxx_spgl_editsp* d)
{
    return {{"yssj", num(d->txtyssj), d->txtyssj}, {"pfsj", num(d->txtpfsj), d->txtpfsj},
            {"hysj", num(d->txthysj), d->txthysj}, {"ysjj", num(d->txtysjj), d->txtysjj},
            {"pfjj", num(d->txtpfjj), d->txtpfjj}, {"hyjj", num(d->txthyjj), d->txthyjj}};
}

// The columns and values of `fields`; with `shown`, only those whose boxes were changed since the load.
void columnsOf(const std::vector<Bound>& fields, const ShownValues* shown, QStringList* cols, QVariantList* vals)
{
    for (const Bound& f : fields) {
        if (shown && !shown->changed(f.box)) continue;
        *cols << QString::fromLatin1(f.column);
        *vals << f.value;
    }
}

QString assignments(const QStringList& columns)
{
    QStringList parts = columns;
    for (QString& p : parts) p += QStringLiteral(" = ?");
    return parts.join(QStringLiteral(", "));
}

// Cells of the goods list's row, by column key; `withNew` adds those of a row just appended.
void writeListRow(const frmjbxx_spgl_editsp* d, FlexGrid* g, int row, bool withNew)
{
    QHash<QString, QString> cells = {{"lbkey", d->lbKey()},
                                     {"sslb", d->txtlb->text()},
                                     {"spmc", d->txtspmc->text()},
                                     {"spbh", d->txtspbh->text()},
                                     {"pysz", d->txtpysz->text()},
                                     {"ggxh", d->txtggxh->text()},
                                     {"tm", d->txttm->text()},
                                     {"sb", d->txtsb->text()},
                                     {"bz", d->txtbz->text()},
                                     {"spdw", d->cmbspdw->currentText()},
                                     {"sxbj", Fmt_Sl(num(d->txtsxbj))},
                                     {"xxbj", Fmt_Sl(num(d->txtxxbj))},
                                     {"fjsx1", trimmed(d->Text1)},
                                     {"fjsx2", trimmed(d->Text2)},
                                     {"fjsx3", trimmed(d->Text3)},
                                     {"fjsx4", trimmed(d->Text4)}};
    if (withNew) {
        cells.insert("id", QString::number(d->spid));
        cells.insert("dqsl", Fmt_Sl(0));
        cells.insert("pjjj", Fmt_Je(0));
    }
    for (int c = 0; c < g->Cols(); ++c) {
        auto it = cells.constFind(g->ColKey(c));
        if (it != cells.constEnd()) g->setTextMatrix(row, c, *it);
    }
    g->Select(row, 0);
}
}  // namespace

// The writes of a save, in one transaction on a connection of its own; the category and the code are tested again
// inside it, since another workstation may have moved or deleted the one, or taken the other, since the dialog read
// them.
frmjbxx_spgl_editsp::Outcome frmjbxx_spgl_editsp::store(int exceptId, bool filed,
                                                        const std::function<Outcome(Connection&)>& writes)
{
    QString error;
    const QString where = QStringLiteral("spxxb save");
    ConnectionPtr c = DbFailure::begun(ConnStr_Main(), where, &error, DbFailure::kUnchanged);
    Outcome o = Outcome::Failed;
    if (c) {
        using Category::Filing;
        const Filing category =
            filed ? Category::filing(CategoryKind::goods(), *c, lbKey(), txtlb->text()) : Filing::AsShown;
        const Found taken = category == Filing::AsShown ? codeTaken(*c, trimmed(txtspbh), exceptId) : Found::Failed;
        o = category == Filing::Gone      ? Outcome::CategoryGone
            : category == Filing::Changed ? Outcome::CategoryChanged
            : taken == Found::Failed      ? Outcome::Failed
            : taken == Found::Yes         ? Outcome::Duplicate
                                          : writes(*c);
        if (o == Outcome::Saved && !c->commit()) o = Outcome::Failed;
        if (o == Outcome::Failed) error = DbFailure::report(where, *c, DbFailure::kUnchanged);
        if (o != Outcome::Saved) c->rollback();
    }
    switch (o) {
        case Outcome::Saved:
            break;
        case Outcome::Duplicate:
            MsgBox::info(QString::fromUtf8(kDuplicate), this);
            txtspbh->setFocus(Qt::OtherFocusReason);
            break;
        case Outcome::Gone:
            MsgBox::info(QString::fromUtf8(kGone), this);
            break;
        case Outcome::Changed:
            MsgBox::info(QStringLiteral("该商品已被网络上其他用户修改，请重新打开！"), this);
            break;
        case Outcome::CategoryGone:
        case Outcome::CategoryChanged:
            MsgBox::info(o == Outcome::CategoryGone && Editbz != QLatin1String("Edit")
                             ? QStringLiteral("该商品类别已被删除，无法添加！")
                             : Category::changedMeanwhile(CategoryKind::goods()),
                         this);
            break;
        case Outcome::Failed:
            MsgBox::info(QStringLiteral("保存商品失败：") + error, this);
            break;
    }
    return o;
}

void frmjbxx_spgl_editsp::saveNew()
{
    qint64 id = 0;
    const Outcome o = store(0, true, [&](Connection& c) {
        QStringList cols, pcols{QStringLiteral("spid")};
        QVariantList vals, pvals;
        columnsOf(goodsFields(this), nullptr, &cols, &vals);
        if (!c.exec(InsertSQL(QStringLiteral("spxxb"), cols), vals)) return Outcome::Failed;
        id = c.lastInsertId();
        pvals << id;
        columnsOf(priceFields(this), nullptr, &pcols, &pvals);
        return c.exec(InsertSQL(QStringLiteral("spxxb_jg"), pcols), pvals) ? Outcome::Saved : Outcome::Failed;
    });
    if (o != Outcome::Saved) return;
    spid = int(id);

    if (Editbz == QLatin1String("Add") && ListGrid && OpenerTree && OpenerTree->selectedKey() == lbKey()) {
        writeListRow(this, ListGrid, Grid_AddRow(ListGrid), true);
    }
    if (!MsgBox::askYesNo(QStringLiteral("添加商品成功,是否继续添加？"), MsgBox::Information, this)) {
        accept();
        return;
    }
    clearForNext();
}

void frmjbxx_spgl_editsp::clearForNext()
{
    for (QLineEdit* box : {txtspbh, txtspmc}) box->clear();
    cmbspdw->setCurrentIndex(-1);
    cmbspdw->setEditText(QString());
    for (QLineEdit* box : {txtggxh, txtbz, txttm, txtsb, txtpysz, txtyssj, txtpfsj, txthysj, txtzjsj, txtysjj, txtpfjj,
                           txthyjj, txtzjjj, txtsxbj, txtxxbj, Text1, Text2, Text3, Text4})
        box->clear();
    spbh_Next();
    txtspmc->setFocus(Qt::OtherFocusReason);
}

void frmjbxx_spgl_editsp::saveChanges()
{
    RecordsetPtr there = ExecSQL(QStringLiteral("SELECT id FROM spxxb WHERE id = ?"), {spid});
    if (!there || there->eof()) {
        MsgBox::info(there ? QString::fromUtf8(kGone)
                           : QStringLiteral("保存商品失败：") +
                                 ExecSQL_Report(QStringLiteral("spxxb save"), DbFailure::kUnchanged),
                     this);
        return;
    }
    // A category box left as loaded is not written: the item keeps the category it has now, which another
    // workstation's move may have rekeyed since.
    const bool filed = m_shown.changed(txtlb);
    QString keyNow = lbKey();
    const Outcome o = store(spid, filed, [&](Connection& c) {
        // Only what the user changed is written: a value shown rounded or trimmed stays as stored. And only over
        // the version it was read at: an item saved on another workstation meanwhile is not overwritten.
        QStringList cols, pcols;
        QVariantList vals, pvals;
        columnsOf(goodsFields(this), &m_shown, &cols, &vals);
        bool ok = false;
        const bool priced = c.scalar(QStringLiteral("SELECT 1 FROM spxxb_jg WHERE spid = ?"), {spid}, &ok).isValid();
        if (!ok) return Outcome::Failed;
        if (!priced) {
            pcols << QStringLiteral("spid");
            pvals << spid;
        }
        columnsOf(priceFields(this), priced ? &m_shown : nullptr, &pcols, &pvals);
        QStringList sets{assignments(cols)};
        if (!cols.isEmpty() || !pcols.isEmpty()) sets << QStringLiteral("ver = ver + 1");  // a change counts
        sets.removeAll(QString());
        const QString goods = QStringLiteral("UPDATE spxxb SET %1 WHERE id = ? AND ver = ?")
                                  .arg(sets.isEmpty() ? QStringLiteral("id = id") : sets.join(QStringLiteral(", ")));
        if (!c.exec(goods, vals << spid << spver)) return Outcome::Failed;
        if (c.changes() == 0) {
            RecordsetPtr there = c.query(QStringLiteral("SELECT 1 FROM spxxb WHERE id = ?"), {spid});
            if (!there) return Outcome::Failed;
            return there->eof() ? Outcome::Gone : Outcome::Changed;
        }
        if (!filed) {
            const QVariant stored = c.scalar(QStringLiteral("SELECT lbkey FROM spxxb WHERE id = ?"), {spid}, &ok);
            if (!ok) return Outcome::Failed;
            keyNow = stored.toString();
        }
        // A goods item without its price row gets one now.
        if (!priced)
            return c.exec(InsertSQL(QStringLiteral("spxxb_jg"), pcols), pvals) ? Outcome::Saved : Outcome::Failed;
        if (!pcols.isEmpty() &&
            !c.exec(QStringLiteral("UPDATE spxxb_jg SET %1 WHERE spid = ?").arg(assignments(pcols)), pvals << spid))
            return Outcome::Failed;
        return Outcome::Saved;
    });
    if (o != Outcome::Saved) return;
    setLb(txtlb->text(), keyNow);  // the list's row shows the key the item has
    if (ListGrid && ListGrid->Rows() > 1 && ListGrid->Row() >= 1) writeListRow(this, ListGrid, ListGrid->Row(), false);
    MsgBox::info(QStringLiteral("修改成功！"), this);
    accept();
}
