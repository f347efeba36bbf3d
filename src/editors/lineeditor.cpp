#include "editors/lineeditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "basedata/basedata.h"
#include "common/formbits.h"
#include "common/grid.h"
#include "common/windowreads.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "editors/docbits.h"
#include "editors/dropdown.h"
#include "picks/picks.h"
#include "platform/flexgrid.h"
#include "platform/inputaids.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/windowkeys.h"

using DocBits::isNum;
using DocBits::num;
using DocBits::setTag;
using DocBits::tag;

const LineEditorKind kOrderLineEditor{"frmjxcgl_cgdhd_edit", "订货明细_新增", "订货明细_修改"};
const LineEditorKind kReceiptLineEditor{"frmjxcgl_cgrkd_edit", "采购明细_新增", "采购明细_修改"};
const LineEditorKind kReturnLineEditor{"frmjxcgl_cgthd_edit", "退货明细_新增", "退货明细_修改"};
const LineEditorKind kLendLineEditor{"frmjxcgl_jrjcd_edit", "借货明细_新增", "借货明细_修改"};
const LineEditorKind kSalesOrderLineEditor{"frmjxcgl_xsdhd_edit", "订货明细_新增", "订货明细_修改", true};
const LineEditorKind kDeliveryLineEditor{"frmjxcgl_xsckd_edit", "销售明细_新增", "销售明细_修改", true};
const LineEditorKind kSalesReturnLineEditor{"frmjxcgl_xsthd_edit", "退货明细_新增", "退货明细_修改", true};
const LineEditorKind kRetailLineEditor{"frmjxcgl_lsckd_edit", "销售明细_新增", "销售明细_修改", true, true};
const LineEditorKind kLossLineEditor{.formName = "frmjxcgl_bsbyd_edit",
                                     .addCaption = "报损明细_新增",
                                     .editCaption = "报损明细_修改",
                                     .prices = false,
                                     .goodsOnce = true,
                                     .unitCaption = "单位："};
const LineEditorKind kTransferLineEditor{.formName = "frmjxcgl_ckdbd_edit",
                                         .addCaption = "调拨明细_新增",
                                         .editCaption = "调拨明细_修改",
                                         .prices = false,
                                         .goodsOnce = true,
                                         .unitCaption = "单位："};
const LineEditorKind kInOutLineEditor{.formName = "frmjxcgl_qtcrkd_edit",
                                      .addCaption = "出/入库明细_新增",
                                      .editCaption = "出/入库明细_修改",
                                      .proposal = LineEditorKind::CostOverPreset,
                                      .priceButton = false,
                                      .goodsButtonLast = true};
const LineEditorKind kAssemblyInEditor{.formName = "frmjxcgl_spczd_qedit",
                                       .addCaption = "拆装前明细_新增",
                                       .editCaption = "拆装前明细_修改",
                                       .proposal = LineEditorKind::CostOnly};
const LineEditorKind kAssemblyOutEditor{.formName = "frmjxcgl_spczd_hedit",
                                        .addCaption = "拆装后明细_新增",
                                        .editCaption = "拆装后明细_修改",
                                        .proposal = LineEditorKind::CostOnly};

namespace {
// The goods' moving-average cost; nullopt when the goods row is gone.
std::optional<double> averageCost(qint64 spid)
{
    RecordsetPtr rs = ExecSQL(QStringLiteral("SELECT pjjj FROM spxxb WHERE id = ?"), {spid});
    if (!rs || rs->eof()) return std::nullopt;
    return rs->num(0);
}
}  // namespace

