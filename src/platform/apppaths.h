#pragma once
// Where the program lives: its own folder, the data folder in it, and the installation settings file "jxc.ini"
// in it. The folder is the executable's, unless the environment names another (JXC_HOME), so that an
// installation's data and key outlive the program's build; tests point it elsewhere.
#include <QString>
#include <QVariant>

namespace AppPaths {
QString appDir();
void setAppDir(const QString& dir);  // tests and the benchmark run on a folder of their own ("" for the default)
QString dataDir();                   // appDir()/data
QString dataFile(const QString& name);
QString iniPath();
// Why the program's folder cannot be used, empty when it can: a path that is not valid text (UTF-8), such as a folder
// unpacked from an archive of GBK names, would name another folder, where the start would make a new installation.
QString unusableFolder();
// True when `path` names a file inside the program's folder (after resolving "..", links).
bool isInsideAppDir(const QString& path);
// From now on every file and folder this process makes is its owner's only; the data folder, its files and the
// log that earlier versions left open to others are closed to them.
void keepPrivate();
// A folder of the program's (made if missing) closed to others.
bool makePrivateFolder(const QString& path);
}  // namespace AppPaths

// Installation settings (maker data, the database password, keys). Read once, written only by set-up code.
// The file is readable by its owner only: it holds the database password.
namespace Settings {
QVariant value(const QString& key, const QVariant& def = QVariant());
void setValue(const QString& key, const QVariant& v);
// Writes one setting and reads it back from the file; false, with a message naming the file, when the file
// could not be written or does not hold the value afterwards.
bool store(const QString& key, const QVariant& v, QString* error);
// Makes an existing settings file readable by its owner only.
void keepPrivate();
void reload();
}  // namespace Settings
