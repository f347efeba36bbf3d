#pragma once
// Maker data shown by the shell (status bar, about box, web links): installation settings of the "Maker"
// group in the INI beside the program, with defaults of this program.
#include <QString>

namespace Maker {
QString webHost();         // Maker/WebHost
QString webAddress();      // "http://" + the web host, no path
QString homePage();        // Maker/HomePage (about box)
QString telephone();       // Maker/Telephone
QString adContact();       // Maker/AdContact: advertising contact
QString serviceContact();  // Maker/ServiceContact
QString statusNotice();    // status bar panel 1: the notice ending with the advertising contact
QString statusSlogan();    // status bar panel 3: the slogan ending with the service contact
// Where next month's advertisement database is fetched: the web host, Maker/AdPort (80 by default) and the
// server's fixed path.
QString adResourceUrl();
}  // namespace Maker
