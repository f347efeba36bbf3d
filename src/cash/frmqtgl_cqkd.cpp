#include "cash/frmqtgl_cqkd.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "cash/cash.h"
#include "common/formbits.h"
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
#include "registers/docregister.h"

using DocBits::isNum;
using DocBits::num;
using DocBits::setTag;
using DocBits::tag;

namespace {
const DocFormKind kDepositForm{.formName = Cash::kDeposit, .caption = QStringLiteral("存取款单")};
const char* kNone = "无账户";

QComboBox* combo(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}
}  // namespace

frmqtgl_cqkd::frmqtgl_cqkd(QWidget* parent) : DocForm(kDepositForm, parent)
{
    dtpdqrq = dateBox("dtpdqrq");
    txtdjh = FormBits::lineEdit(Frame1, "txtdjh", 50);
    txtdjh->setAlignment(Qt::AlignCenter);
    cbozczh = combo(Frame1, "cbozczh");
    txtje = FormBits::lineEdit(Frame1, "txtje", 50);
    txtje->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbozrzh = combo(Frame1, "cbozrzh");
    cbojbr = combo(Frame1, "cbojbr");
    txtzdr = FormBits::lineEdit(Frame1, "txtzdr", 30);
    txtbz = FormBits::lineEdit(Frame1, "txtbz", 149);
    addHeader(0, 0, "Label1", QStringLiteral("日  期："), dtpdqrq);
    addHeader(0, 1, "Label2", QStringLiteral("单 据 号："), txtdjh, true);
    addHeader(1, 0, "Label3", QStringLiteral("转出账户："), cbozczh);
    addHeader(1, 1, "Label4", QStringLiteral("金 额："), txtje);
    addHeader(2, 0, "Label5", QStringLiteral("转入账户："), cbozrzh);
    addHeader(2, 1, "Label6", QStringLiteral("经 办 人："), cbojbr, true);
    addHeader(2, 2, "Label8", QStringLiteral("制 单 人："), txtzdr);
    addHeader(3, 0, "Label9", QStringLiteral("备  注："), txtbz, false, 3);

    // A voucher without lines: the lines frame and its buttons stay out.
    Frame2->hide();
    for (QPushButton* b : {cmdxz, cmdxg, cmdsc, cmdbgsz, cmddy}) b->hide();
    setButtons({cmdbc, cmdtc});
    for (QLineEdit* e : {txtdjh, txtzdr, txtbz}) InputAids::install(e, InputAids::Text);
    InputAids::install(txtje, InputAids::Number);
    txtje->installEventFilter(this);

    m_zczh = IdCombo::accounts(cbozczh);
    m_zrzh = IdCombo::accounts(cbozrzh);
    m_jbr = IdCombo::employees(cbojbr);
    for (IdCombo* a : {m_zczh, m_zrzh}) a->setNoneItem(QString::fromUtf8(kNone));
    // Accounts added from either list reach both, and the user chooses both sides again.
    for (IdCombo* a : {m_zczh, m_zrzh})
        connect(a, &IdCombo::quickAdded, this, [this] {
            for (IdCombo* b : {m_zczh, m_zrzh}) b->reload();
        });

    setFocusOrder({dtpdqrq, txtdjh, cbozczh, txtje, cbozrzh, cbojbr, txtzdr, txtbz, cmdbc, cmdtc});
    connectChange(cmdbc, [this] { cmdbc_Click(); });
    resize(px(10000), px(3400));
}

bool frmqtgl_cqkd::eventFilter(QObject* o, QEvent* e)
{
    double v = 0;
    if (o == txtje && e->type() == QEvent::FocusOut && isNum(txtje->text(), &v)) txtje->setText(Fmt_Je(v));
    return DocForm::eventFilter(o, e);
}

