#pragma once
// The pick of the partner dialogs, shared by the single-kind dialogs and the tabs of the partner dialog.
class PickPanel;

namespace PartnerPick {
// At each opening the name is emptied: still empty after the dialog means nothing was picked. The id and the
// contact, phone and delivery address keep the last pick's until the next pick; callers read them only with a name.
void reset();
// Copies the current row's name and id (and with `contact` the contact, phone and delivery address) into the
// login context; false when the grid has no row.
bool take(const PickPanel* panel, bool contact);
}  // namespace PartnerPick
