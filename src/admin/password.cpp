#include "admin/password.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/formbits.h"
#include "core/context.h"
#include "core/db.h"
#include "core/password.h"
#include "platform/inputaids.h"
#include "platform/msgbox.h"

frmxtgl_mmxg::frmxtgl_mmxg(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmxtgl_mmxg");
    setWindowTitle(QStringLiteral("密码修改"));
    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    auto row = [&](int r, const char* name, const QString& caption) {
        grid->addWidget(new QLabel(caption, frame), r, 0);
        auto* b = new QLineEdit(frame);
        b->setObjectName(name);
        b->setMaxLength(20);
        grid->addWidget(b, r, 1);
        grid->addWidget(FormBits::requiredMark(frame), r, 2);
        return b;
    };
    txtyhm = row(0, "txtyhm", QStringLiteral("用户名："));
    txtymm = row(1, "txtymm", QStringLiteral("原密码："));
    txtxmm = row(2, "txtxmm", QStringLiteral("新密码："));
    txtxmmcf = row(3, "txtxmmcf", QStringLiteral("新密码确认："));
    txtyhm->setEnabled(false);
    txtyhm->setText(lc::czyUser.trimmed());
    for (QLineEdit* b : {txtymm, txtxmm, txtxmmcf}) {
        b->setEchoMode(QLineEdit::Password);
        b->setAttribute(Qt::WA_InputMethodEnabled, false);
        InputAids::install(b);
        b->installEventFilter(this);
    }
    cmdxg = FormBits::button(this, "cmdxg", QStringLiteral("修改(&E)"));
    cmdtc = FormBits::button(this, "cmdtc", QStringLiteral("退出(&X)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdxg);
    buttons->addWidget(cmdtc);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setTabOrder(txtymm, txtxmm);
    setTabOrder(txtxmm, txtxmmcf);
    setTabOrder(txtxmmcf, cmdxg);
    setTabOrder(cmdxg, cmdtc);
    txtymm->setFocus();
    connect(cmdxg, &QPushButton::clicked, this, &frmxtgl_mmxg::cmdxg_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmxtgl_mmxg::cmdtc_Click);
}

bool frmxtgl_mmxg::eventFilter(QObject* o, QEvent* e)
{
    auto* b = qobject_cast<QLineEdit*>(o);
    if (b && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const QList<QLineEdit*> ring{txtymm, txtxmm, txtxmmcf};
        const int i = int(ring.indexOf(b));
        if (i >= 0 && key >= Qt::Key_Left && key <= Qt::Key_Down && FormBits::arrowLeaves(b, key)) {
            const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
            ring.at((i + (back ? 2 : 1)) % 3)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmxtgl_mmxg::cmdxg_Click()
{
    if (txtxmm->text() != txtxmmcf->text()) {
        MsgBox::info(QStringLiteral("请保证两次新密码一致!"), this);
        txtxmm->setFocus();
        return;
    }
    RecordsetPtr rs = ExecSQLOn(ConnStr_Account(), "SELECT \"user\", password FROM czyb WHERE id = ?", {lc::czyid});
    if (!rs || rs->eof()) {
        MsgBox::info(rs ? QStringLiteral("无法读取操作员信息，密码未修改！") : ExecSQL_Report(QStringLiteral("password")),
                     this);
        return;
    }
    const QString stored = rs->str("password");
    if (!Mm_Verify(rs->str("user"), txtymm->text(), stored)) {
        MsgBox::info(QStringLiteral("原密码不正确！"), this);
        txtymm->setFocus();
        return;
    }
    // Only over the value just checked: a change made meanwhile elsewhere is not overwritten unseen.
    ExecSQLOn(ConnStr_Account(), "UPDATE czyb SET password = ?, ver = ver + 1 WHERE id = ? AND password = ?",
              {Mm_Encode(txtxmm->text()), lc::czyid, stored});
    if (!ExecSQL_Ok() || ExecSQL_Changes() != 1) {
        MsgBox::info(QStringLiteral("密码修改失败，请重新操作！"), this);
        return;
    }
    MsgBox::info(QStringLiteral("密码修改成功！"), this);
    accept();
}

void frmxtgl_mmxg::cmdtc_Click()
{
    reject();
}
