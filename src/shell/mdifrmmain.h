#pragma once
// The main window: menus built from the command table, the status bar, the navigation page, putting the
// system into use, the help file, the about box and the exit question.
#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class frmdhjm;

class MDIfrmmain : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIfrmmain(QWidget* parent = nullptr);
    ~MDIfrmmain() override;

    QMdiArea* mdiArea() const { return m_area; }
    QAction* item(const QString& name) const { return m_items.value(name); }
    QMenu* menu(const QString& name) const { return m_menus.value(name); }
    QLabel* panel(int i) const;  // status bar panels 1 to 4
    frmdhjm* navigationPage() const;

    // The exit question: true keeps the window open. Unload mode 0 is a close asked for by the user.
    bool MDIForm_QueryUnload(int unloadMode);
    // A close that comes from the program: no question is asked.
    Q_INVOKABLE void closeFromProgram();

    void xtgl_xtqy_Click();
    void xtgl_dhjm_Click();
    // The navigation page shown where it is not, its menu item ticked (Shell::kNavigation).
    void openNavigationPage();
    void xtgl_tcxt_Click();
    void bz_bz_Click();
    void bz_ffwz_Click();

    // When the advertisement database of next month is due: from the 25th, once a month (by syrq).
    static bool adDownloadDue(const QDate& today, const QString& syrq);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void MDIForm_Load();
    void buildMenus();
    void applyStartUsePhase();
    void showNavigationPage();
    void placeNavigationPage(bool atLoad);
    void onItem(const QString& name);

    QMdiArea* m_area;
    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QList<QLabel*> m_panels;
    QPointer<frmdhjm> m_page;
    QPointer<QMdiSubWindow> m_pageWindow;
    bool m_programClose = false;
};
