#pragma once
// The commands that replace whole databases or files (year-end close, reverse close, restore, backup) run so that
// a crash at any moment leaves either the state before them or the state after them. Everything new is made under
// work names first, while a journal in the data folder names each work and what it replaces. The journal says
// "building" until every work is complete and on disk, then "moving": from there on the run is finished, by this
// process or by the next start (recoverAtStart), which undoes a run that was still building. On a server the
// works take their places in one transaction.
#include <QList>
#include <QString>

namespace Admin {

class CommandRun {
public:
    // `command`: the name the user knows it by ("系统恢复"), for what the next start says of it.
    explicit CommandRun(const QString& command);
    ~CommandRun();  // a run that did not reach its commit is undone: its works dropped, the journal removed
    CommandRun(const CommandRun&) = delete;
    CommandRun& operator=(const CommandRun&) = delete;

    // Before start(), what the run makes; each returns the work's connection string or path.
    // A database of the data folder (or the server) named `fileName`, made anew under a work name.
    QString replaceDatabase(const QString& fileName, const QString& tag);
    // A file made beside `targetPath` to replace it.
    QString replaceFile(const QString& targetPath);
    // Made on the way and dropped by the commit: a database like `fileName`'s, a file of the data folder.
    QString scratchDatabase(const QString& fileName, const QString& tag);
    QString scratchFile(const QString& fileName);

    // Takes the administration lock and writes the journal. False with the reason.
    bool start(QString* error);
    // Once every work is complete: puts each in its place and drops the rest. False with the reason; `error`
    // then says whether nothing changed (the works dropped) or the next start finishes the run.
    bool commit(QString* error);

    struct Item {
        bool database = false;  // a database (connection strings); otherwise a plain file (paths)
        QString work, target;   // no target: made on the way
        QString aside;          // a server database: the name the old one takes until it is dropped
    };

private:
    QString m_command;
    QList<Item> m_items;
    int m_lock = -1;
    bool m_started = false, m_done = false;
};

// At start, before anything opens the databases: finishes a run that was moving, undoes one that was building,
// and removes the work copies that runs of earlier versions left. `told` gets what to tell the user (empty when
// there was nothing). False when a run could not be finished: the program must not go on (`told` says why).
bool recoverAtStart(QString* told);

}  // namespace Admin
