#include "cash/frmqtgl_qtszd.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "cash/cash.h"
#include "common/formbits.h"
#include "common/grid.h"
#include "common/rights.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "documents/idcombo.h"
#include "editors/docbits.h"
#include "platform/flexgrid.h"
#include "platform/inputaids.h"
#include "platform/log.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "posting/cashvouchers.h"
#include "posting/document.h"
#include "printing/printrequest.h"
#include "registers/docregister.h"

using DocBits::isNum;
using DocBits::keyCol;
using DocBits::num;
using DocBits::setTag;
using DocBits::tag;

namespace {
void openLine(FlexGrid* grid, const QString& editbz, QWidget* parent)
{
    frmqtgl_qtszd_edit editor(grid, parent);
    editor.Editbz = editbz;
    editor.setWindowTitle(editbz == QLatin1String("Edit") ? QStringLiteral("费用明细_修改")
                                                          : QStringLiteral("费用明细_新增"));
    Modal::run(&editor);
}

const DocFormKind kVoucherForm{
    .formName = Cash::kOtherVoucher,
    .caption = QStringLiteral("收支单"),
    .linesCaption = QStringLiteral("费用明细"),
    .lineEditor = openLine,
    .gridCols = 5,
    .totalCaption = QStringLiteral("合计金额："),
};
}  // namespace

frmqtgl_qtszd_edit::frmqtgl_qtszd_edit(FlexGrid* grid, QWidget* parent)
    : frmjxcgl_fjfy_edit(grid, parent,
                         {.formName = Cash::kOtherVoucherLine,
                          .newItem = QStringLiteral("新增新费用..."),
                          .addedAsk = QStringLiteral("添加成功,是否继续添加？"),
                          .numberEachLine = false})
{
}

frmqtgl_qtszd::frmqtgl_qtszd(QWidget* parent) : DocForm(kVoucherForm, parent)
{
    txtdjh = FormBits::lineEdit(Frame1, "txtdjh", 50);
    txtdjh->setAlignment(Qt::AlignCenter);
    dtpdqrq = dateBox("dtpdqrq");
    cboyhzh = new QComboBox(Frame1);
    cboyhzh->setObjectName("cboyhzh");
    txtdydjh = FormBits::lineEdit(Frame1, "txtdydjh", 50);
    txtdydjh->setAlignment(Qt::AlignCenter);
    txtdydjh->setEnabled(false);
    txtbz = FormBits::lineEdit(Frame1, "txtbz", 149);
    addHeader(0, 0, "Label1", QStringLiteral("单 据 号："), txtdjh, true);
    addHeader(0, 1, "Label2", QStringLiteral("日  期："), dtpdqrq);
    addHeader(0, 2, "Label3", QStringLiteral("银行账户："), cboyhzh);
    addHeader(1, 0, "Label4", QStringLiteral("对应单据号："), txtdydjh);
    addHeader(1, 1, "Label5", QStringLiteral("备  注："), txtbz, false, 2);

    // The lines frame's bottom row: the total, then handler and maker in place of the goods documents' amounts.
    for (const char* name : {"Label15", "Label16", "Label17"}) findChild<QLabel*>(name)->hide();
    for (QLineEdit* e : {txtyhhje, txtsfje, txtqkje}) e->hide();
    cbojbr = new QComboBox(Fram);
    cbojbr->setObjectName("cbojbr");
    txtzdr = FormBits::lineEdit(Fram, "txtzdr", 30);
    auto* totals = static_cast<QHBoxLayout*>(Fram->layout());
    totals->addWidget(FormBits::label(Fram, "Label6", QStringLiteral("经 办 人：")));
    totals->addWidget(cbojbr, 1);
    totals->addWidget(FormBits::requiredMark(Fram));
    totals->addWidget(FormBits::label(Fram, "Label8", QStringLiteral("制 单 人：")));
    totals->addWidget(txtzdr, 1);
    totals->addWidget(FormBits::requiredMark(Fram));

    cmdxz->setText(QStringLiteral("添加费用(&A)"));
    cmdxg->setText(QStringLiteral("修改费用(&E)"));
    cmdsc->setText(QStringLiteral("删除费用(&D)"));
    cmdbgsz->hide();
    setButtons({cmdxz, cmdxg, cmdsc, cmddy, cmdbc, cmdtc});
    for (QLineEdit* e : {txtdjh, txtbz, txtzdr}) InputAids::install(e, InputAids::Text);

    m_yhzh = IdCombo::accounts(cboyhzh);
    m_jbr = IdCombo::employees(cbojbr);

    setFocusOrder({txtdjh, dtpdqrq, cboyhzh, txtbz, txthjje, cbojbr, txtzdr, cmdxz, cmdxg, cmdsc, cmddy, cmdbc, cmdtc,
                   VSFlexGrid1});
    connect(cmddy, &QPushButton::clicked, this, &frmqtgl_qtszd::cmddy_Click);
    connectChange(cmdbc, [this] { cmdbc_Click(); });
    resize(px(10800), px(6400));
}

