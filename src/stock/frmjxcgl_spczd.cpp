#include "stock/frmjxcgl_spczd.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/formbits.h"
#include "common/grid.h"
#include "core/numfmt.h"
#include "documents/idcombo.h"
#include "editors/docbits.h"
#include "editors/lineeditor.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/printers.h"
#include "posting/document.h"
#include "printing/rpt_spczd.h"
#include "printing/rpttoolbar.h"
#include "stock/stock.h"

using DocBits::num;

namespace {
StockDocKind assemblyKind()
{
    return {.form = {.formName = Stock::kAssembly,
                     .caption = QStringLiteral("商品拆装单"),
                     .linesCaption = QStringLiteral("拆装前明细"),
                     .editor = &kAssemblyInEditor,
                     .lines = goodsLineColumns(),
                     .located = {"spid", "sl", "dj", "je"},
                     .gridCols = 11,
                     .totals = false},
            .doc = &kAssembly,
            .noLines = QStringLiteral("无拆装前明细，无法保存!"),
            .registerForm = Stock::kAssemblyRegister};
}

// The row under a list: its total and its three line commands.
QLineEdit* listFoot(QGroupBox* frame, QLineEdit* total, const char* labelName, const QList<QPushButton*>& commands)
{
    auto* foot = new QHBoxLayout;
    foot->addWidget(FormBits::label(frame, labelName, QStringLiteral("合计金额：")));
    total->setParent(frame);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FormBits::displayOnly(total);
    total->setFixedWidth(px(1800));
    foot->addWidget(total);
    foot->addStretch();
    for (QPushButton* b : commands) {
        b->setParent(frame);
        b->setMinimumSize(px(1245), px(420));
        foot->addWidget(b);
    }
    static_cast<QVBoxLayout*>(frame->layout())->addLayout(foot);
    return total;
}
}  // namespace

frmjxcgl_spczd::frmjxcgl_spczd(QWidget* parent) : StockDocForm(assemblyKind(), parent)
{
    cmdbgsz->hide();  // this document has no layout button
    cmdbgsz->setEnabled(false);
    cbockmc = combo("cbockmc");
    m_ck = IdCombo::warehouses(cbockmc);

    addHeader(0, 0, "lbldjh", QStringLiteral("单据号："), txtdjh, true);
    addHeader(0, 1, "lblywrq", QStringLiteral("业务日期："), dtpdqrq);
    addHeader(0, 2, "lblckmc", QStringLiteral("仓库名称："), cbockmc, true);
    addHeader(1, 0, "lbljbr", QStringLiteral("经办人："), cbojbr, true);
    addHeader(1, 1, "lblzdr", QStringLiteral("制 单 人："), txtzdr, true);
    addHeader(2, 0, "lblbz", QStringLiteral("备    注："), txtbz, false, 3);
    setFocusOrder({txtdjh, dtpdqrq, cbockmc, cbojbr, txtzdr, txtbz});

    // The consumed list keeps the family's commands and total box under the names of this form.
    cmdqxz = cmdxz;
    cmdqxg = cmdxg;
    cmdqsc = cmdsc;
    cmdqxz->setObjectName("cmdqxz");
    cmdqxg->setObjectName("cmdqxg");
    cmdqsc->setObjectName("cmdqsc");
    txtqhj = txthjje;
    txtqhj->setObjectName("txtqhj");
    listFoot(Frame2, txtqhj, "Label3", {cmdqxz, cmdqxg, cmdqsc});

    Frame3 = new QGroupBox(QStringLiteral("拆装后明细"), this);
    Frame3->setObjectName("Frame3");
    VSFlexGrid2 = new FlexGrid(Frame3);
    VSFlexGrid2->setObjectName("VSFlexGrid2");
    VSFlexGrid2->setMinimumSize(px(6000), px(1500));
    (new QVBoxLayout(Frame3))->addWidget(VSFlexGrid2, 1);
    cmdhxz = makeButton("cmdhxz", QStringLiteral("新增商品(&A)"));
    cmdhxg = makeButton("cmdhxg", QStringLiteral("修改商品(&E)"));
    cmdhsc = makeButton("cmdhsc", QStringLiteral("删除商品(&D)"));
    txthhj = listFoot(Frame3, FormBits::lineEdit(Frame3, "txthhj", 50), "Label4", {cmdhxz, cmdhxg, cmdhsc});
    addLineGrid(VSFlexGrid2);
    // Below the consumed list, above the buttons.
    auto* main = static_cast<QVBoxLayout*>(layout());
    main->insertWidget(main->indexOf(Frame2) + 1, Frame3, 1);
    setButtons({cmddy, cmdbc, cmdtc});

    connect(cmdhxz, &QPushButton::clicked, this, &frmjxcgl_spczd::cmdhxz_Click);
    connect(cmdhxg, &QPushButton::clicked, this, &frmjxcgl_spczd::cmdhxg_Click);
    connect(cmdhsc, &QPushButton::clicked, this, &frmjxcgl_spczd::cmdhsc_Click);
    connect(VSFlexGrid2, &FlexGrid::DblClick, this, [this] {
        if (cmdhxg->isEnabled()) cmdhxg_Click();
    });
    connect(VSFlexGrid2, &FlexGrid::AfterSort, this, [this] { Grid_RowNo(VSFlexGrid2); });
    resize(px(10620), px(8400));
}

