#pragma once
// Operator passwords: stored as a salted PBKDF2-HMAC-SHA-256 digest; values stored earlier in the legacy
// reversible form (Mm_Xor of login name + password) are still accepted.
#include <QString>

QString Mm_Xor(const QString& text, quint8 key1, quint16 key2);
QString Mm_Encode(const QString& password);
bool Mm_Verify(const QString& user, const QString& password, const QString& stored);

namespace Password {
bool isHashed(const QString& stored);
quint8 xorKey1();   // installation settings, with defaults of this program
quint16 xorKey2();
}  // namespace Password
