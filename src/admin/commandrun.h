#pragma once
// The commands that replace whole databases or files (year-end close, reverse close, restore, backup) run so that
// a crash at any moment leaves either the state before them or the state after them. Everything new is made under
// work names first, while a journal in the data folder names each work and what it replaces. The journal says
// "building" until every work is complete and on disk, then "moving": from there on the run is finished, by this
// process or by the next start (recoverAtStart), which undoes a run that was still building. On a server the
// works take their places in one transaction, which only the commit runs, and one command runs at a time across the
// workstations: a start finishes a run there only where its renames committed, as the live databases show by what
// they are (the journal keeps it), and otherwise undoes it, as another workstation may have saved into them since. A
// run that tells the user nothing changed first has its journal say "dropping": no start places its works, and the one
// that drops what it left says nothing. What each command makes, and under which names, is one table (commandrun.cpp):
// a run that would make anything else does not start, and the start takes up a journal only as far as it names what a
// run of its command makes.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace Db {
class WaitsShown;
}

namespace Admin {

// How a command ended. `silent`: stopped without a message of its own (endUnsucceeded says why its release stopped
// it), nothing changed.
struct Outcome {
    bool ok = false;
    bool silent = false;
    QString message;  // the refusal or failure, as told; on success the message of a step that failed afterwards
    // Left to the next start, which finishes or undoes it: the work of this login ends once the message is told.
    bool pending = false;
};

class CommandRun {
public:
    // `command`: the name the user knows it by ("系统恢复"), for what the next start says of it.
    explicit CommandRun(const QString& command);
    ~CommandRun();  // a run that did not reach its commit is undone: its works dropped, the journal removed
    CommandRun(const CommandRun&) = delete;
    CommandRun& operator=(const CommandRun&) = delete;

    // Before start(), what the run makes; each returns the work's connection string or path.
    // A database of the data folder (or the server) named `fileName`, made anew under a work name with the
    // command's `tag`.
    QString replaceDatabase(const QString& fileName, const QString& tag);
    // A file made beside `targetPath` (a backup file, named as the backup dialog names it) to replace it.
    QString replaceFile(const QString& targetPath);
    // Made on the way and dropped by the commit: a database like `fileName`'s, a file of the data folder.
    QString scratchDatabase(const QString& fileName, const QString& tag);
    QString scratchFile(const QString& fileName);
    // A live database the run copies whole without replacing it (the reverse close's archive): on a server the copy
    // needs it to itself, so a session of another program on it refuses the start as on a database replaced.
    void copiesWhole(const QString& connStr);

    // Takes the administration lock (the data folder's; on a server also the server's) and writes the journal.
    // False with the reason, nothing changed: a command calls it before any window closes (the caller's `release`).
    // On a server a database to replace must have no other program's session on it, and its set-up must carry.
    bool start(QString* error);
    // Once every work is complete: puts each in its place (each checked as what it replaces first) and drops the rest.
    // False with the reason; `error` then says whether nothing changed (the works dropped) or the next start settles
    // the run (pending(): it finishes it, or on a server where the answer to the renames was lost, finishes or undoes
    // it as the server shows).
    bool commit(QString* error);
    bool pending() const { return m_pending; }
    // What the command tells of a commit that failed with `why`: after `failed` ("年终结转失败："), or where the run is
    // pending, its words as they are, and the login ends.
    Outcome failure(const QString& failed, const QString& why) const;

    struct Item {
        bool database = false;  // a database (connection strings); otherwise a plain file (paths)
        QString work, target;   // no target: made on the way
        QString aside;          // a server database: the name the old one takes until it is dropped
        bool operator==(const Item&) const = default;
    };

private:
    bool makes(const QString& fileName, const QString& tag, bool replaces) const;
    void check(bool madeByTheCommand, const QString& what);
    bool renounce();

    QString m_command;
    QList<Item> m_items;
    QStringList m_copied;
    QString m_wrong;  // a work the command does not make: the run does not start
    int m_lock = -1;
    std::shared_ptr<void> m_serverLock;
    bool m_started = false, m_done = false;
    bool m_moving = false;     // the journal may say moving
    bool m_renounced = false;  // it says dropping, or is gone
    bool m_pending = false;
    // A wait on the server that lasts (a lock another session holds, a server that does not answer) is shown while
    // the run lives.
    std::unique_ptr<Db::WaitsShown> m_waits;
};

// Drops a database a command made, on the server under the program's wait notice where the drop waits for a session
// the program's role may not end (named with the database), the user's input held meanwhile. False with the reason
// where it stays.
bool dropWork(const QString& connStr, QString* why = nullptr);

// At start, before anything opens the databases: finishes a run that was moving (on a server, one whose renames
// committed; one whose databases another command has replaced since, or whose journal of an earlier version can no
// longer tell, its works and asides swept, is left as the server holds it), undoes one that
// was building, drops without a word what a run that said nothing changed left, and
// removes the work copies that stopped runs (of this version or earlier ones) left. A drop that waits for a session
// shows the program's wait notice meanwhile. It takes up only a journal
// of its own: one whose every item is what a run of its command makes, by the names it gives, in this data folder,
// on this installation's server or in the folder of a backup pair; any other is set aside (renamed, logged, said
// once) and nothing is touched, as where a work it would put in place does not open as what it replaces. One start
// at a time: a start waits for another. `told` gets what to tell the user (empty when there was nothing). False when
// a run could not be finished: the program must not go on (`told` says why).
bool recoverAtStart(QString* told);

}  // namespace Admin