void frmjxcgl_spczd::cmdhxz_Click()
{
    PriceLineEditor::open(kAssemblyOutEditor, VSFlexGrid2, QStringLiteral("Add"), this);
    linesAdded(VSFlexGrid2);
    gridTotal(VSFlexGrid2, txthhj);
}

void frmjxcgl_spczd::cmdhxg_Click()
{
    if (VSFlexGrid2->Row() < 1) return;
    PriceLineEditor::open(kAssemblyOutEditor, VSFlexGrid2, QStringLiteral("Edit"), this);
    gridTotal(VSFlexGrid2, txthhj);
}

void frmjxcgl_spczd::cmdhsc_Click()
{
    if (removeLine(VSFlexGrid2)) gridTotal(VSFlexGrid2, txthhj);
}

void frmjxcgl_spczd::loadLists()
{
    m_ck->reload();
}

void frmjxcgl_spczd::showHeader(const DocHeader& h, QStringList* /*gone*/)
{
    m_ck->chooseId(h.ckid);  // shown only with its warehouse: none is gone
    // The totals as they were saved, not summed again.
    txtqhj->setText(Fmt_Je(h.more.value(QStringLiteral("czqhjje")).toDouble()));
    txthhj->setText(Fmt_Je(h.more.value(QStringLiteral("czhhjje")).toDouble()));
}

bool frmjxcgl_spczd::lineChecks()
{
    if (VSFlexGrid1->Rows() <= 1) return refuse(QStringLiteral("无拆装前明细，无法保存!"));
    if (VSFlexGrid2->Rows() <= 1) return refuse(QStringLiteral("无拆装后明细，无法保存!"));
    return true;
}

bool frmjxcgl_spczd::headerChecks()
{
    return !blank(cbockmc->currentText()) || refuse(QStringLiteral("请选择拆装仓库"));
}

void frmjxcgl_spczd::fillHeader(DocHeader& h) const
{
    h.ckid = m_ck->chosenId();
    h.more.insert(QStringLiteral("czqhjje"), num(txtqhj->text()));
    h.more.insert(QStringLiteral("czhhjje"), num(txthhj->text()));
}

void frmjxcgl_spczd::cmddy_Click()
{
    if (VSFlexGrid1->Rows() <= 1) return;
    if (Printers::defaultName().isEmpty()) return MsgBox::info(QStringLiteral("您还没有安装打印机！！"), this);
    rpt_spczd rpt;
    if (!rpt.pageFailure.isEmpty()) return MsgBox::info(rpt.pageFailure, this);
    rpt.setGrids(VSFlexGrid1, VSFlexGrid2);
    Rpt_Toolbar(rpt);
    rpt.lbltitle = QStringLiteral("商品拆装单");
    rpt.lbldjh = QStringLiteral("单据号：") + txtdjh->text();
    rpt.lblywrq = QStringLiteral("开单日期：") + dtpdqrq->date().toString(QStringLiteral("yyyy-MM-dd"));
    rpt.lblckmc = QStringLiteral("仓库名称：") + cbockmc->currentText();
    rpt.fldqhjje = QStringLiteral("￥:") + txtqhj->text();
    rpt.fldhhjje = QStringLiteral("￥:") + txthhj->text();
    rpt.lbljbr = cbojbr->currentText();
    rpt.lblzdr = txtzdr->text();
    rpt.Show();
}
