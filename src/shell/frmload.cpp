#include "shell/frmload.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "common/formbits.h"
#include "common/waitnotice.h"
#include "core/context.h"
#include "core/db.h"
#include "core/newdb.h"
#include "core/password.h"
#include "core/scratch.h"
#include "platform/apppaths.h"
#include "platform/aside.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/formregistry.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "shell/art.h"
#include "shell/loginrules.h"
#include "shell/mdifrmmain.h"

namespace {
// A password stored in the legacy reversible form is stored hashed once it has been proved. The old value is
// replaced only if it is still the stored one; a failure leaves it (it still verifies) and is logged.
void rehash(qint64 id, const QString& stored, const QString& password)
{
    ExecSQLOn(ConnStr_Account(), "UPDATE czyb SET password=? WHERE id=? AND password=?",
              {Mm_Encode(password), id, stored});
    if (!ExecSQL_Ok()) Log::write("legacy password of operator " + QString::number(id) + " not rehashed");
}
}  // namespace

frmload::frmload(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmload");
    setWindowTitle(QStringLiteral("系统登录"));
    setWindowIcon(Art::appIcon());
    setAttribute(Qt::WA_DeleteOnClose);

    auto* picture = new QLabel(this);
    picture->setPixmap(Art::loginPicture(QSize(420, 96)));
    auto* title =
        new QLabel(QStringLiteral("Korvan进销存管理系统<span style='font-size:11pt'>(标准版)</span>"), picture);
    title->setStyleSheet("color: white; font-size: 17pt; font-weight: bold;");
    title->setGeometry(96, 20, 320, 56);

    cboyhm = new QComboBox(this);
    cboyhm->setObjectName("cboyhm");
    cboyhm->setEditable(false);
    txtmm = new QLineEdit(this);
    txtmm->setObjectName("txtmm");
    txtmm->setEchoMode(QLineEdit::Password);
    txtmm->setStyleSheet("lineedit-password-character: 42;");  // "*"
    txtmm->installEventFilter(this);
    dtpdlrq = new DateBox(this);
    dtpdlrq->setObjectName("dtpdlrq");
    dtpdlrq->installEventFilter(this);
    // A plain window's focused button ignores Enter, and Enter in the date moves the focus to 确 定 to press it.
    cmdqd = FormBits::button(this, "cmdqd", QStringLiteral("确 定(&O)"));
    cmdtc = FormBits::button(this, "cmdtc", QStringLiteral("退 出(&X)"));
    auto* note = new QLabel(QStringLiteral("注意：初始密码为空。"), this);
    note->setStyleSheet("color: #a03020;");

    auto* grid = new QGridLayout;
    grid->setContentsMargins(40, 16, 40, 8);
    grid->setHorizontalSpacing(10);
    grid->addWidget(new QLabel(QStringLiteral("用户名："), this), 0, 0);
    grid->addWidget(cboyhm, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("密  码："), this), 1, 0);
    grid->addWidget(txtmm, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("日  期："), this), 2, 0);
    grid->addWidget(dtpdlrq, 2, 1);
    grid->addWidget(note, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(40, 4, 40, 16);
    buttons->addStretch();
    buttons->addWidget(cmdqd);
    buttons->addWidget(cmdtc);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(picture);
    outer->addLayout(grid);
    outer->addLayout(buttons);
    setFixedSize(420, 290);

    frameupgrade = new QFrame(this);
    frameupgrade->setObjectName("frameupgrade");
    frameupgrade->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frameupgrade->setAutoFillBackground(true);
    lblupgrade = new QLabel(frameupgrade);
    lblupgrade->setObjectName("lblupgrade");
    lblupgrade->setAlignment(Qt::AlignCenter);
    lblupgrade->setWordWrap(true);
    prgupgrade = new QProgressBar(frameupgrade);
    prgupgrade->setObjectName("prgupgrade");
    prgupgrade->setTextVisible(false);
    auto* upgrade = new QVBoxLayout(frameupgrade);
    upgrade->setContentsMargins(16, 12, 16, 12);
    upgrade->addStretch();
    upgrade->addWidget(lblupgrade);
    upgrade->addWidget(prgupgrade);
    upgrade->addStretch();
    frameupgrade->setGeometry(24, 104, 372, 124);  // over the boxes, under the picture, above the buttons
    frameupgrade->hide();

    setTabOrder(txtmm, cmdqd);
    setTabOrder(cmdqd, cmdtc);
    setTabOrder(cmdtc, cboyhm);
    setTabOrder(cboyhm, dtpdlrq);
    txtmm->setFocus();

    connect(cmdqd, &QPushButton::clicked, this, &frmload::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmload::cmdtc_Click);
    connect(txtmm, &QLineEdit::returnPressed, this, &frmload::cmdqd_Click);
    Form_Load();
}

