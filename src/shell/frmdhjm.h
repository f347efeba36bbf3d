#pragma once
// The navigation page: six sections chosen from a column of captions, each a panel of picture buttons and
// links that open their forms through the main window's command rule, and an exit caption.
#include <QHash>
#include <QList>
#include "shell/clicklabel.h"

class ClickLabel;
class QLabel;
class UCtrl;

class frmdhjm : public MoveArea {
    Q_OBJECT
public:
    explicit frmdhjm(QWidget* parent = nullptr);

    // Controls by their names (captions, panels, buttons, links, pictures).
    ClickLabel* caption(const QString& name) const { return m_captions.value(name); }
    MoveArea* panel(const QString& name) const { return m_panels.value(name); }
    UCtrl* button(const QString& name) const { return m_buttons.value(name); }
    ClickLabel* link(const QString& name) const { return m_links.value(name); }
    QLabel* Imgbackcolor = nullptr;
    ClickLabel* lbltcxt = nullptr;
    ClickLabel* lblvisit = nullptr;
    ClickLabel* Imgdhxx = nullptr;
    ClickLabel* Imgdhxx_jbxx = nullptr;
    ClickLabel* Imgdhxx_qtgl = nullptr;
    ClickLabel* Imgdhxx_xtwh = nullptr;
    QString currentPanel() const;

    void chooseSection(int section);
    void buttonClick(UCtrl* b);
    void linkClick(ClickLabel* l);
    void Form_MouseMove();
    void panelMouseMove(int section);

signals:
    void exitRequested();  // the exit caption: the main window asks its exit question

private:
    void Form_Load();
    void buildSection(int section);

    QHash<QString, ClickLabel*> m_captions;
    QList<ClickLabel*> m_captionList;  // six sections, then the exit caption
    QHash<QString, MoveArea*> m_panels;
    QList<MoveArea*> m_panelList;
    QHash<QString, UCtrl*> m_buttons;
    QHash<QString, ClickLabel*> m_links;
};
