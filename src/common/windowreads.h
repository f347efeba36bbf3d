#pragma once
// The reads a window makes as it opens or refreshes, watched for the database server out of reach. A window whose
// reads found it so says the connection message once, however many of them failed, and knows that what it shows
// is not whole: its refresh reads all of it again, or its opener does not show it, so that it comes back whole
// once the server does. A command whose reads fail otherwise says the first failure once: while a watch is open,
// a read that waited in vain (another's lock) ends the rest (Db::WaitsOnce), and only the first read failed is said.
// A read that waits on the server past a moment (a server gone silent on the network) shows the
// program's wait notice meanwhile (Db::WaitsShown) until the watch ends.
#include <QString>
#include <cstdint>
#include <optional>

#include "core/db.h"
#include "platform/modal.h"

class QWidget;

class WindowReads {
public:
    WindowReads();  // the reads from now on
    ~WindowReads();
    WindowReads(const WindowReads&) = delete;
    WindowReads& operator=(const WindowReads&) = delete;

    // Whether every read so far reached the server.
    bool whole() const;
    // Ends the watch: whole(), after saying the connection message on `window` when it is false. A watch inside
    // another that is still open (a register's load runs its refresh) leaves the saying to that one.
    bool finish(QWidget* window);
    // A read made for the window on a thread of its own (a report's statement) that found the server out of reach,
    // which the window thread's own reads do not count: every watch open now is not whole.
    static void lost();
    // A read of the window's by ExecSQL that failed: its failure said in its kind's words on `window` (the engine's
    // reason logged under `where`), unless it found the server out of reach, which the watch says once for all of
    // them, or a read failed before it while a watch is open, which was said for the command. A dialog whose load read
    // fails is then not shown, as one whose reads were not whole.
    static void readFailed(QWidget* window, const QString& where);
    // Where a window's failure is said: the window once shown, before that the window that opens it (none: the
    // active window).
    static QWidget* sayingOn(QWidget* window);
    // The same for a failure of `kind` whose words were taken when it failed.
    static void readFailed(QWidget* window, Connection::Failure kind, const QString& words);
    // A read by ExecSQL of what a window shows of a record just saved that failed: said as such on `window` (the
    // record is stored), the engine's reason logged under `where`.
    static void savedUnread(QWidget* window, const QString& where);

    // Ends the watch and runs `dialog`, made and loaded under it, modally. A dialog whose reads found the server
    // out of reach is not shown, the connection message said once for all of them on its parent: opened again
    // once the server is back, it is whole. False when the dialog was not shown; `result` then Rejected, else the
    // dialog's.
    bool run(QDialog* dialog, int* result = nullptr);

    // Makes a dialog, loads it by `load` (false: it cannot open) and runs it as above.
    template <class Dialog, class Load>
    static bool runModal(QWidget* parent, Load load, int* result = nullptr)
    {
        WindowReads reads;
        Dialog dialog(parent);
        if (load(dialog)) return reads.run(&dialog, result);
        reads.finish(parent);
        if (result) *result = QDialog::Rejected;
        return false;
    }

private:
    void end();

    std::optional<Db::WaitsOnce> m_once;
    // While the window reads, a read that waits on the server past a moment shows the program's wait notice.
    std::optional<Db::WaitsShown> m_waits;
    std::uint64_t m_from, m_lostFrom;
    bool m_open = true;
    bool m_whole = true;
};
