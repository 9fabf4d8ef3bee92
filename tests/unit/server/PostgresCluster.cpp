#include "PostgresCluster.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "server/db/Database.h"

namespace hall::server::test {

namespace {

// Closes its connection and drops the databases left for the end while the test program still
// runs: a connection is the thread's, and the main thread's are gone before static objects are.
class PostgresEnvironment : public ::testing::Environment {
public:
    Database& Maintenance() {
        if (!m_Maintenance) {
            m_Maintenance = std::make_unique<Database>(PostgresUri("postgres"));
        }
        return *m_Maintenance;
    }
    void DropAtEnd(std::string name) { m_DropAtEnd.push_back(std::move(name)); }

    void TearDown() override {
        for (const std::string& name : m_DropAtEnd) {
            DropDatabase(name);
        }
        m_DropAtEnd.clear();
        m_Maintenance.reset();
    }

private:
    std::unique_ptr<Database> m_Maintenance;
    std::vector<std::string> m_DropAtEnd;
};

PostgresEnvironment* const g_Environment =
    static_cast<PostgresEnvironment*>(::testing::AddGlobalTestEnvironment(new PostgresEnvironment));

Database& Maintenance() {
    return g_Environment->Maintenance();
}

}  // namespace

void DropAtEnd(const std::string& name) {
    g_Environment->DropAtEnd(name);
}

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
    // A copy of the files beats logging every page of the seeded template, once per test.
    Maintenance().ExecScript(
        "CREATE DATABASE " + name +
        (templateName.empty() ? "" : " TEMPLATE " + templateName + " STRATEGY FILE_COPY"));
}

void DropDatabase(const std::string& name) {
    Maintenance().ExecScript("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
}

}  // namespace hall::server::test