PriceLineEditor::PriceLineEditor(const LineEditorKind& kind, FlexGrid* grid, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_doc(grid)
{
    setObjectName(QString::fromLatin1(kind.formName));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    frame->installEventFilter(this);
    auto* g = new QGridLayout(frame);
    g->setHorizontalSpacing(px(60));
    auto field = [&](const char* name, int maxLength) {
        QLineEdit* e = FormBits::lineEdit(frame, name, maxLength);
        return e;
    };
    txtspmc = field("txtspmc", 50);
    txtdw = field("txtdw", 50);
    txtsl = field("txtsl", 20);
    txtdj = field("txtdj", 50);
    txtggxh = field("txtggxh", 50);
    txthj = field("txthj", 50);
    txtbz = field("txtbz", 150);
    txtdw->setAlignment(Qt::AlignCenter);
    for (QLineEdit* e : {txtsl, txtdj, txthj}) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLineEdit* e : {txtdw, txtggxh, txthj}) FormBits::displayOnly(e);

    // The pick button sits at the right end inside the goods box.
    cmdspmc = FormBits::button(txtspmc, "cmdspmc", QStringLiteral(">"));
    cmdspmc->setFixedWidth(px(300));
    cmdspmc->setCursor(Qt::ArrowCursor);
    auto* inBox = new QHBoxLayout(txtspmc);
    inBox->setContentsMargins(0, 0, 0, 0);
    inBox->addStretch();
    inBox->addWidget(cmdspmc);
    txtspmc->setTextMargins(0, 0, px(300), 0);
    cmddj = FormBits::button(frame, "cmddj", QStringLiteral(">"));
    cmddj->setFixedWidth(px(300));

    auto star = [&] { return FormBits::requiredMark(frame); };
    auto lbl = [&](const char* name, const QString& caption) { return FormBits::label(frame, name, caption); };
    g->addWidget(lbl("Label1", QStringLiteral("商品名称：")), 0, 0);
    g->addWidget(txtspmc, 0, 1, 1, 4);
    g->addWidget(star(), 0, 5);
    g->addWidget(lbl("Label2", QString::fromUtf8(kind.unitCaption)), 0, 6);
    g->addWidget(txtdw, 0, 7);
    g->addWidget(lbl("Label3", QStringLiteral("数    量：")), 1, 0);
    g->addWidget(txtsl, 1, 1);
    g->addWidget(star(), 1, 2);
    QLabel* priceLabel = lbl("Label4", QStringLiteral("单 价："));
    g->addWidget(priceLabel, 1, 3);
    auto* price = new QHBoxLayout;
    price->setSpacing(0);
    price->addWidget(txtdj);
    price->addWidget(cmddj);
    g->addLayout(price, 1, 4);
    QLabel* priceStar = star();
    g->addWidget(priceStar, 1, 5);
    g->addWidget(lbl("Label5", QStringLiteral("规格型号：")), 1, 6);
    g->addWidget(txtggxh, 1, 7);
    QLabel* amountLabel = lbl("Label6", QStringLiteral("合    计："));
    g->addWidget(amountLabel, 2, 0);
    g->addWidget(txthj, 2, 1);
    if (kind.prices) {
        g->addWidget(lbl("Label7", QStringLiteral("备 注：")), 2, 3);
        g->addWidget(txtbz, 2, 4, 1, 4);
    } else {
        // Without prices the remark takes the amount's row from the start.
        for (QWidget* w :
             {static_cast<QWidget*>(priceLabel), static_cast<QWidget*>(txtdj), static_cast<QWidget*>(cmddj),
              static_cast<QWidget*>(priceStar), static_cast<QWidget*>(amountLabel), static_cast<QWidget*>(txthj)})
            w->hide();
        g->addWidget(lbl("Label7", QStringLiteral("备    注：")), 2, 0);
        g->addWidget(txtbz, 2, 1, 1, 7);
    }
    for (int c : {1, 4, 7}) g->setColumnMinimumWidth(c, px(1500));

    cmdedit = FormBits::button(this, "cmdedit", QStringLiteral("确定(&O)"));
    cmdtc = FormBits::button(this, "cmdtc", QStringLiteral("退出(&X)"));
    for (QPushButton* b : {cmdedit, cmdtc}) b->setFixedSize(px(1155), px(420));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdedit);
    buttons->addWidget(cmdtc);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(120), px(60), px(120), px(120));
    layout->addWidget(frame);
    layout->addLayout(buttons);

    VSFlexGrid1 = new FlexGrid(this);
    VSFlexGrid1->setObjectName("VSFlexGrid1");
    VSFlexGrid1->resize(px(5175), px(1725));
    m_drop = new DropDown(txtspmc, VSFlexGrid1, DropDownKind::goods(), this);
    connect(m_drop, &DropDown::picked, this, &PriceLineEditor::goodsPicked);
    connect(m_drop, &DropDown::edited, this, [this] {
        // Typing after a choice drops it: a name is never written with another item's id.
        if (m_loading) return;
        setTag(txtspmc, QString());
        dqspbh.clear();
    });

    InputAids::install(txtspmc, InputAids::SelectAll | InputAids::FocusColour);
    InputAids::install(txtsl, InputAids::Number);
    InputAids::install(txtdj, InputAids::Numeric | InputAids::SelectAll | InputAids::FocusColour);
    InputAids::install(txtbz, InputAids::Text);
    for (QLineEdit* e : {txtspmc, txtsl, txtdj, txtbz}) e->installEventFilter(this);
    // At the counter Escape in the name box leaves the editor as its exit button does.
    if (kind.retail) WindowKeys::giveEscape(txtspmc, [this] { cmdtc_Click(); });
    for (QWidget* w : {static_cast<QWidget*>(txtdw), static_cast<QWidget*>(txtggxh), static_cast<QWidget*>(txthj)})
        w->setFocusPolicy(Qt::NoFocus);
    if (kind.retail) {
        QWidget* order[] = {txtspmc, cmdspmc, txtsl, txtdj, txtbz, cmdedit, cmdtc, cmddj};
        for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    } else if (kind.goodsButtonLast) {
        QWidget* order[] = {txtspmc, txtsl, txtdj, cmddj, txtbz, cmdedit, cmdtc, cmdspmc};
        for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    } else {
        QWidget* order[] = {txtspmc, cmdspmc, txtsl, txtdj, cmddj, txtbz, cmdedit, cmdtc};
        for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    }
    if (!kind.priceButton) {
        cmddj->hide();
        cmddj->setEnabled(false);
    }

    connect(txtsl, &QLineEdit::textChanged, this, &PriceLineEditor::hj_Calc);
    connect(txtdj, &QLineEdit::textChanged, this, &PriceLineEditor::hj_Calc);
    connect(cmdspmc, &QPushButton::clicked, this, &PriceLineEditor::cmdspmc_Click);
    connect(cmddj, &QPushButton::clicked, this, &PriceLineEditor::cmddj_Click);
    connect(cmdedit, &QPushButton::clicked, this, &PriceLineEditor::cmdedit_Click);
    connect(cmdtc, &QPushButton::clicked, this, &PriceLineEditor::cmdtc_Click);
    // Tall enough for the goods drop-down, which lies over the fields below the goods box.
    setFixedSize(sizeHint().expandedTo(QSize(px(kind.prices ? 8400 : 6300), px(2900))));
}

