#include "admin/sealedfile.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <QFile>
#include <memory>

#include "admin/filesteps.h"
#include "core/db.h"

namespace Admin::SealedFile {
namespace {

// Layout: magic, nonce, key check, the content encrypted, the authentication tag.
const QByteArray kMagic = QByteArrayLiteral("JXCSEAL1");
constexpr int kNonce = 12, kCheck = 32, kTag = 16, kHeader = 8 + kNonce + kCheck;
constexpr qint64 kChunk = 1 << 20;

QByteArray hmac(const QByteArray& keyHex, const char* label)
{
    const QByteArray raw = QByteArray::fromHex(keyHex);
    unsigned char out[32];
    unsigned int n = sizeof out;
    HMAC(EVP_sha256(), raw.constData(), int(raw.size()), reinterpret_cast<const unsigned char*>(label), qstrlen(label),
         out, &n);
    return QByteArray(reinterpret_cast<const char*>(out), int(n));
}
QByteArray cipherKey(const QByteArray& keyHex)
{
    return hmac(keyHex, "jxc backup archive: cipher key");
}
QByteArray keyCheck(const QByteArray& keyHex)
{
    return hmac(keyHex, "jxc backup archive: key check");
}

bool fail(QString* error, const QString& why)
{
    if (error) *error = why;
    return false;
}

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
const unsigned char* bytes(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}

// Why a new file could not be written: a full disk in the words the data layer gives it, or the file's name.
bool writeFailed(QString* error, const FileSteps::NewFile& f, const QString& path)
{
    return fail(error, f.full() ? DbFailure::cause(Connection::Failure::Full) : QStringLiteral("无法写入 ") + path);
}

}  // namespace

Kind kindOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return Kind::Other;
    const QByteArray head = f.read(kMagic.size());
    if (head == kMagic) return Kind::Sealed;
    return head.startsWith("PGDMP") ? Kind::ServerArchive : Kind::Other;
}

bool seal(const QString& plain, const QString& sealed, const QByteArray& keyHex, QString* error)
{
    QFile in(plain);
    if (!in.open(QIODevice::ReadOnly)) return fail(error, QStringLiteral("无法读取 ") + plain);
    FileSteps::NewFile out(sealed);
    if (!out.isOpen()) return writeFailed(error, out, sealed);
    QByteArray nonce(kNonce, Qt::Uninitialized);
    const QByteArray key = cipherKey(keyHex);
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    bool ok = RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonce) == 1 && ctx &&
              EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) == 1;
    int n = 0;
    ok = ok && EVP_EncryptUpdate(ctx.get(), nullptr, &n, bytes(kMagic), int(kMagic.size())) == 1;  // bound to it
    ok = ok && out.write(kMagic + nonce + keyCheck(keyHex));
    QByteArray buf(int(kChunk) + 16, Qt::Uninitialized);
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        ok = !chunk.isEmpty() || in.atEnd();
        ok = ok && EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(buf.data()), &n, bytes(chunk),
                                     int(chunk.size())) == 1;
        ok = ok && out.write(buf.constData(), n);
    }
    QByteArray tag(kTag, Qt::Uninitialized);
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(buf.data()), &n) == 1 &&
         out.write(buf.constData(), n) && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, tag.data()) == 1 &&
         out.write(tag);
    ok = out.close() && ok;
    if (!ok) {
        QFile::remove(sealed);
        return writeFailed(error, out, sealed);
    }
    return true;
}

bool opensWith(const QString& sealed, const QByteArray& keyHex)
{
    QFile f(sealed);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(kHeader);
    const QByteArray check = keyCheck(keyHex);
    return head.size() == kHeader && head.startsWith(kMagic) &&
           CRYPTO_memcmp(head.constData() + 8 + kNonce, check.constData(), kCheck) == 0;
}

bool unseal(const QString& sealed, const QString& plain, const QByteArray& keyHex, QString* error)
{
    QFile in(sealed);
    if (!in.open(QIODevice::ReadOnly)) return fail(error, QStringLiteral("无法读取 ") + sealed);
    const QByteArray head = in.read(kHeader);
    qint64 left = in.size() - kHeader - kTag;
    if (head.size() != kHeader || !head.startsWith(kMagic) || left < 0)
        return fail(error, QStringLiteral("不是本系统的备份文件"));
    if (!opensWith(sealed, keyHex)) return fail(error, QStringLiteral("数据库密码与备份文件不符"));
    FileSteps::NewFile out(plain);
    if (!out.isOpen()) return writeFailed(error, out, plain);
    const QByteArray key = cipherKey(keyHex), nonce = head.mid(8, kNonce);
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) == 1;
    int n = 0;
    ok = ok && EVP_DecryptUpdate(ctx.get(), nullptr, &n, bytes(kMagic), int(kMagic.size())) == 1;
    QByteArray buf(int(kChunk) + 16, Qt::Uninitialized);
    bool wrote = true;
    while (ok && left > 0) {
        const QByteArray chunk = in.read(qMin(left, kChunk));
        ok = !chunk.isEmpty();
        left -= chunk.size();
        ok = ok && EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(buf.data()), &n, bytes(chunk),
                                     int(chunk.size())) == 1;
        wrote = !ok || out.write(buf.constData(), n);
        ok = ok && wrote;
    }
    QByteArray tag = in.read(kTag);
    ok = ok && tag.size() == kTag && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) == 1 &&
         EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(buf.data()), &n) == 1;
    wrote = out.close() && wrote;
    if (!ok || !wrote) {
        QFile::remove(plain);
        // What could not be written is no damage of the backup's.
        return wrote ? fail(error, QStringLiteral("备份文件已损坏")) : writeFailed(error, out, plain);
    }
    return true;
}

}  // namespace Admin::SealedFile
