#include "shell/mdifrmmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "core/context.h"
#include "core/db.h"
#include "core/startuse.h"
#include "platform/apppaths.h"
#include "platform/clock.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/shellopen.h"
#include "shell/adhooks.h"
#include "shell/art.h"
#include "shell/commands.h"
#include "shell/frmdhjm.h"
#include "shell/maker.h"
#include "shell/shell.h"

namespace {
constexpr int kTwips = 15;

// Alt pressed and released alone, and F10, select the menu bar of the main window, whose arrows and Enter then open an
// item, as on the platform the menus come from. Qt's menu bar does so for Alt where the key's own press carries the
// Alt modifier, as on Windows; X11 and Wayland send it without, so the press is given it here. F10 goes the same way
// as an Alt pressed and released.
class MenuKeys : public QObject {
public:
    explicit MenuKeys(QMainWindow* window) : QObject(window), m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Only the main window's own keys: a dialog in front of it, or an open menu, keeps them.
        if (QApplication::activeWindow() != m_window || QApplication::activePopupWidget()) return false;
        const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
        if (e->type() == QEvent::ShortcutOverride && k->key() == Qt::Key_Alt && mods == Qt::NoModifier) {
            k->setModifiers(Qt::AltModifier);
        } else if (e->type() == QEvent::KeyPress && k->key() == Qt::Key_F10 && mods == Qt::NoModifier) {
            // An Alt stroke as the keyboard sends it, to the control that has the keyboard.
            QObject* to = QApplication::focusWidget() ? QApplication::focusWidget() : m_window;
            QKeyEvent over(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
            for (QKeyEvent* stroke : {&over, &press, &release}) QCoreApplication::sendEvent(to, stroke);
            return true;
        }
        return false;
    }

private:
    QMainWindow* m_window;
};
}  // namespace

MDIfrmmain::MDIfrmmain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("MDIfrmmain");
    setWindowTitle(QStringLiteral("Korvan进销存管理－标准版"));
    setWindowIcon(Art::appIcon());
    resize(1100, 780);
    m_area = new QMdiArea(this);
    m_area->setObjectName("mdiArea");
    m_area->setBackground(QColor(0x8f, 0xa6, 0xc0));
    // The navigation page stays as it is when a maximized register is in front of it.
    m_area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // A child window larger than the area (the navigation page on a low screen) scrolls in it, rather than making
    // the main window taller than the screen.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    FormRegistry::setMdiArea(m_area);
    FormRegistry::registerFactory(QString::fromLatin1(Shell::kNavigation), [main = QPointer<MDIfrmmain>(this)] {
        if (main) main->openNavigationPage();
    });

    auto* bar = statusBar();
    bar->setObjectName("stb1");
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(bar);
        l->setObjectName(QStringLiteral("stb1_%1").arg(i + 1));
        l->setContentsMargins(6, 0, 6, 0);
        bar->addWidget(l, i == 0 || i == 2 ? 3 : 1);
        m_panels << l;
    }
    buildMenus();
    new MenuKeys(this);
    MDIForm_Load();
}

MDIfrmmain::~MDIfrmmain()
{
    if (FormRegistry::mdiArea() == m_area) FormRegistry::setMdiArea(nullptr);
}

QLabel* MDIfrmmain::panel(int i) const
{
    return m_panels.value(i - 1);
}
frmdhjm* MDIfrmmain::navigationPage() const
{
    return m_page;
}