void PriceLineEditor::open(const LineEditorKind& kind, FlexGrid* grid, const QString& editbz, QWidget* parent)
{
    WindowReads reads;
    PriceLineEditor dlg(kind, grid, parent);
    dlg.Editbz = editbz;
    dlg.setWindowTitle(QString::fromUtf8(editbz == QLatin1String("Edit") ? kind.editCaption : kind.addCaption));
    dlg.Form_Load();
    reads.run(&dlg);
}

void PriceLineEditor::Form_Load()
{
    dqspbh.clear();
    m_drop->init();
    if (Editbz == QLatin1String("Edit") && m_doc && m_doc->Row() >= 1) {
        m_loading = true;
        const int r = m_doc->Row();
        for (int c = 0; c < m_doc->Cols(); ++c) {
            const QString key = m_doc->ColKey(c), cell = m_doc->TextMatrix(r, c);
            if (key == QLatin1String("spid")) {
                setTag(txtspmc, cell);
            } else if (key == QLatin1String("spbh")) {
                dqspbh = cell;
            } else if (key == QLatin1String("spmc")) {
                txtspmc->setText(cell);
            } else if (key == QLatin1String("ggxh")) {
                txtggxh->setText(cell);
            } else if (key == QLatin1String("spdw")) {
                txtdw->setText(cell);
            } else if (key == QLatin1String("sl")) {
                txtsl->setText(cell);
                if (isNum(cell)) txtsl->setText(Fmt_Sl(num(cell)));
            } else if (key == QLatin1String("dj")) {
                txtdj->setText(cell);
                if (isNum(cell)) txtdj->setText(Fmt_Je(num(cell)));
            } else if (key == QLatin1String("je")) {
                txthj->setText(cell);
                if (isNum(cell)) txthj->setText(Fmt_Je(num(cell)));
            } else if (key == QLatin1String("bz")) {
                txtbz->setText(cell);
            }
        }
        m_loading = false;
    }
    m_drop->hide();
}

void PriceLineEditor::hj_Calc()
{
    if (!m_kind.prices) return;
    const QString sl = txtsl->text().trimmed(), dj = txtdj->text().trimmed();
    if (sl.isEmpty() || dj.isEmpty()) {
        txthj->setText(Fmt_Je(0));
        return;
    }
    double q = 0, p = 0;
    if (isNum(sl, &q) && isNum(dj, &p)) {
        txthj->setText(Fmt_Je(q * p));
        return;
    }
    if (sl == QLatin1String("-") || dj == QLatin1String("-")) return;  // a negative number being typed
    MsgBox::info(QStringLiteral("请正确输入信息！"), this);
}

