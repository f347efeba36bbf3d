#pragma once
// The partner box of a document header: the name box with its type-ahead list and the pick button beside it.
// The box's Tag holds the chosen partner's id. Only a choice (from the list, from the pick dialog, or a stored
// document's partner) writes it, and typing over a choice drops it, so that a document never names a partner
// other than the one it shows.
#include <QObject>
#include <functional>
#include <optional>

#include "editors/dropdown.h"
#include "picks/picks.h"

class FlexGrid;
class QLineEdit;
class QPushButton;
class QWidget;

class PartnerEntry : public QObject {
    Q_OBJECT
public:
    using Pick = std::function<std::optional<Picks::Partner>(QWidget* parent)>;
    // The box and button in `frame` (as one field, `field`), the list on `form`; a click on either hides the list.
    PartnerEntry(QWidget* form, QWidget* frame, DropDownKind kind, Pick pick, int maxLength = 30);

    QLineEdit* txtdwmc;
    QPushButton* cmddwmc;
    FlexGrid* VSFlexGrid2;
    QWidget* field;

    void init();  // the list's shape and captions, hidden
    // A stored document's partner, without a search.
    void show(const QString& name, qint64 id);
    // The chosen partner's id; 0 while none is chosen.
    qint64 id() const;
    void cmddwmc_Click();
    DropDown* dropDown() const { return m_drop; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* m_form;
    QWidget* m_frame;
    Pick m_pick;
    DropDown* m_drop;
};