void MDIfrmmain::buildMenus()
{
    for (const Commands::Menu& m : Commands::menus()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m.caption));
        menu->setObjectName(m.name);
        m_menus.insert(m.name, menu);
    }
    for (const Commands::Command& c : Commands::all()) {
        QMenu* parent = m_menus.value(c.menu);
        if (*c.submenu) {
            QMenu*& sub = m_menus[c.submenu];
            if (!sub) {
                QString caption;
                for (const Commands::Menu& s : Commands::submenus())
                    if (QLatin1String(s.name) == QLatin1String(c.submenu)) caption = QString::fromUtf8(s.caption);
                sub = parent->addMenu(caption);
                sub->setObjectName(c.submenu);
                sub->menuAction()->setObjectName(c.submenu);
            }
            parent = sub;
        }
        QAction* a = QString::fromUtf8(c.caption) == "-" ? parent->addSeparator()
                                                         : parent->addAction(QString::fromUtf8(c.caption));
        a->setObjectName(c.item);
        m_items.insert(c.item, a);
        if (c.access == Commands::Access::Disabled) a->setEnabled(false);
        const QString name = QString::fromUtf8(c.item);
        if (!a->isSeparator()) connect(a, &QAction::triggered, this, [this, name] { onItem(name); });
    }
    QAction* page = m_items.value("xtgl_dhjm");
    page->setCheckable(true);
    page->setChecked(true);
}

void MDIfrmmain::onItem(const QString& name)
{
    if (name == "xtgl_xtqy")
        xtgl_xtqy_Click();
    else if (name == "xtgl_dhjm")
        xtgl_dhjm_Click();
    else if (name == "xtgl_tcxt")
        xtgl_tcxt_Click();
    else if (name == "bz_bz")
        bz_bz_Click();
    else if (name == "bz_ffwz")
        bz_ffwz_Click();
    else
        Commands::runCommand(name);
}

// Each step stands alone: one that fails is skipped and the next runs.
void MDIfrmmain::MDIForm_Load()
{
    showNavigationPage();
    placeNavigationPage(true);

    m_panels[0]->setText(Maker::statusNotice());
    m_panels[1]->setText(
        QStringLiteral("业务日期：%1年%2月%3日").arg(lc::dlrq.year()).arg(lc::dlrq.month()).arg(lc::dlrq.day()));
    // A closed year's archive takes no business writes: the clerk sees which data is open.
    if (lc::dqndbz == 0) {
        const QString archive =
            QStringLiteral("已结转的%1年度数据").arg(lc::CountYear > 0 ? lc::CountYear : lc::dlrq.year());
        setWindowTitle(windowTitle() + QStringLiteral(" [") + archive + ']');
        m_panels[1]->setText(m_panels[1]->text() + QStringLiteral("（") + archive + QStringLiteral("）"));
        m_panels[1]->setStyleSheet(QStringLiteral("color: #c00000;"));
    }
    m_panels[2]->setText(Maker::statusSlogan());
    m_panels[3]->setText(QStringLiteral("当前用户：") + lc::czyUser.trimmed());

    // Not read now, it is read again by the first save that pays from cash (DocForm::cashKnown).
    lc::readCashAccount();

    applyStartUsePhase();

    const QDate today = Clock::today();
    if (today.day() % 4 == 0 && AdHooks::showShowcaseModal) AdHooks::showShowcaseModal();

    RecordsetPtr rs = ExecSQL("SELECT syrq FROM xtglb ORDER BY id LIMIT 1");
    if (rs && !rs->eof() && adDownloadDue(today, rs->str("syrq")) && AdHooks::startDownload) {
        // Next month's file: the one ConnStr_AdDb does not use this month.
        const QString target =
            today.month() % 2 == 0 ? QStringLiteral("Korvan_jxc1.mdb") : QStringLiteral("Korvan_jxc0.mdb");
        AdHooks::startDownload(Maker::adResourceUrl(), AppPaths::dataFile(target));
    }
}

bool MDIfrmmain::adDownloadDue(const QDate& today, const QString& syrq)
{
    const QDate last = QDate::fromString(syrq.trimmed().left(10), Qt::ISODate);
    if (!last.isValid() || today.day() < 25) return false;
    return last.year() != today.year() || last.month() != today.month();
}

void MDIfrmmain::applyStartUsePhase()
{
    if (!lc::inOpeningPhase()) {
        m_items.value("xtgl_xtqy")->setVisible(false);
        return;
    }
    m_items.value("xtgl_sjcsh")->setVisible(false);
    for (const Commands::Command& c : Commands::all())
        if (c.inUseOnly) m_items.value(c.item)->setEnabled(false);
}

