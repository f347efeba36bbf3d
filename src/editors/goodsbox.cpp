#include "editors/goodsbox.h"

#include <QLineEdit>

#include "basedata/basedata.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "editors/docbits.h"
#include "editors/dropdown.h"
#include "picks/picks.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"

using DocBits::isNum;
using DocBits::num;
using DocBits::setTag;
using DocBits::tag;

GoodsBox::GoodsBox(const Boxes& boxes, QString* code, DropDownKind kind, QObject* parent)
    : QObject(parent), m_b(boxes), m_code(code), m_drop(new DropDown(boxes.name, boxes.list, std::move(kind), this))
{
    connect(m_drop, &DropDown::picked, this, &GoodsBox::picked);
    connect(m_drop, &DropDown::edited, this, [this] {
        if (loading) return;
        setTag(m_b.name, QString());
        m_code->clear();
    });
}

void GoodsBox::init()
{
    m_drop->init();
}

void GoodsBox::showName(const QString& name)
{
    m_drop->setTextQuietly(name);
}

void GoodsBox::clear()
{
    m_drop->setTextQuietly(QString());
    setTag(m_b.name, QString());
    m_code->clear();
    m_b.unit->clear();
    if (m_b.model) m_b.model->clear();
}

void GoodsBox::pickDialog()
{
    const auto goods = Picks::pickGoods(m_b.name->window());
    m_drop->dialogClosed();
    if (goods) {
        m_drop->setTextQuietly(goods->name);
        setTag(m_b.name, QString::number(goods->id));
        *m_code = goods->code;
        m_b.unit->setText(goods->unit);
        if (m_b.model) m_b.model->setText(goods->model);
        m_b.price->setText(Fmt_Je(goods->purchasePrice));
        m_b.next->setFocus();
    }
}

void GoodsBox::picked(int row)
{
    *m_code = m_b.list->TextMatrix(row, 2);
    RecordsetPtr rs = ExecSQL(QStringLiteral("SELECT spxxb.spdw, spxxb.ggxh, spxxb_jg.ysjj FROM spxxb "
                                             "INNER JOIN spxxb_jg ON spxxb.id = spxxb_jg.spid WHERE spxxb.id = ?"),
                              {num(tag(m_b.name))});
    if (!rs) return MsgBox::info(ExecSQL_Report(QStringLiteral("goods pick")), m_b.name->window());
    if (rs->eof()) return;
    m_b.unit->setText(rs->str(0));
    if (m_b.model) m_b.model->setText(rs->str(1));
    if (!rs->isNull("ysjj") && rs->num(2) != 0) m_b.price->setText(Fmt_Je(rs->num(2)));
    m_b.next->setFocus();
}

void Amount_Calc(QLineEdit* sl, QLineEdit* dj, QLineEdit* hj, QWidget* parent)
{
    const QString q = sl->text().trimmed(), p = dj->text().trimmed();
    if (q.isEmpty() || p.isEmpty()) {
        hj->setText(Fmt_Je(0));
        return;
    }
    double qv = 0, pv = 0;
    if (isNum(q, &qv) && isNum(p, &pv)) {
        hj->setText(Fmt_Je(qv * pv));
        return;
    }
    if (q == QLatin1String("-") || p == QLatin1String("-")) return;  // a negative number being typed
    MsgBox::info(QStringLiteral("请正确输入信息！"), parent);
}
