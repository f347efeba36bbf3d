#include "adfixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QThread>

#include "ads/ads.h"
#include "ads/addownload.h"
#include "core/context.h"
#include "platform/clock.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/shellopen.h"
#include "registerforms.h"
#include "shell/adhooks.h"

void AdTest::SetUp()
{
    DataFolderTest::SetUp();
    lc::reset();  // the slot links of earlier tests
    loginAsAdmin(QDate(2026, 12, 16));
    RegisterForms();
    ShellOpen::clearLog();
    MsgBox::clearLog();
    Modal::clearLog();
}

void AdTest::TearDown()
{
    AdDownload::stop();
    FormRegistry::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AdHooks::clear();
    Clock::setFixed(QDateTime());
    AdDownload::setLimits(AdDownload::kMaxBytes, AdDownload::kTimeoutMs);
    DbKey::reset();  // a test's own advertisement key
    DataFolderTest::TearDown();
}

void AdTest::setSlots(const QString& file, const QList<Slot>& rows)
{
    ConnectionPtr c = Connection::open(ConnStr_File(file));
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->exec("DELETE FROM jsb"));
    for (const Slot& s : rows)
        ASSERT_TRUE(c->exec("INSERT INTO jsb (ggbh, lj, pic) VALUES (?, ?, ?)",
                            {s.ggbh, s.lj, s.pic.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : s.pic}));
}

void AdTest::setSlots(const QList<Slot>& rows)
{
    setSlots("Korvan_jxc0.mdb", rows);
    setSlots("Korvan_jxc1.mdb", rows);
}

QByteArray AdTest::png(const QColor& color, const QSize& size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

void AdTest::today(const QDate& d)
{
    Clock::setFixed(QDateTime(d, QTime(9, 0)));
}

QImage AdTest::shown(QLabel* area)
{
    return area ? area->pixmap().toImage() : QImage();
}

void AdTest::click(QWidget* w, const QPoint& at)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
}

bool AdTest::waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}