void PriceLineEditor::cmdspmc_Click()
{
    const auto goods = Picks::pickGoods(this);
    m_drop->dialogClosed();
    if (goods) {
        m_drop->setTextQuietly(goods->name);
        setTag(txtspmc, QString::number(goods->id));
        dqspbh = goods->code;
        txtdw->setText(goods->unit);
        txtggxh->setText(goods->model);
        if (m_kind.proposal != LineEditorKind::CostOnly)
            txtdj->setText(Fmt_Je(m_kind.sale ? goods->salePrice : goods->purchasePrice));
        if (m_kind.proposal == LineEditorKind::Preset) {
            txtsl->setFocus();
        } else if (const auto cost = averageCost(goods->id)) {
            if (*cost != 0 || m_kind.proposal == LineEditorKind::CostOnly) txtdj->setText(Fmt_Je(*cost));
            txtsl->setFocus();
        } else if (!ExecSQL_Ok()) {
            // No cost read is no cost: the price is not proposed, and the clerk told why.
            MsgBox::info(ExecSQL_Report(QStringLiteral("goods cost")), this);
        } else if (m_kind.proposal == LineEditorKind::CostOnly) {
            txtsl->setFocus();  // the dialog's values stay, the price as it was
        }
    }
}

void PriceLineEditor::goodsPicked(int row)
{
    dqspbh = VSFlexGrid1->TextMatrix(row, 2);
    // Unit and model come from the goods row itself, so an item without prices never keeps the
    // previous item's.
    RecordsetPtr rs = ExecSQL(
        QStringLiteral("SELECT spxxb.spdw, spxxb.ggxh, spxxb_jg.ysjj, spxxb_jg.yssj, spxxb.pjjj FROM spxxb "
                       "LEFT JOIN spxxb_jg ON spxxb.id = spxxb_jg.spid WHERE spxxb.id = ?"),
        {qRound64(num(tag(txtspmc)))});
    if (!rs) return MsgBox::info(ExecSQL_Report(QStringLiteral("goods pick")), this);
    if (rs->eof()) return;
    txtdw->setText(rs->str(0));
    txtggxh->setText(rs->str(1));
    if (m_kind.proposal != LineEditorKind::Preset) {
        if (const double cost = rs->num(4); cost != 0) txtdj->setText(Fmt_Je(cost));
        txtsl->setFocus();
        return;
    }
    const double preset = rs->num(m_kind.sale ? 3 : 2);
    // A sale line never keeps the price shown for another item: no preset sale price proposes 0.
    if (m_kind.sale)
        txtdj->setText(Fmt_Je(preset));
    else if (preset != 0)
        txtdj->setText(Fmt_Je(preset));
    txtsl->setFocus();
}

void PriceLineEditor::cmddj_Click()
{
    if (txtspmc->text().trimmed().isEmpty() || !isNum(tag(txtspmc))) return;
    const qint64 spid = qRound64(num(tag(txtspmc)));
    if (const auto price = m_kind.sale ? Picks::pickSalePrice(this, spid) : Picks::pickPurchasePrice(this, spid)) {
        txtdj->setText(Fmt_Je(*price));
        return;
    }
    txtdj->setFocus();
    txtdj->selectAll();
}

void PriceLineEditor::writeRow(int row)
{
    for (int c = 0; c < m_doc->Cols(); ++c) {
        const QString key = m_doc->ColKey(c);
        QString text;
        if (key == QLatin1String("spid"))
            text = tag(txtspmc);
        else if (key == QLatin1String("spbh"))
            text = dqspbh;
        else if (key == QLatin1String("spmc"))
            text = txtspmc->text().trimmed();
        else if (key == QLatin1String("ggxh"))
            text = txtggxh->text().trimmed();
        else if (key == QLatin1String("spdw"))
            text = txtdw->text().trimmed();
        else if (key == QLatin1String("sl"))
            text = Fmt_Sl(num(txtsl->text()));
        else if (key == QLatin1String("dj"))
            text = Fmt_Je(num(txtdj->text()));
        else if (key == QLatin1String("je"))
            text = Fmt_Je(num(txthj->text()));
        else if (key == QLatin1String("bz"))
            text = txtbz->text().trimmed();
        else
            continue;
        m_doc->setTextMatrix(row, c, text);
    }
}

