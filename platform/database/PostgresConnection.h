// The server engine: a PostgreSQL database shared by several payroll users,
// reached through a connection URI ("postgresql://user:password@host:5432/payroll").
//
// The payroll's SQL texts run as written: each statement goes through the
// dialect layer (TranslateForPostgres) and its named parameters are sent
// apart from the text. Amounts are NUMERIC on the server; a result reads
// them as the SQLite driver reads its REAL columns, so the records print the
// same. Failures name the server and the database, never the password: a
// wrong password, an unknown database, a server that cannot be reached or one
// that went away in the middle of a run each say so in plain words.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/database/Connection.h"

namespace iras::db {

// The driver name of a ConnectionConfig for a server.
inline constexpr const char* PostgresDriver = "postgresql";

// True for a location that names a server: "postgresql://..." or "postgres://...".
bool IsPostgresUri(std::string_view location);

// The server and database of a URI as messages show them, without the
// password: "the PostgreSQL server localhost:5432, database \"payroll\"".
std::string PostgresServerName(const std::string& uri);

// Opens a connection; throws DatabaseError naming the server when it cannot.
std::shared_ptr<Connection> OpenPostgresConnection(const ConnectionConfig& config);

}  // namespace iras::db