bool frmqtgl_cqkd::Form_Load()
{
    applyYearRule();
    txtzdr->setText(lc::czyXm);
    m_zczh->reload();
    m_zrzh->reload();
    m_jbr->reload();
    const QString number = newNumber(QStringLiteral("CQK-"), QStringLiteral("cqkb"));
    setTag(txtdjh, number);
    txtdjh->setText(number);
    txtje->setText(Fmt_Je(0));
    dtpdqrq->setDate(lc::dlrq);
    if (Editbz != QLatin1String("Edit")) return true;

    RecordsetPtr rs = ExecSQL(QStringLiteral("SELECT * FROM cqkb WHERE id=?"), {cqkbid});
    if (!rs || rs->eof()) {
        // Saving would write it again as a new voucher.
        cmdbc->setEnabled(false);
        rs ? MsgBox::info(QString::fromUtf8(CashVouchers::kVanished), this) : loadFailed();
        return false;
    }
    txtdjh->setText(rs->str("djh"));
    if (!rs->isNull("autodjh")) setTag(txtdjh, rs->str("autodjh"));
    if (!rs->isNull("ywrq")) dtpdqrq->setDate(QDate::fromString(rs->str("ywrq").left(10), Qt::ISODate));
    txtje->setText(Fmt_Je(rs->num("je")));
    if (!rs->isNull("zdr")) txtzdr->setText(rs->str("zdr"));
    txtbz->setText(rs->str("bz"));
    // A side stored as 0 shows "无账户". A row that is gone is said and leaves its list without a choice, which the
    // save asks for: never "无账户" or another row in its place.
    QStringList gone;
    if (!m_zczh->chooseStored(rs->integer("zczhid"))) gone << QStringLiteral("转出账户");
    if (!m_zrzh->chooseStored(rs->integer("zrzhid"))) gone << QStringLiteral("转入账户");
    if (!m_jbr->chooseStored(rs->integer("jbrid"))) gone << QStringLiteral("经办人");
    sayGone(gone);
    return true;
}

bool frmqtgl_cqkd::checks()
{
    auto refuse = [this](const QString& text) {
        MsgBox::info(text, this);
        return false;
    };
    if (blank(txtdjh->text())) {
        txtdjh->setText(tag(txtdjh));
        return refuse(QStringLiteral("单据号不能为空!"));
    }
    if (!isNum(txtje->text().trimmed())) return refuse(QStringLiteral("请正确填写金额"));
    if (blank(cbojbr->currentText())) return refuse(QStringLiteral("经办人不能为空!"));
    if (blank(cbozrzh->currentText())) return refuse(QStringLiteral("转入账户不能为空账户！"));
    if (blank(cbozczh->currentText())) return refuse(QStringLiteral("转出账户不能为空账户！"));
    return true;
}

void frmqtgl_cqkd::cmdbc_Click()
{
    if (!cmdbc->isEnabled() || !Rights::require(Rights::OtherBusinessEdit, this) || !checks()) return;
    DepositVoucher v;
    v.id = cqkbid;
    v.djh = txtdjh->text();
    v.autodjh = tag(txtdjh);
    v.ywrq = dtpdqrq->date();
    v.zczhid = m_zczh->chosenId();
    v.zrzhid = m_zrzh->chosenId();
    v.je = num(txtje->text());
    v.jbrid = m_jbr->chosenId();
    v.zdr = txtzdr->text();
    v.bz = txtbz->text();
    const SaveMode mode = Editbz == QLatin1String("Edit") ? SaveMode::Edit : SaveMode::Add;
    const PostResult r =
        Posting::inTransaction([&](Connection& c) { return CashVouchers::saveDeposit(c, v, mode, lc::dlrq); });
    if (!saveDone(r)) return;
    cqkbid = v.id;
    Registers::refresh(Cash::kDepositRegister);
    accept();
}

namespace Cash {
bool openDeposit(QWidget* parent, const QString& editbz, qint64 cqkbid)
{
    return WindowReads::runModal<frmqtgl_cqkd>(parent, [&](frmqtgl_cqkd& form) {
        form.Editbz = editbz;
        form.cqkbid = cqkbid;
        return form.Form_Load();
    });
}
}  // namespace Cash