void PriceLineEditor::cmdedit_Click()
{
    if (!isNum(tag(txtspmc))) {
        MsgBox::info(QStringLiteral("请选择商品！"), this);
        txtspmc->setFocus();
        return;
    }
    double q = 0, p = 0;
    // A line amount past the bound is the quantity's fault as much as the price's: the quantity is asked again.
    if (!isNum(txtsl->text().trimmed(), &q) ||
        (m_kind.prices && isNum(txtdj->text().trimmed(), &p) && !InBound(q * p))) {
        MsgBox::info(QStringLiteral("请正确填写数量！"), this);
        txtsl->setFocus();
        return;
    }
    if (m_kind.prices && !isNum(txtdj->text().trimmed())) {
        MsgBox::info(QStringLiteral("请正确填写单价！"), this);
        txtdj->setFocus();
        return;
    }
    if (Editbz == QLatin1String("Add")) {
        if (m_kind.goodsOnce && onDocument(qRound64(num(tag(txtspmc))))) {
            MsgBox::info(QStringLiteral("该商品已经添加过，请直接修改其数量"), this);
            clearEntry();
            return;
        }
        writeRow(Grid_AddRow(m_doc));
        if (!MsgBox::askYesNo(QStringLiteral("商品添加成功,是否继续添加？"), MsgBox::Information, this)) {
            accept();
            return;
        }
        clearEntry();
        return;
    }
    if (Editbz == QLatin1String("Edit") && m_doc->Row() >= 1) writeRow(m_doc->Row());
    accept();
}

// The goods of a line already in the document: the first column keyed "spid", read as a whole number.
bool PriceLineEditor::onDocument(qint64 spid) const
{
    const int c = DocBits::keyCol(m_doc, QStringLiteral("spid"));
    for (int r = 1; c >= 0 && r < m_doc->Rows(); ++r)
        if (qRound64(num(m_doc->TextMatrix(r, c).trimmed())) == spid) return true;
    return false;
}

// Empty boxes for the next line; the goods choice goes with its name.
void PriceLineEditor::clearEntry()
{
    for (QLineEdit* e : {txtspmc, txtdw, txtggxh, txtsl, txtdj, txthj, txtbz}) e->clear();
    setTag(txtspmc, QString());
    dqspbh.clear();
    txtspmc->setFocus();
}

bool PriceLineEditor::arrowKey(QLineEdit* box, int key)
{
    QLineEdit* to = nullptr;
    QLineEdit* price = m_kind.prices ? txtdj : nullptr;  // the box between quantity and remark
    if (box == txtsl)
        to = key == Qt::Key_Up ? txtspmc : key == Qt::Key_Down ? (price ? price : txtbz) : nullptr;
    else if (box == txtdj)
        to = key == Qt::Key_Up ? txtsl : key == Qt::Key_Down ? txtbz : nullptr;
    else if (box == txtbz)
        to = key == Qt::Key_Up ? (price ? price : txtsl) : key == Qt::Key_Down ? txtspmc : nullptr;
    // Quantity and price form a pair that Left and Right move between.
    if (price && (box == txtsl || box == txtdj)) {
        QLineEdit* other = box == txtsl ? txtdj : txtsl;
        if ((key == Qt::Key_Left || key == Qt::Key_Right) && FormBits::arrowLeaves(box, key)) to = other;
    }
    if (to) {
        to->setFocus();
        return false;  // the key still reaches the box
    }
    // Left over a selection puts the caret at its start, so that the next Left leaves the box.
    if (key == Qt::Key_Left && box->hasSelectedText()) {
        box->setCursorPosition(box->selectionStart());
        return true;
    }
    return false;
}

bool PriceLineEditor::eventFilter(QObject* o, QEvent* e)
{
    if (o->objectName() == QLatin1String("Frame1")) {
        if (e->type() == QEvent::MouseButtonPress) m_drop->hide();
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box) return false;
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (box == txtspmc) return false;
        if (box == txtdj && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            txtbz->setFocus();  // past the price button
            return true;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right)
            return arrowKey(box, key);
    } else if (e->type() == QEvent::FocusOut) {
        double v = 0;
        if (box == txtsl && isNum(txtsl->text(), &v)) txtsl->setText(Fmt_Sl(v));
        if (box == txtdj && isNum(txtdj->text(), &v)) txtdj->setText(Fmt_Je(v));
    }
    return false;
}

void PriceLineEditor::mousePressEvent(QMouseEvent* e)
{
    m_drop->hide();
    QDialog::mousePressEvent(e);
}
