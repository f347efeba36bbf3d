#pragma once
// The pick of the partner dialogs, shared by the single-kind dialogs and the tabs of the partner dialog.
class PickPanel;

namespace PartnerPick {
// The results of a partner pick emptied (with `contact` the contact, phone and delivery address too), so that
// a cancelled pick leaves nothing of an earlier one.
void reset(bool contact);
// Copies the current row's name and id (and with `contact` the contact, phone and delivery address) into the
// login context; false when the grid has no row.
bool take(const PickPanel* panel, bool contact);
}  // namespace PartnerPick
