/*
 * Runs hall and hall-server as child processes for end-to-end tests and speaks to hall in JSON
 * lines. Send writes a line; replies, errors and host calls come back mixed on hall's output,
 * where ReadJson parses each one and keeps it in m_seen. ReadUntil reads on until the wanted line
 * arrives, so whatever it passes over can afterwards be found only in m_seen, which HostCalls and
 * Carried search. The remaining functions prepare content folders, list installed files and build
 * the sign-in text.
 */
#include "support/HallHarness.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "server/demo/DemoFamily.h"
#include "support/Deadline.h"

namespace hall::testing {

// The process id keeps test programs running side by side apart. Within one process, objects alive
// at the same time need different names, because the constructor empties the folder first.
TempDir::TempDir(const std::string& name)
    : path(std::filesystem::temp_directory_path() / ("hall-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
    // With an error code a failed removal is ignored; the throwing overload would end the program
    // from inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

BackendProcess::BackendProcess(const std::filesystem::path& contentDir, const std::filesystem::path& dbDir,
                               std::vector<std::string> extraArgs) {
    // Port 0 lets the system choose a free port, so the real address is known only from what the
    // server prints.
    std::vector<std::string> args{"--db",      (dbDir / "hall.db").string(), "--listen", "127.0.0.1:0",
                                  "--content", contentDir.string(),          "--seed",   "demo",
                                  "--dev"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    m_process = std::make_unique<ChildProcess>(std::string(HALL_BIN_DIR) + "/hall-server", args);
    // The first output line is taken whole as the URL. Without one in 20 seconds m_url stays empty
    // and Started() answers false.
    if (auto line = m_process->ReadLine(std::chrono::seconds(20))) {
        m_url = *line;
    }
}

// Filters the server's error output, gathered since its start: "access: GET /a 200" gives "GET /a
// 200", and lines without the prefix are skipped. Each call scans from the beginning, so the
// result repeats earlier requests.
std::vector<std::string> BackendProcess::AccessLog() {
    static const std::string kPrefix = "access: ";
    std::vector<std::string> lines;
    const std::string errors = m_process->Errors();
    size_t start = 0;
    while (start < errors.size()) {
        size_t end = errors.find('\n', start);
        if (end == std::string::npos) {
            break;  // a line still being written
        }
        if (errors.compare(start, kPrefix.size(), kPrefix) == 0) {
            lines.push_back(errors.substr(start + kPrefix.size(), end - start - kPrefix.size()));
        }
        start = end + 1;
    }
    return lines;
}

HallProcess::HallProcess(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir,
                         std::vector<std::string> extraArgs) {
    std::vector<std::string> args = {"--host",     "stdio",          "--video",   "none",
                                     "--data-dir", dataDir.string(), "--content", contentDir.string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    m_process = std::make_unique<ChildProcess>(std::string(HALL_BIN_DIR) + "/hall", args);
}

// Only writes the two lines, address first, and waits for nothing; a caller that needs the sign-in
// finished has to wait for its effect, with WaitForProcedure for instance.
void HallProcess::SignIn(const std::string& backendUrl, const std::string& tokenMessage) {
    Send({{"msg", "USetURLBase"}, {"arg", backendUrl}});
    Send({{"msg", "USetToken"}, {"arg", tokenMessage}});
}

std::optional<nlohmann::json> HallProcess::ReadJson(std::chrono::steady_clock::time_point deadline) {
    auto line = m_process->ReadLineBy(deadline);
    if (!line) {
        return std::nullopt;
    }
    // Parsing without exceptions: a line that is not JSON gives an empty object, which matches no
    // key, so ReadUntil reads on. An empty optional is kept for "no line by the deadline". Such
    // lines do not enter m_seen.
    auto json = nlohmann::json::parse(*line, nullptr, false);
    if (json.is_discarded()) {
        return nlohmann::json::object();
    }
    m_seen.push_back(json);
    return json;
}

std::optional<nlohmann::json> HallProcess::Query(const std::string& what, nlohmann::json extra) {
    extra["cmd"] = "query";
    extra["what"] = what;
    // A query's reply carries the query's own name: "what":"procedure" is answered with
    // "reply":"procedure".
    return Command(extra, what);
}

std::optional<nlohmann::json> HallProcess::Command(const nlohmann::json& command, const std::string& reply,
                                                   double seconds) {
    Send(command);
    return ReadUntil("reply", reply, seconds);
}

std::optional<nlohmann::json> HallProcess::ReadUntil(const char* key, const std::string& value,
                                                     double seconds) {
    // One deadline covers all lines read, so a stream of unrelated output cannot prolong the wait.
    const auto deadline = DeadlineIn(std::chrono::duration<double>(seconds));
    while (auto json = ReadJson(deadline)) {
        if (json->value(key, "") == value) {
            return json;
        }
    }
    return std::nullopt;
}

bool HallProcess::Carried(const nlohmann::json& command) {
    // m_seen only grows, so its present size marks where the lines read after the command begin;
    // Query adds them while it looks for its reply.
    const size_t before = m_seen.size();
    Send(command);
    // Lines are carried out in order, so a refusal of the command is written before this reply.
    if (!Query("procedure")) {
        return false;
    }
    // An error without "reply" is a refusal. An error inside a reply belongs to a query's answer
    // and does not count.
    return std::none_of(
        m_seen.begin() + static_cast<std::ptrdiff_t>(before), m_seen.end(),
        [](const nlohmann::json& line) { return line.contains("error") && !line.contains("reply"); });
}

// Samples about every 100 ms, so a procedure that comes and goes between two samples is missed.
// The time is checked between queries, and a single unanswered Query can itself take 20 seconds.
bool HallProcess::WaitForProcedure(const std::string& name, double seconds) {
    const auto deadline = DeadlineIn(std::chrono::duration<double>(seconds));
    while (std::chrono::steady_clock::now() < deadline) {
        auto reply = Query("procedure");
        if (reply && reply->value("name", "") == name) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

std::vector<nlohmann::json> HallProcess::HostCalls(const std::string& method) const {
    std::vector<nlohmann::json> calls;
    for (const auto& json : m_seen) {
        if (json.value("host", "") == method) {
            calls.push_back(json);
        }
    }
    return calls;
}

std::optional<nlohmann::json> HallProcess::WaitForHostCall(const std::string& method, double seconds) {
    // A call that was already read counts, and the latest one is returned at once. This therefore
    // cannot be used to wait for a second call of the same method.
    auto seen = HostCalls(method);
    if (!seen.empty()) {
        return seen.back();
    }
    return ReadUntil("host", method, seconds);
}

std::filesystem::path BuiltContent() {
    return std::filesystem::path(HALL_BUILD_DIR) / "content";
}

std::filesystem::path ThinContent(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    fs::path content = dir / "app-content";
    // Copying throws when a file already exists at the target, so each call needs a dir without an
    // earlier copy.
    fs::copy(BuiltContent(), content, fs::copy_options::recursive);
    fs::remove(content / "GameResourceList.json");
    fs::remove_all(content / "resources");
    return content;
}

std::vector<std::filesystem::path> InstalledResources(const std::filesystem::path& dataDir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    const fs::path root = dataDir / "resources" / "Content";
    // Before the first download the folder may be missing, and iterating a missing folder throws;
    // the answer is then an empty list. The order of the files is unspecified.
    if (fs::exists(root)) {
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file()) {
                files.push_back(fs::relative(entry.path(), root));
            }
        }
    }
    return files;
}

// Joins five fields with commas: token, group id, user id, an empty field and "false". An index
// outside the demo users throws from at().
std::string DemoTokenMessage(size_t user) {
    const auto& demo = server::kDemoUsers.at(user);
    return std::string(demo.token) + "," + std::to_string(server::kDemoGroupId) + "," +
           std::to_string(demo.userId) + ",,false";
}

std::string DemoToken(size_t user) {
    return server::kDemoUsers.at(user).token;
}

}  // namespace hall::testing
