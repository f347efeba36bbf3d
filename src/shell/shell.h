#pragma once
// The shell's entry points for the program: registering its forms by name, and starting at the login.
//
// Every library of screens exposes one such function (`void <Library>::registerForms()`) that registers each
// of its forms under the name the menus use (FormRegistry::registerFactory): app/registerforms.cpp calls them
// all at start-up, and each library's tests call their own.
namespace Shell {
inline constexpr char kAbout[] = "frmbz_about";

void registerForms();
// The program's start after the data folder is ready: the login form (which refuses a second copy).
void startLogin();
}  // namespace Shell