bool frmqtgl_qtszd::Form_Load()
{
    applyYearRule();
    setupGrid();
    txtzdr->setText(lc::czyXm);
    m_yhzh->reload();
    m_yhzh->chooseText(QStringLiteral("现金"));
    m_jbr->reload();
    if (Editbz == QLatin1String("Add")) {
        const QString number = newNumber(QStringLiteral("QTSZ-"), QStringLiteral("qtszb"));
        setTag(txtdjh, number);
        txtdjh->setText(number);
        dtpdqrq->setDate(lc::dlrq);
        qtszbid = 0;
        return true;
    }
    return Editbz != QLatin1String("Edit") || loadStored();
}

// The stored voucher with its names where their rows still exist: a handler or account gone meanwhile is said and
// leaves its list without a choice, and the save asks for one.
bool frmqtgl_qtszd::loadStored()
{
    RecordsetPtr rs = ExecSQL(QStringLiteral("SELECT * FROM qtszb WHERE id=?"), {qtszbid});
    if (!rs || rs->eof()) {
        cmdbc->setEnabled(false);
        rs ? MsgBox::info(QString::fromUtf8(CashVouchers::kVanished), this) : loadFailed();
        return false;
    }
    if (!rs->isNull("ywrq")) dtpdqrq->setDate(QDate::fromString(rs->str("ywrq").left(10), Qt::ISODate));
    qtszbVer = rs->integer("ver");
    txtdjh->setText(rs->str("djh"));
    setTag(txtdjh, rs->str("autodjh"));
    txtdydjh->setText(rs->str("dydjh"));
    setTag(txtdydjh, rs->str("dyautodjh"));
    txtbz->setText(rs->str("bz"));
    if (!rs->isNull("zdr")) txtzdr->setText(rs->str("zdr"));
    txthjje->setText(Fmt_Je(rs->num("hjje")));
    QStringList gone;
    if (!m_yhzh->chooseStored(rs->integer("yhzhid"))) gone << QStringLiteral("银行账户");
    if (!m_jbr->chooseStored(rs->integer("jbrid"))) gone << QStringLiteral("经办人");
    if (rs->integer("sys") == 1) {
        cmdbc->setEnabled(false);
        lbltx->setText(QString::fromUtf8(CashVouchers::kSystemMade));
    }
    RecordsetPtr lines =
        ExecSQL(QStringLiteral("SELECT fymc, szlx, je FROM qtszb_mx WHERE qtszbid=? ORDER BY id"), {qtszbid});
    if (!lines) {  // a save would store the voucher without its lines
        cmdbc->setEnabled(false);
        loadFailed();
        return false;
    }
    FlexGrid* g = VSFlexGrid1;
    const int fymc = keyCol(g, "fymc"), szlx = keyCol(g, "szlx"), je = keyCol(g, "je");
    for (; lines && !lines->eof(); lines->moveNext()) {
        const int r = Grid_AddRow(g);
        if (fymc >= 0) g->setTextMatrix(r, fymc, lines->str("fymc"));
        if (szlx >= 0) g->setTextMatrix(r, szlx, lines->str("szlx"));
        if (je >= 0 && !lines->isNull("je")) g->setTextMatrix(r, je, Fmt_Je(lines->num("je")));
    }
    if (g->Rows() >= 2) {
        Grid_RowNo(g);
        g->Select(1, 0);
    }
    sayGone(gone);
    return true;
}

