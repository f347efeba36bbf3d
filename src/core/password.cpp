#include "core/password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <QStringList>

#include "platform/apppaths.h"

namespace {
const QString kMarker = QStringLiteral("$pbkdf2-sha256$");
const int kIterations = 120000;
const int kSaltBytes = 16;
const int kDigestBytes = 32;

QByteArray digest(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray pw = password.trimmed().toUtf8();
    QByteArray out(kDigestBytes, '\0');
    PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                      int(salt.size()), iterations, EVP_sha256(), kDigestBytes,
                      reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

// "$pbkdf2-sha256$<iterations>$<salt base64>$<digest base64>"
bool parse(const QString& stored, int* iterations, QByteArray* salt, QByteArray* dig)
{
    if (!stored.startsWith(kMarker)) return false;
    const QStringList parts = stored.mid(kMarker.size()).split('$');
    if (parts.size() != 3) return false;
    bool ok = false;
    *iterations = parts[0].toInt(&ok);
    if (!ok || *iterations < 1 || *iterations > 10000000) return false;
    auto s = QByteArray::fromBase64Encoding(parts[1].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    auto d = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!s || !d || (*s).size() < kSaltBytes || (*d).size() != kDigestBytes) return false;
    *salt = *s;
    *dig = *d;
    return true;
}
}  // namespace

namespace Password {
// The marker and three fields; anything else, the empty text included, is a legacy value.
bool isHashed(const QString& stored)
{
    return stored.startsWith(kMarker) && stored.mid(kMarker.size()).count('$') == 2;
}
quint8 xorKey1()
{
    return quint8(Settings::value("Password/XorKey1", 0x5A).toUInt());
}
quint16 xorKey2()
{
    return quint16(Settings::value("Password/XorKey2", 0x3C).toUInt() & 0xFF);
}
}  // namespace Password

QString Mm_Xor(const QString& text, quint8 key1, quint16 key2)
{
    QString out(text.size(), QChar());
    for (int i = 0; i < text.size(); ++i) {
        const ushort u = text.at(i).unicode();
        const ushort lo = (u & 0xFF) ^ key1;
        const ushort hi = ((u >> 8) & 0xFF) ^ (key2 & 0xFF);
        out[i] = QChar(ushort(lo | (hi << 8)));
    }
    return out;
}

QString Mm_Encode(const QString& password)
{
    QByteArray salt(kSaltBytes, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes);
    const QByteArray d = digest(password, salt, kIterations);
    return kMarker + QString::number(kIterations) + '$' + QString::fromLatin1(salt.toBase64()) + '$' +
           QString::fromLatin1(d.toBase64());
}

bool Mm_Verify(const QString& user, const QString& password, const QString& stored)
{
    if (Password::isHashed(stored)) {
        int iterations = 0;
        QByteArray salt, expected;
        if (!parse(stored, &iterations, &salt, &expected)) return false;  // a damaged value never verifies
        const QByteArray d = digest(password, salt, iterations);
        return CRYPTO_memcmp(d.constData(), expected.constData(), size_t(kDigestBytes)) == 0;
    }
    return Mm_Xor(user.trimmed() + password.trimmed(), Password::xorKey1(), Password::xorKey2()) == stored;
}
