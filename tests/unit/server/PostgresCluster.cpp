#include "PostgresCluster.h"

#include <cstdlib>
#include <memory>

#include "server/db/Database.h"

namespace hall::server::test {

namespace {

Database& Maintenance() {
    static Database db(PostgresUri("postgres"));
    return db;
}

}  // namespace

std::optional<std::string> PostgresBase() {
    const char* base = std::getenv("HALL_TEST_POSTGRES");
    if (!base || !*base) {
        return std::nullopt;
    }
    return std::string(base);
}

std::string PostgresUri(const std::string& database) {
    std::string base = PostgresBase().value_or("");
    // scheme://authority[/database][?query]: the database goes in place of any there.
    std::string query;
    if (auto mark = base.find('?'); mark != std::string::npos) {
        query = base.substr(mark);
        base.erase(mark);
    }
    std::size_t authority = base.find("://");
    authority = authority == std::string::npos ? 0 : authority + 3;
    if (auto slash = base.find('/', authority); slash != std::string::npos) {
        base.erase(slash);
    }
    return base + "/" + database + query;
}

void CreateDatabase(const std::string& name, const std::string& templateName) {
    Maintenance().ExecScript("CREATE DATABASE " + name +
                             (templateName.empty() ? "" : " TEMPLATE " + templateName));
}

void DropDatabase(const std::string& name) {
    Maintenance().ExecScript("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
}

}  // namespace hall::server::test
