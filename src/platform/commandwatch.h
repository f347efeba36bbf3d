#pragma once
// A command reaches its button or action through a shortcut (a mnemonic clicks its button without taking the focus)
// or a click on what may take no focus (a tool button, the menu bar). Before it acts, every date box's text still
// being typed is read, as leaving the box reads it, so that the command reads the date the box shows:
// - a text that writes no date is put back to the date before, and the command does not run: the clerk sees the date
//   the box holds, and gives the command again;
// - a window that a date read lists again keeps the row chosen (FlexGrid::ChoicesHeld): the command acts on it where
//   it is still listed and on none where it is not, and a click on a row that the listing gave another row does
//   nothing but show the new list;
// - the rest of the click that took the focus (its release, a double-click's second click), come while the reading
//   lists again, follows that click, as though the listing had been quick.
class DateBox;

namespace CommandWatch {
void watch(DateBox* box);
void forget(DateBox* box);
}  // namespace CommandWatch
