// Saving the partner editor: the required entries, then a new partner ("Add", "NewAdd") or the changes of a
// stored one ("Edit"), written with the code test in one transaction. The balance is the postings' and is
// never written here; the list's grid receives the saved row cell by cell.
#include <QLineEdit>
#include <QPushButton>

#include "basedata/categorydata.h"
#include "basedata/categorytree.h"
#include "basedata/partnereditor.h"
#include "basedata/partnerkind.h"
#include "common/grid.h"
#include "common/rights.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"

namespace {
QString trimmed(const QLineEdit* box)
{
    return box->text().trimmed();
}
}  // namespace

void PartnerEditor::cmdqd_Click()
{
    if (lc::dqndbz == 0) return;
    if (!Rights::require(m_kind.list.editRight, this)) return;
    const struct {
        QLineEdit* box;
        const char* message;
    } required[] = {{txtdwmc, "%1名称不能为空！"},
                    {txtdwbh, "%1编号不能为空！"},
                    {txtpysz, "请填写拼音首字！"},
                    {txtlb, "请选择%1类别！"}};
    for (const auto& r : required) {
        if (!trimmed(r.box).isEmpty()) continue;
        MsgBox::info(m_kind.text(r.message), this);
        return;
    }
    if (Editbz == QLatin1String("Add") || Editbz == QLatin1String("NewAdd"))
        saveNew();
    else if (Editbz == QLatin1String("Edit"))
        saveChanges();
    else
        reject();
}

// The code test and the write in one transaction on a connection of its own, so that a code another workstation
// took since the dialog opened is still refused. "Edit" reads the partner again inside it.
PartnerEditor::Outcome PartnerEditor::store(bool adding, QString* error)
{
    const QString where = QStringLiteral("wldwb save");
    ConnectionPtr c = DbFailure::begun(ConnStr_Main(), where, error, DbFailure::kUnchanged);
    if (!c) return Outcome::Failed;
    auto end = [&](Outcome o) {
        if (o == Outcome::Saved && c->commit()) return o;
        if (o == Outcome::Saved || o == Outcome::Failed) {
            *error = DbFailure::report(where, *c, DbFailure::kUnchanged);
            o = Outcome::Failed;
        }
        c->rollback();
        return o;
    };
    const qint64 except = adding ? 0 : dwid;
    RecordsetPtr same = c->query(QStringLiteral("SELECT 1 FROM wldwb WHERE dwlx = ? AND dwbh = ? AND id <> ? LIMIT 1"),
                                 {m_kind.dwlx, trimmed(txtdwbh), except});
    if (!same) return end(Outcome::Failed);
    if (!same->eof()) return end(Outcome::Duplicate);

    // The category is written where the box was set (a new partner's always), and only while that category stands
    // as the box shows it. A box left as loaded keeps the partner's category as it is now: another workstation's
    // move of the category rekeys the partner, and the key read at opening would then name no category.
    const bool picked = adding || lbKey() != m_loadedKey;
    auto filed = [&] {
        const Category::Filing f = Category::filing(m_kind.tree, *c, lbKey(), txtlb->text());
        return f == Category::Filing::AsShown  ? Outcome::Saved
               : f == Category::Filing::Failed ? Outcome::Failed
                                               : Outcome::CategoryChanged;
    };
    QStringList cols;
    QVariantList vals;
    for (const Box& b : m_boxes) {
        cols << b.column;
        vals << trimmed(b.box);
    }
    if (picked) {
        cols << QStringLiteral("lbkey");
        vals << lbKey();
    }
    cols << QStringLiteral("dwlx");
    vals << m_kind.dwlx;
    if (adding) {
        if (const Outcome o = filed(); o != Outcome::Saved) return end(o);
        if (!c->exec(InsertSQL(QStringLiteral("wldwb"), cols), vals)) return end(Outcome::Failed);
        dwid = c->lastInsertId();
        return end(Outcome::Saved);
    }
    RecordsetPtr stored = c->query(
        QStringLiteral("SELECT wldwb.dwbh, wldwb.ver, wldwb.lbkey FROM wldwb_lb INNER JOIN wldwb ON wldwb_lb.nkey = "
                       "wldwb.lbkey WHERE wldwb_lb.dwlx = ? AND wldwb.dwlx = ? AND wldwb.id = ?"),
        {m_kind.dwlx, m_kind.dwlx, dwid});
    if (!stored) return end(Outcome::Failed);
    if (stored->eof()) return end(Outcome::Gone);
    if (m_kind.walkIn && stored->str(0) == QLatin1String(kWalkInCode)) return end(Outcome::WalkIn);
    // The whole row is written as the editor shows it: a change another workstation saved since it opened is
    // refused rather than written over.
    if (stored->integer(1) != dwver) return end(Outcome::Changed);
    if (picked) {
        if (const Outcome o = filed(); o != Outcome::Saved) return end(o);
    }
    const QString keyNow = picked ? lbKey() : stored->str(2);
    for (QString& col : cols) col += QStringLiteral(" = ?");
    vals << dwid;
    if (!c->exec("UPDATE wldwb SET " + cols.join(QStringLiteral(", ")) + ", ver = ver + 1 WHERE id = ?", vals))
        return end(Outcome::Failed);
    const Outcome o = end(Outcome::Saved);
    if (o == Outcome::Saved) {  // the list's row shows the key the partner has
        setLb(txtlb->text(), keyNow);
        m_loadedKey = keyNow;
    }
    return o;
}

