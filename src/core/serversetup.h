#pragma once
// What a server's administrator gives a database beside its data: its owner, its privileges (who may connect), its
// comment, its settings and those of roles in it. A database the program makes (a copy, a load) has none of it, so a
// database that takes a live one's place takes the live one's set-up over first. The data layer's own.
#include <QString>

typedef struct pg_conn PGconn;

namespace DbEngine::Server::SetUp {

// Gives `to` the set-up `from` has, inside the transaction open on `conn` (the server's own database), and checks
// that it is the same afterwards. `tryOnly`: `to` is `from` itself, and only whether the program's role may set it all
// as on a new database is learned (the caller rolls back). False with the reason, in the system's words; the server's
// own in the log.
bool carry(PGconn* conn, const QString& from, const QString& to, bool tryOnly, QString* error);

}  // namespace DbEngine::Server::SetUp
