#pragma once
// The screen thread's own reads and writes while work of the program runs on threads of its own, as the
// advertisements' download does when it completes.
#include <QStringList>
#include <QTimer>

#include "core/db.h"

namespace TestSupport {
// On every turn of the screen thread's events, what the download's completion does: the idle handles closed now and
// then, the settings row read, and where it `writes` every fourth turn written. In a test the screen thread turns its
// events only while other work runs (a command's work aside, a report's slices), so every turn counted ran beside it.
class ScreenReads {
public:
    explicit ScreenReads(bool writes) : m_writes(writes)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { turn(); });
        m_timer.start(0);
    }
    int turns() const { return m_turns; }
    QStringList failures() const { return m_failures; }

private:
    void turn()
    {
        ++m_turns;
        if (m_turns % 16 == 0) Connection::closeIdle();
        RecordsetPtr rs = ExecSQL("SELECT id FROM xtglb ORDER BY id LIMIT 1");
        if (!rs || rs->eof()) return failed("read: " + ExecSQL_Error());
        if (!m_writes || m_turns % 4 != 0) return;
        ExecSQL("UPDATE xtglb SET syrq = ? WHERE id = ?", {QString::number(m_turns), rs->integer("id")});
        if (!ExecSQL_Ok()) failed("write: " + ExecSQL_Error());
    }
    void failed(const QString& what)
    {
        if (m_failures.size() < 5) m_failures << what;
    }

    const bool m_writes;
    QTimer m_timer;
    int m_turns = 0;
    QStringList m_failures;
};
}  // namespace TestSupport
