#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"

namespace hall::testing {

// A temporary folder removed with the object.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name);
    ~TempDir();
};

// hall-server as a separate process with the demo family, on a free loopback port.
class BackendProcess {
public:
    // contentDir: what the server serves (item table, resources/); dbDir keeps the database.
    BackendProcess(const std::filesystem::path& contentDir, const std::filesystem::path& dbDir,
                   std::vector<std::string> extraArgs = {});
    const std::string& Url() const { return m_url; }
    bool Started() const { return !m_url.empty(); }
    // Started with "--access-log": every request answered so far, "METHOD target status".
    std::vector<std::string> AccessLog();

private:
    std::unique_ptr<ChildProcess> m_process;
    std::string m_url;
};

// hall driven through its automation channel, as a host and a user would.
class HallProcess {
public:
    HallProcess(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir,
                std::vector<std::string> extraArgs = {});
    ChildProcess& Process() { return *m_process; }

    void Send(const nlohmann::json& line) { m_process->WriteLine(line.dump()); }
    // Sends the backend address and the demo main user's token, as a host does at start.
    void SignIn(const std::string& backendUrl, const std::string& tokenMessage);
    // Asks a query and returns its reply.
    std::optional<nlohmann::json> Query(const std::string& what,
                                        nlohmann::json extra = nlohmann::json::object());
    // Sends a command and returns the reply it answers with (a screenshot's, say).
    std::optional<nlohmann::json> Command(const nlohmann::json& command, const std::string& reply,
                                          double seconds = 20);
    // Sends a command and answers whether hall carried it out: false when it refused the line
    // (a tap on a node not shown, say) or stopped answering.
    bool Carried(const nlohmann::json& command);
    // Polls the procedure until it is the named one or the time runs out.
    bool WaitForProcedure(const std::string& name, double seconds = 30);
    // Every host call seen so far with that method name.
    std::vector<nlohmann::json> HostCalls(const std::string& method) const;
    // Reads output until a host call of that method arrives.
    std::optional<nlohmann::json> WaitForHostCall(const std::string& method, double seconds = 20);

private:
    std::optional<nlohmann::json> ReadJson(std::chrono::steady_clock::time_point deadline);
    // Reads output until a line whose key holds the value arrives.
    std::optional<nlohmann::json> ReadUntil(const char* key, const std::string& value, double seconds);
    std::unique_ptr<ChildProcess> m_process;
    std::vector<nlohmann::json> m_seen;
};

// The content the build made, which hall and hall-server run on.
std::filesystem::path BuiltContent();

// A copy of the app's built content without its shipped-resource list, in dir: every updatable
// resource must then come from the backend, as on a device whose resources are older than the
// server's.
std::filesystem::path ThinContent(const std::filesystem::path& dir);

// Every file the app installed below its data folder, relative to its download folder.
std::vector<std::filesystem::path> InstalledResources(const std::filesystem::path& dataDir);

// The demo family's users: 0 the main user, 1 a member (a visitor to the tablets others made),
// 2 a creator; each in the family's hall.
std::string DemoTokenMessage(size_t user = 0);
std::string DemoToken(size_t user = 0);

}  // namespace hall::testing
