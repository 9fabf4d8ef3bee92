// Load run of the reference backend on loopback: requests per second and p99 latency for the
// tablet list and for purchases. Bounded in requests and in time.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "server/HallServer.h"
#include "server/demo/DemoFamily.h"

namespace {

using Clock = std::chrono::steady_clock;

// Starts a HallServer in this process on an emptied temporary directory, then loads it with two
// rounds of POST requests, the tablet list and then purchases. Run spreads a round over client
// threads, merges their latencies and reduces them to Figures, which Print writes out. The server
// has to be started before the first round and stopped before its directory is removed. Failed
// requests show only in the printed count; the exit code is 1 only when the server does not start.
struct Figures {
    int requests = 0;
    int failures = 0;
    double seconds = 0;
    double p50Ms = 0;
    double p99Ms = 0;
};

Figures Run(const std::string& url, const char* method, const std::string& path, int clients, int perClient,
            double capSeconds) {
    std::vector<double> latencies;
    std::mutex mutex;
    std::atomic<int> failures{0};
    auto start = Clock::now();
    auto deadline = start + std::chrono::duration<double>(capSeconds);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&] {
            httplib::Client client(url);
            httplib::Headers headers{{"X-Access-Token", hall::server::kDemoUsers[0].token}};
            std::vector<double> mine;
            // The deadline is checked between requests, so a request already under way can finish
            // after it.
            for (int i = 0; i < perClient && Clock::now() < deadline; ++i) {
                auto t0 = Clock::now();
                auto r = std::string(method) == "POST" ? client.Post(path, headers, "", "text/plain")
                                                       : client.Get(path, headers);
                // Recorded before the answer is checked, so failed requests count in requests and
                // in the percentiles too.
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                // The result is tested first because it holds no response when the connection
                // fails. A 200 answer without this exact text, spacing included, also counts as a
                // failure.
                if (!r || r->status != 200 || r->body.find("\"success\":true") == std::string::npos) {
                    ++failures;
                }
            }
            // Threads collect into their own vector and take the lock once at the end, so waiting
            // for it never adds to a measured latency.
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    // The threads hold references to this function's locals, so all must be joined before the
    // results are read or the function returns.
    for (auto& t : threads) {
        t.join();
    }
    Figures f;
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    f.requests = static_cast<int>(latencies.size());
    f.failures = failures;
    std::sort(latencies.begin(), latencies.end());
    if (!latencies.empty()) {
        f.p50Ms = latencies[latencies.size() / 2];
        // With 2000 sorted latencies the index is 1980, which leaves 19 values above it; p50 takes
        // index 1000.
        f.p99Ms = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    }
    return f;
}

void Print(const char* name, const Figures& f) {
    std::printf("%-12s %6d requests  %4d failed  %8.1f req/s  p50 %6.2f ms  p99 %6.2f ms\n", name, f.requests,
                f.failures, f.requests / f.seconds, f.p50Ms, f.p99Ms);
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "hall-server-bench";
    // Clears what an interrupted run may have left, so the database starts new.
    fs::remove_all(dir);
    fs::create_directories(dir);
    hall::server::ServerOptions options;
    options.dbPath = (dir / "bench.db").string();
    options.contentDir = fs::path(HALL_SOURCE_DIR) / "tests/unit/server/fixtures/content";
    options.seedDemo = true;
    hall::server::HallServer server(options);
    std::string error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "cannot start: %s\n", error.c_str());
        return 1;
    }
    // Eight clients of 250 requests make at most 2000 a round, and the cap of 20 seconds applies
    // to each round separately.
    const int clients = 8;
    const int perClient = 250;
    const double cap = 20;
    Print("tablet list",
          Run(server.BaseUrl(), "POST",
              "/game/v2/memorial/tablet/list?ancestralHallId=1&name=&size=10&isShare=False&stId=1", clients,
              perClient, cap));
    Print("purchase",
          Run(server.BaseUrl(), "POST",
              "/game/group/tablet/buy?byCount=1&type=BUY&days=1&itemId=4001&groupTabletId=1&target=2"
              "&x=0&y=0&z=0",
              clients, perClient, cap));
    server.Stop();
    fs::remove_all(dir);
    return 0;
}
