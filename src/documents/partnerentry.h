#pragma once
// The partner entry of the document forms: the name box with its ">" pick button and its type-ahead drop-down
// over the suppliers (wldwb.dwlx 1) or the customers (dwlx 2). The box's Tag holds the id of the partner last
// picked or loaded; typing changes only the name, so a save tests that name and id still belong together.
#include <optional>

#include "core/db.h"
#include "editors/dropdown.h"
#include "picks/picks.h"

class DropDown;
class QLineEdit;
class QPushButton;
class QWidget;

namespace PartnerEntry {
// The pick dialog of the type (0: suppliers and customers on two tabs).
std::optional<Picks::Partner> pick(int dwlx, QWidget* parent);
// Whether a partner of the type carries the box's trimmed name and the id in its Tag: No also where the Tag holds no
// id; Failed where the read failed (ExecSQL's last failure says why).
Found onFile(int dwlx, const QLineEdit* box);
// The pick dialog's choice written into the box (name, and id in its Tag) without a search; the drop-down hidden
// whether a partner was picked or not (DropDown::dialogClosed).
std::optional<Picks::Partner> pickInto(int dwlx, DropDown* drop, QLineEdit* box, QWidget* parent);
// A click on the form's background or on its header frame hides the drop-down.
void hideOnClicks(DropDown* drop, QWidget* form, QWidget* frame);
}  // namespace PartnerEntry
