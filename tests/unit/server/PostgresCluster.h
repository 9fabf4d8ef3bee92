#pragma once

#include <optional>
#include <string>

namespace hall::server::test {

// The throwaway PostgreSQL cluster the tests may run on: HALL_TEST_POSTGRES holds a URI without
// password and without database (postgresql://USER@HOST:PORT, or ...@/?host=SOCKETDIR&port=PORT)
// of a role that may create databases. Nothing when it is not set.
std::optional<std::string> PostgresBase();

// The URI of one database of that cluster.
std::string PostgresUri(const std::string& database);

// Databases are made and dropped through the cluster's maintenance database "postgres". Names are
// the tests' own, of letters, digits and "_".
void CreateDatabase(const std::string& name, const std::string& templateName = "");
void DropDatabase(const std::string& name);
// Drops the database once every test has run.
void DropAtEnd(const std::string& name);

}  // namespace hall::server::test