bool frmqtgl_qtszd::checks()
{
    auto refuse = [this](const QString& text, QWidget* focus = nullptr) {
        MsgBox::info(text, this);
        if (focus) focus->setFocus();
        return false;
    };
    if (VSFlexGrid1->Rows() <= 1) return refuse(QStringLiteral("无费用明细，无法保存!"));
    if (blank(txtdjh->text())) {
        txtdjh->setText(tag(txtdjh));
        return refuse(QStringLiteral("单据号不能为空!"));
    }
    if (!isNum(txthjje->text().trimmed()) || !lineNumbersRead()) return refuse(QStringLiteral("请正确填写金额"));
    if (blank(cboyhzh->currentText())) return refuse(QStringLiteral("请选择银行账户"), cboyhzh);
    if (blank(cbojbr->currentText())) return refuse(QStringLiteral("经办人不能为空！"), cbojbr);
    return true;
}

void frmqtgl_qtszd::cmdbc_Click()
{
    if (!cmdbc->isEnabled() || !Rights::require(Rights::OtherBusinessEdit, this) || !checks()) return;
    OtherVoucher v;
    v.id = qtszbid;
    v.ver = qtszbVer;
    v.djh = txtdjh->text();
    v.autodjh = tag(txtdjh);
    v.dydjh = txtdydjh->text();
    v.dyautodjh = tag(txtdydjh);
    v.ywrq = dtpdqrq->date();
    v.jbrid = m_jbr->chosenId();
    v.yhzhid = m_yhzh->chosenId();
    v.zdr = txtzdr->text();
    v.hjje = num(txthjje->text());
    v.bz = txtbz->text();
    const FlexGrid* g = VSFlexGrid1;
    const int fymc = keyCol(g, "fymc"), szlx = keyCol(g, "szlx"), je = keyCol(g, "je");
    for (int r = 1; r < g->Rows(); ++r)
        v.lines.push_back({fymc >= 0 ? g->TextMatrix(r, fymc) : QString(),
                           szlx >= 0 ? g->TextMatrix(r, szlx) : QString(), je >= 0 ? num(g->TextMatrix(r, je)) : 0});
    const SaveMode mode = Editbz == QLatin1String("Edit") ? SaveMode::Edit : SaveMode::Add;
    const PostResult r =
        Posting::inTransaction([&](Connection& c) { return CashVouchers::saveOther(c, v, mode, lc::dlrq); });
    if (!saveDone(r)) return;
    qtszbid = v.id;
    qtszbVer = v.ver;
    Registers::refresh(Cash::kOtherRegister);
    accept();
}

void frmqtgl_qtszd::cmddy_Click()
{
    PrintRequest req =
        PrintRequest::forDocument(Cash::kOtherVoucher, txtzdr->text().trimmed(), cbojbr->currentText().trimmed());
    req.heads[0] = QStringLiteral("客户:");
    req.heads[2] = QStringLiteral("单据号:");
    req.heads[3] = QStringLiteral("单据号:") + txtdjh->text().trimmed();
    req.heads[5] = QStringLiteral("开单日期:") + dtpdqrq->date().toString(QStringLiteral("yyyy-MM-dd"));
    PrintRequest_Run(VSFlexGrid1, req);
}

namespace Cash {
bool openOtherVoucher(QWidget* parent, const QString& editbz, qint64 qtszbid)
{
    return WindowReads::runModal<frmqtgl_qtszd>(parent, [&](frmqtgl_qtszd& form) {
        const bool view = editbz == QLatin1String("View");
        form.Editbz = view ? QStringLiteral("Edit") : editbz;
        form.qtszbid = qtszbid;
        if (!form.Form_Load()) return false;
        if (view) {
            form.cmdbc->setEnabled(false);
            form.cmddy->setEnabled(true);
        }
        return true;
    });
}
}  // namespace Cash
