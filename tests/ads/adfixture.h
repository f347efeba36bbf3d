#pragma once
// A data folder with the program's forms and advertisement hooks registered, the advertisement databases as a
// new installation ships them, and helpers that put rows of their own into those files.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVariant>
#include <functional>

#include "support/fixture.h"

class QLabel;

class AdTest : public DataFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    struct Slot {
        QString ggbh;
        QVariant lj;     // an invalid QVariant is Null
        QByteArray pic;  // empty is Null
    };
    // Replaces every row of an advertisement file ("Korvan_jxc0.mdb" or "Korvan_jxc1.mdb") by these.
    void setSlots(const QString& file, const QList<Slot>& rows);
    // Both files.
    void setSlots(const QList<Slot>& rows);
    static QByteArray png(const QColor& color, const QSize& size = QSize(40, 10));
    static void today(const QDate& d);  // the system clock
    // The picture area of an open form, and the pixel at the middle of its picture.
    static QImage shown(QLabel* area);
    static void click(QWidget* w, const QPoint& at = QPoint(5, 5));
    // Runs the event loop until `done` or the time is up.
    static bool waitFor(const std::function<bool()>& done, int ms = 5000);
};
