#pragma once
// The shell's entry points for the program: registering its forms by name, and starting at the login.
//
// Every library of screens exposes one such function (`void <Library>::registerForms()`) that registers each
// of its forms under the name the menus use (FormRegistry::registerFactory): app/registerforms.cpp calls them
// all at start-up, and each library's tests call their own.
#include <QString>
#include <functional>

namespace Shell {
inline constexpr char kAbout[] = "frmbz_about";
// The main window's navigation page, opened by name as the windows of the menus are.
inline constexpr char kNavigation[] = "frmdhjm";

// Set by the administration library: finishes or undoes its command that a crash interrupted, before the data
// folder is looked at. `told` is said to the user; false when the program must not go on.
inline std::function<bool(QString* told)> recoverAtStart;

void registerForms();
// The program's start: refuses a second copy on this workstation ("程序已经运行！"), makes or finishes the data
// folder and checks that its files open, then shows the login. False, after a message saying why, when the
// program must end.
bool start();
// The login form, once the data folder is ready.
void startLogin();
}  // namespace Shell