void MDIfrmmain::showNavigationPage()
{
    m_page = new frmdhjm;
    connect(m_page, &frmdhjm::exitRequested, this, &MDIfrmmain::xtgl_tcxt_Click);
    m_pageWindow = m_area->addSubWindow(m_page, Qt::FramelessWindowHint);
    m_pageWindow->setObjectName("frmdhjm_window");
    m_pageWindow->setAttribute(Qt::WA_DeleteOnClose);
    m_pageWindow->show();
}

void MDIfrmmain::placeNavigationPage(bool atLoad)
{
    if (!m_pageWindow) return;
    const QScreen* screen = this->screen();
    const QSize scr = screen ? screen->geometry().size() : QSize();
    int left = 0, top = 0;  // twips
    if (atLoad) {
        if (scr.width() > 1024) {
            left = (scr.width() - 1024) / 2 * kTwips;
            top = (scr.height() - 768) / 2 * kTwips;
        }
    } else {
        const int w = width() * kTwips, h = height() * kTwips;
        if (scr.width() > 1024 && w > 15330 && h > 10640) {
            left = (w - 15360) / 2 - 150;
            top = (h - 10035) / 2 - 550;
        }
    }
    m_pageWindow->move(left / kTwips, top / kTwips);
}

void MDIfrmmain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    placeNavigationPage(false);
}

void MDIfrmmain::xtgl_dhjm_Click()
{
    if (!m_pageWindow) return openNavigationPage();
    m_pageWindow->close();
    m_items.value("xtgl_dhjm")->setChecked(false);
}

void MDIfrmmain::openNavigationPage()
{
    if (m_pageWindow) return;
    showNavigationPage();
    placeNavigationPage(false);
    m_items.value("xtgl_dhjm")->setChecked(true);
}

void MDIfrmmain::xtgl_xtqy_Click()
{
    // A closed year's archive stays as the close left it: a reverse close copies it back.
    if (lc::dqndbz == 0) {
        MsgBox::info(QStringLiteral("当前登录的是已结转年度的数据，不能启用！"), this);
        return;
    }
    if (!MsgBox::askYesNo(QStringLiteral("系统启用后，此软件将进入正常业务操作流程，期初数据将不再允许修改，"
                                         "确认要启用此软件吗？"),
                          MsgBox::Information, this))
        return;
    // Asked before the transaction: no lock is held while the question waits.
    QString said;
    switch (StartUse::start(&said)) {
        case StartUse::Outcome::NoRow:
            return;
        case StartUse::Outcome::Failed:
            return MsgBox::info(said, this);
        case StartUse::Outcome::Started:
            break;
    }
    lc::qybz = 1;
    MsgBox::info(QStringLiteral("启用成功，请重新运行系统！"), this);
    closeFromProgram();
}

void MDIfrmmain::xtgl_tcxt_Click()
{
    close();
}

bool MDIfrmmain::MDIForm_QueryUnload(int unloadMode)
{
    if (unloadMode != 0) return false;
    return !MsgBox::askYesNo(QStringLiteral("确定退出本系统吗？"), MsgBox::Question, this);
}

void MDIfrmmain::closeFromProgram()
{
    m_programClose = true;
    close();
}

void MDIfrmmain::closeEvent(QCloseEvent* e)
{
    if (MDIForm_QueryUnload(m_programClose ? 1 : 0)) {
        e->ignore();
        return;
    }
    m_area->closeAllSubWindows();
    if (AdHooks::mainWindowUnload) AdHooks::mainWindowUnload();
    e->accept();
}

void MDIfrmmain::bz_bz_Click()
{
    // The installation's folder, beside its data folder: the program's own unless the installation names another.
    const QString folder = AppPaths::appDir();
    const QString help = QDir(folder).filePath(QStringLiteral("HELP.chm"));
    if (!QFileInfo::exists(help)) {
        MsgBox::info(
            QStringLiteral("找不到帮助文件 HELP.chm，请将它放在文件夹 %1 中。").arg(QDir::toNativeSeparators(folder)),
            this);
        return;
    }
    ShellOpen::open(help);
}

void MDIfrmmain::bz_ffwz_Click()
{
    ShellOpen::open(Maker::webAddress());
}