void PartnerEditor::saveNew()
{
    QString error;
    const Outcome o = store(true, &error);
    if (o == Outcome::Duplicate) {
        MsgBox::info(m_kind.text("存在该%1编号，请更换！"), this);
        txtdwbh->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (o == Outcome::CategoryChanged) {
        MsgBox::info(Category::changedMeanwhile(m_kind.tree), this);
        return;
    }
    if (o != Outcome::Saved) {
        MsgBox::info(m_kind.text("保存%1失败：") + error, this);
        return;
    }
    if (Editbz == QLatin1String("Add") && ListGrid && OpenerTree && OpenerTree->selectedKey() == lbKey()) {
        RecordsetPtr rs = ExecSQL(QStringLiteral("SELECT qkje FROM wldwb WHERE id = ?"), {dwid});
        const int row = Grid_AddRow(ListGrid);
        writeListRow(row, true, rs && !rs->eof() ? rs->num(0) : 0);
        ListGrid->Select(row, 0);
    }
    if (!MsgBox::askYesNo(m_kind.text("%1信息添加成功,是否继续添加？"), MsgBox::Information, this)) {
        accept();
        return;
    }
    clearForNext();
}

void PartnerEditor::clearForNext()
{
    for (const Box& b : m_boxes)
        if (!(m_kind.keepDelivery && b.box == txtjhdz)) b.box->clear();
    dwbh_Next();
    txtdwmc->setFocus(Qt::OtherFocusReason);
}

void PartnerEditor::saveChanges()
{
    QString error;
    switch (store(false, &error)) {
        case Outcome::Saved:
            break;
        case Outcome::Duplicate:
            MsgBox::info(m_kind.text("存在该%1编号，请更换！"), this);
            txtdwbh->setFocus(Qt::OtherFocusReason);
            return;
        case Outcome::Gone:
            MsgBox::info(m_kind.text("该%1已被网络上其他用户删除，无法修改！"), this);
            reject();
            return;
        case Outcome::Changed:
            MsgBox::info(m_kind.text("该%1已被网络上其他用户修改，请重新打开！"), this);
            return;
        case Outcome::CategoryChanged:
            MsgBox::info(Category::changedMeanwhile(m_kind.tree), this);
            return;
        case Outcome::WalkIn:
            MsgBox::info(QStringLiteral("此为系统定义客户，无法修改！"), this);
            return;
        case Outcome::Failed:
            MsgBox::info(m_kind.text("保存%1失败：") + error, this);
            return;
    }
    MsgBox::info(m_kind.text("%1信息修改成功！"), this);
    if (ListGrid && ListGrid->Rows() > 1 && ListGrid->Row() >= 1) writeListRow(ListGrid->Row(), false, 0);
    accept();
}

// The cells of the list's row, by column key; a new row also gets its id and balance.
void PartnerEditor::writeListRow(int row, bool adding, double qkje)
{
    QHash<QString, QString> cells = {{QStringLiteral("lbkey"), lbKey().trimmed()},
                                     {QStringLiteral("sslb"), trimmed(txtlb)},
                                     {QStringLiteral("id"), QString::number(dwid)}};
    for (const Box& b : m_boxes) cells.insert(b.column, trimmed(b.box));
    if (adding) cells.insert(QStringLiteral("qkje"), FormatNum(qkje, lc::jews));
    FlexGrid* g = ListGrid;
    for (int c = 0; c < g->Cols(); ++c) {
        const auto it = cells.constFind(g->ColKey(c));
        if (it != cells.constEnd()) g->setTextMatrix(row, c, *it);
    }
}
