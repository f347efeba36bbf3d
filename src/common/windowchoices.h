#pragma once
// What the clerk chose in a window (its period, its filters), kept while the program closes the window and set again
// in the one of that name it opens in its place: the administration commands close the main window's windows and,
// where they changed nothing, open them again as they were. Kept is each named date box, list, option, check box
// and text box of the window with its value, the "Tag" the window keeps on it too, and the window's `listed`
// property, where it has one: whether it showed the rows of its filters.
class QWidget;

namespace WindowChoices {
// Keeps the choices `window` shows for the next window of its object name that loads.
void keep(const QWidget* window);
// Sets in `window`'s boxes what was kept for its name, once; false where nothing was. A window calls it as it loads,
// its lists filled and before its first read, so that it reads what the clerk chose; `listed`, where given, is told
// whether the window kept had listed.
bool restore(QWidget* window, bool* listed = nullptr);
// Forgets what no window took up.
void forget();
}  // namespace WindowChoices