void frmload::Form_Load()
{
    cboyhm->clear();
    RecordsetPtr rs = ExecSQLOn(ConnStr_Account(), "SELECT \"user\" FROM czyb ORDER BY id");
    if (!rs) return;  // no operators to list, and no date proposed
    for (; !rs->eof(); rs->moveNext()) cboyhm->addItem(rs->str(0));
    if (cboyhm->count() > 0) cboyhm->setCurrentIndex(0);
    dtpdlrq->setDate(Clock::today());
}

bool frmload::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtmm && e->type() == QEvent::FocusIn) {
        txtmm->setStyleSheet("lineedit-password-character: 42; background: #00ffff;");
        QTimer::singleShot(0, txtmm, &QLineEdit::selectAll);
    } else if (o == txtmm && e->type() == QEvent::FocusOut) {
        txtmm->setStyleSheet("lineedit-password-character: 42;");
    } else if (o == dtpdlrq && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdqd->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// The login's work, its connections to the server made aside and its statements' waits past a moment waited out aside:
// a server that does not answer keeps the window painting and its 退 出 taken, which ends the connection or the wait
// under way at once and the login with it.
void frmload::cmdqd_Click()
{
    Db::ConnectsAside connects(
        [this](const std::function<void()>& work, Db::ConnectsAside::Step step) { connectAside(work, step); });
    m_connects = &connects;
    logIn();
    m_connects = nullptr;
    if (m_left) close();
}

void frmload::connectAside(const std::function<void()>& work, Db::ConnectsAside::Step step)
{
    // Said as the stage says it, while the database is brought up or waited for.
    if (m_stage != Stage::None) return Aside::run(work);
    setStage(Stage::Connecting);
    // Most often made or answered at once: said only once it takes a moment.
    QTimer slow;
    slow.setSingleShot(true);
    QObject::connect(&slow, &QTimer::timeout, this, [this, step] {
        lblupgrade->setText(WaitNotice::waitingFor(step) + QStringLiteral("…"));
        prgupgrade->setRange(0, 0);
        frameupgrade->raise();
        frameupgrade->show();
        QApplication::setOverrideCursor(Qt::BusyCursor);  // the pointer still takes 退 出
        m_cursor = true;
    });
    slow.start(500);
    Aside::run(work);
    slow.stop();
    setStage(Stage::None);
}

void frmload::logIn()
{
    const QString user = cboyhm->currentText().trimmed();
    const QString password = txtmm->text().trimmed();
    RecordsetPtr rs =
        ExecSQLOn(ConnStr_Account(), "SELECT id, \"user\", password, xm, qx FROM czyb WHERE \"user\"=?", {user});
    if (!rs) {
        const QString failure = ExecSQL_Report(QStringLiteral("login"), QStringLiteral("请稍后重试！"));
        const QString why = NewDb::OpenProblem(QString::fromUtf8(lc::kAccountFile));
        refuse(!why.isEmpty() ? why : QStringLiteral("无法读取操作员数据库：") + failure);
        return;
    }
    bool found = false;
    for (; !rs->eof(); rs->moveNext())
        if (Mm_Verify(user, password, rs->str("password"))) {
            found = true;
            break;
        }
    if (!found) {
        say(QStringLiteral("登录信息输入错误，请重新输入！"));
        txtmm->setFocus();
        return;
    }
    const QString stored = rs->str("password");
    lc::czyid = int(rs->integer("id"));
    lc::czyUser = user;
    lc::dlrq = dtpdlrq->date();
    lc::czyXm = rs->str("xm").trimmed();
    lc::czyQx = rs->str("qx").trimmed();

    const LoginRules::DbChoice db = LoginRules::chooseDatabase(lc::dlrq);
    if (!db.accepted) {
        say(db.failure.isEmpty() ? QString::fromUtf8(LoginRules::kBadDate) : db.failure);
        return;
    }
    // Opening never creates a database: a year whose file is missing (or whose stored name is no plain
    // file name of the data folder) is refused here rather than failing in every form afterwards.
    if (!LoginRules::isPlainFileName(db.dataName) || !Db::exists(ConnStr_File(db.dataName))) {
        say(QStringLiteral("该登录日期所属年度的数据文件（%1）不存在，无法登录！").arg(db.dataName));
        return;
    }
    // A file that does not open says why here, rather than as an empty main window.
    if (const QString why = NewDb::OpenProblem(db.dataName); !why.isEmpty()) {
        refuse(why);
        return;
    }
    // The reports read what this version's lines carry: a database it cannot bring up to them is not logged in on.
    if (QString why; !bringUp(ConnStr_File(db.dataName), &why)) return;
    lc::DataName = db.dataName;
    if (db.setsYear) lc::CountYear = db.countYear;
    lc::dqndbz = db.dqndbz;
    QString error;
    // Left while a step connected, the login changes nothing more.
    if (!Scratch::clearEnded(ConnStr_Main(), &error)) Log::write("scratch rows of ended programs kept: " + error);
    if (m_left) return;
    if (!NewDb::UpdateDayIndexes(ConnStr_Main(), &error))
        Log::write("day indexes of an earlier version kept: " + error);
    if (m_left) return;

    rs = ExecSQL("SELECT qybz, jews, xsws FROM xtglb ORDER BY id LIMIT 1");
    // Settings that could not be read are not a new installation's: the start-use state and the decimals would be
    // wrong in every window.
    if (!rs) return refuse(ExecSQL_Report(QStringLiteral("login settings"), QStringLiteral("请稍后重试！")));
    if (!rs->eof()) {
        lc::qybz = qint16(rs->integer("qybz"));
        lc::jews = qint16(rs->integer("jews"));
        lc::xsws = qint16(rs->integer("xsws"));
    } else {
        lc::qybz = 0;
        lc::jews = 4;
        lc::xsws = 2;
    }
    if (m_left) return;
    if (!Password::isHashed(stored)) rehash(lc::czyid, stored, password);
    Log::write(QStringLiteral("login %1 on %2").arg(lc::czyUser, lc::DataName));

    auto* main = FormRegistry::instance<MDIfrmmain>();
    if (m_left) return;
    main->showMaximized();
    close();
}

// A database of an earlier version is brought up while the window says so and keeps painting, however long it takes
// and however long another workstation's hold on it is waited for; one that needs nothing shows nothing. While it
// waits, the login can be left (nothing is changed); this workstation's own upgrade, one transaction, goes on to its
// end. False when it was not brought up: refused here, or left.
bool frmload::bringUp(const QString& connStr, QString* why)
{
    NewDb::Upgrading how;
    how.stage = [this](NewDb::Upgrading::Stage stage) {
        using S = NewDb::Upgrading::Stage;
        // Said as bringing it up while the database is asked for, as it mostly is had at once.
        lblupgrade->setText(stage == S::Waiting ? QStringLiteral("数据库正被另一台电脑使用，正在等待…")
                                                : QStringLiteral("正在把数据库升级到本版本，只需一次，请稍候…"));
        setStage(stage == S::Bringing ? Stage::Bringing : Stage::Waiting);
    };
    how.progress = [bar = prgupgrade](int done, int of) {
        // Moving on its own until the first step is done, then the steps done of all.
        QMetaObject::invokeMethod(
            bar,
            [bar, done, of] {
                bar->setRange(0, done > 0 ? of : 0);
                bar->setValue(done);
            },
            Qt::QueuedConnection);
    };
    how.aside = [](const std::function<void()>& step) { Aside::run(step); };
    how.leavable = [this](const std::function<void()>& leave) { m_leave = leave; };
    Connection::Failure failure = Connection::Failure::None;
    const bool ok = NewDb::UpdateLineHeaders(connStr, why, how, &failure);
    setStage(Stage::None);
    if (ok || m_left) return ok;
    Log::write((failure == Connection::Failure::Unknown ? "lines of an earlier version perhaps brought up: "
                                                        : "lines of an earlier version kept: ") +
               *why);
    const QString name = Db::nameOf(connStr);
    // A cause the program knows is said (a full disk, a lost server ...): waiting would not mend it. A commit whose
    // answer was lost may have brought the database up: the next login finds out.
    if (failure == Connection::Failure::Unknown)
        refuse(QStringLiteral("数据库 %1 升级到本版本时与数据库服务器的连接中断，无法确认升级是否已完成。请在连接恢复后"
                              "重新登录！")
                   .arg(name));
    else if (failure == Connection::Failure::Error || failure == Connection::Failure::None)
        refuse(QStringLiteral("无法把数据库 %1 升级到本版本，数据未作修改，原因已记入日志 %2。请稍后重新登录！")
                   .arg(name, Log::path()));
    else
        refuse(QStringLiteral("无法把数据库 %1 升级到本版本，数据未作修改：%2。").arg(name, DbFailure::cause(failure)));
    return false;
}

void frmload::setStage(Stage stage)
{
    if (stage == m_stage) return;
    const bool was = m_stage != Stage::None;
    m_stage = stage;
    const bool busy = stage != Stage::None;
    for (QWidget* w : std::initializer_list<QWidget*>{cboyhm, txtmm, dtpdlrq, cmdqd}) w->setEnabled(!busy);
    // Only a connection and a wait can be left.
    cmdtc->setEnabled(stage != Stage::Bringing);
    // A connection is said by connectAside once it takes a moment.
    const bool said = busy && stage != Stage::Connecting;
    frameupgrade->setVisible(said);
    if (std::exchange(m_cursor, false)) QApplication::restoreOverrideCursor();
    if (said) {
        if (!was) prgupgrade->setRange(0, 0);
        frameupgrade->raise();
        // Waiting, the pointer still takes 退 出.
        QApplication::setOverrideCursor(stage == Stage::Waiting ? Qt::BusyCursor : Qt::WaitCursor);
        m_cursor = true;
        repaint();  // said before the step begins
    } else if (!busy) {
        m_leave = nullptr;
        txtmm->setFocus();
    }
}

void frmload::closeEvent(QCloseEvent* e)
{
    // The upgrade is one transaction that goes on to its end: closed now, the program would only be waited for.
    if (m_stage == Stage::Bringing) return e->ignore();
    // A connection or a wait is left at once: the connection under way ends, the try under way is cut short and
    // rolled back, and the window closes as the login's work ends.
    if (m_stage == Stage::Waiting || m_stage == Stage::Connecting) {
        m_left = true;
        cmdtc->setEnabled(false);
        if (m_leave) m_leave();
        if (m_connects) m_connects->leave();
        return e->ignore();
    }
    QWidget::closeEvent(e);
}

// Neither says anything once the user has left the login.
void frmload::say(const QString& text)
{
    if (!m_left) MsgBox::info(text, this);
}

void frmload::refuse(const QString& text)
{
    if (!m_left) MsgBox::show(text, MsgBox::OK, MsgBox::Critical, QString(), this);
}

void frmload::cmdtc_Click()
{
    close();
}
