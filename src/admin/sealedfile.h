#pragma once
// A server's backup archive sealed with the installation's database key (AES-256-GCM): without the key it is as
// unreadable as an embedded backup, and a change to it is found before anything of it is read back.
#include <QByteArray>
#include <QString>

namespace Admin::SealedFile {

// What a file starts with: sealed by seal(), the server's own archive format (older backups), or neither.
enum class Kind { Sealed, ServerArchive, Other };
Kind kindOf(const QString& path);

// Writes `plain` sealed into `sealed` (a new file, readable by its owner only) with the raw key `keyHex`.
bool seal(const QString& plain, const QString& sealed, const QByteArray& keyHex, QString* error);
// True when `sealed` was sealed with `keyHex` (its header alone is read).
bool opensWith(const QString& sealed, const QByteArray& keyHex);
// Writes the content of `sealed` into `plain` (a new file, readable by its owner only); none is left when the
// key is wrong or the file was changed.
bool unseal(const QString& sealed, const QString& plain, const QByteArray& keyHex, QString* error);

}  // namespace Admin::SealedFile
