#pragma once
// The one table of the main window's commands: menu, item, caption, the access test and the form each opens.
// The menu bar, the navigation page's picture buttons and its links are all built from it, and every one of
// them opens its form through runCommand().
#include <QString>
#include <vector>

namespace Commands {

enum class Access {
    None,      // open to every operator
    Right,     // the rights string must hold "1" at `right`
    Admin,     // the login name must be "system" exactly
    Disabled,  // starts unavailable and nothing makes it available
};

struct Command {
    const char* menu;     // top-level menu: xtgl, jxcgl, qtgl, bbcx, jbxx, bz
    const char* submenu;  // submenu name, or "" for an item of the menu itself
    const char* item;     // object name of the menu item
    const char* caption;  // "-" for a separator
    Access access;
    int right;         // rights position (Access::Right)
    const char* form;  // form opened by name, or "" for a command of the main window itself
    bool inUseOnly;    // unavailable while the system is not yet put into use
};

struct Menu {
    const char* name;
    const char* caption;
};

const std::vector<Command>& all();
const std::vector<Menu>& menus();     // the six top-level menus, left to right
const std::vector<Menu>& submenus();  // submenu names with their captions
const Command* find(const QString& item);

inline const char* kNoRight = "无此权限，请与管理员联系！";
inline const char* kNoAdmin = "无此功能权限！";

// Whether the logged-in operator passes the command's test (no message).
bool allowed(const Command& c);
// The command rule: test the access, refuse with the message, or open the command's form by name.
// True when the test passed (whether or not a form of that name is registered yet).
bool runCommand(const Command& c);
bool runCommand(const QString& item);

}  // namespace Commands
