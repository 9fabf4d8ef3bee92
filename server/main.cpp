// hall-server: the reference backend on the command line.
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>

#include "server/HallServer.h"
#include "server/clips/MovingPictureRender.h"
#include "server/db/DbTarget.h"
#include "server/demo/DemoFamily.h"

namespace {

// Written by the signal handler and read by the main loop; this type makes the access atomic with
// respect to signals.
volatile std::sig_atomic_t g_Stop = 0;

// Only sets the flag. Stopping the server here would call functions that are not allowed in a
// signal handler, so main does it.
void OnSignal(int) {
    g_Stop = 1;
}

void PrintHelp() {
    std::cout
        << "usage: hall-server --db FILE|URI --listen HOST:PORT --content DIR [--seed demo] [--public-url "
           "URL]\n"
           "                   [--db-password-file FILE] [--dynamic-picture-delay SECONDS] [--dev] "
           "[--threads N]\n"
           "                   [--access-log]\n"
           "       hall-server --print-demo-tokens\n"
           "  --db FILE          the SQLite database (created when missing)\n"
           "  --db URI           a PostgreSQL database, postgres://USER@HOST:PORT/DBNAME (it must exist; "
           "the\n"
           "                     schema is made at start); never with a password in it\n"
           "  --db-password-file FILE  the PostgreSQL password, on the first line (else PGPASSWORD or\n"
           "                     ~/.pgpass)\n"
           "  --listen HOST:PORT address to listen on (default 127.0.0.1:0; port 0 picks a free port)\n"
           "  --content DIR      shipped content: the item table and resources/ built by respack\n"
           "  --seed demo        add the demo family to an empty database\n"
           "  --access-log       one line per answered request on standard error: method, path with query, "
           "status\n"
           "  --public-url URL   base URL clients reach this server at (default: the listen address)\n"
           "  --dev              serve /dev/pay (free coins) and /dev/upload (pictures): development only\n"
           "  --threads N        threads that run requests (default 8)\n"
           "  --no-tcp-nodelay   leave Nagle's algorithm on (only to measure what TCP_NODELAY gains)\n"
           "The first line written to standard output is the base URL.\n";
}

// One line per demo user, with fields separated by tabs.
void PrintDemoTokens() {
    for (const auto& user : hall::server::kDemoUsers) {
        std::cout << user.role << "\tuserType=" << user.userType << "\tgroupId=" << hall::server::kDemoGroupId
                  << "\tstId=" << user.userId << "\ttoken=" << user.token << "\n";
    }
}

// Splits at the last colon, so a host may contain colons itself: "::1:8080" gives host "::1" and
// port 8080. An empty host is refused. The host is stored before the port is checked, so after
// false the options may be half changed and should not be used.
bool ParseListen(const std::string& text, hall::server::ServerOptions& options) {
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    options.host = text.substr(0, colon);
    try {
        std::size_t used = 0;
        int port = std::stoi(text.substr(colon + 1), &used);
        if (used != text.size() - colon - 1 || port < 0 || port > 65535) {
            return false;
        }
        options.port = port;
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    hall::server::ServerOptions options;
    options.renderMovingPicture = hall::server::RenderMovingPicture;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as the value of the current option and moves i past it, so a
        // branch must call this once only. Under a missing value it ends the program with code 2,
        // the code used for all usage errors here.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "hall-server: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        // Acts at once, before later arguments are read and without asking for --db.
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--print-demo-tokens") {
            PrintDemoTokens();
            return 0;
        } else if (arg == "--db") {
            options.dbPath = value();
            std::string error;
            // Parsed here only to report a bad target as a usage error; the text itself is what
            // goes into the options.
            if (!hall::server::ParseDbTarget(options.dbPath, &error)) {
                std::cerr << "hall-server: --db: " << error << "\n";
                return 2;
            }
        } else if (arg == "--db-password-file") {
            std::string error;
            auto password = hall::server::ReadPasswordFile(value(), &error);
            if (!password) {
                std::cerr << "hall-server: --db-password-file: " << error << "\n";
                return 2;
            }
            options.dbPassword = *password;
        } else if (arg == "--listen") {
            if (!ParseListen(value(), options)) {
                std::cerr << "hall-server: --listen wants HOST:PORT\n";
                return 2;
            }
        } else if (arg == "--content") {
            options.contentDir = value();
        } else if (arg == "--seed") {
            if (value() != "demo") {
                std::cerr << "hall-server: the only seed is \"demo\"\n";
                return 2;
            }
            options.seedDemo = true;
        } else if (arg == "--access-log") {
            // The lines can come from several request threads at once, and the lock keeps them
            // from mixing. The mutex sits behind a shared_ptr because std::function needs a
            // callable that can be copied and a mutex cannot be; copies of the log then share one
            // lock.
            options.accessLog = [mutex = std::make_shared<std::mutex>()](const std::string& line) {
                std::lock_guard<std::mutex> lock(*mutex);
                std::cerr << "access: " << line << std::endl;
            };
        } else if (arg == "--dev") {
            options.devEndpoints = true;
        } else if (arg == "--no-tcp-nodelay") {
            options.http.tcpNoDelay = false;
        } else if (arg == "--threads") {
            try {
                // Out of range numbers are pulled to the nearest bound, 0 to 1 and 1000 to 256,
                // while text that is no number ends the program.
                options.http.threads = std::clamp(std::stoi(value()), 1, 256);
            } catch (const std::exception&) {
                std::cerr << "hall-server: --threads wants a number\n";
                return 2;
            }
        } else if (arg == "--public-url") {
            options.publicUrl = value();
        } else if (arg == "--dynamic-picture-delay") {
            try {
                // Seconds may have a fraction, and what is left below a millisecond is dropped:
                // 1.5 becomes 1500.
                options.limits.dynamicPictureDelayMs = static_cast<std::int64_t>(std::stod(value()) * 1000);
            } catch (const std::exception&) {
                std::cerr << "hall-server: --dynamic-picture-delay wants seconds\n";
                return 2;
            }
        } else {
            std::cerr << "hall-server: unknown option " << arg << " (see --help)\n";
            return 2;
        }
    }
    // Checked after the loop so that options can come in any order.
    if (options.dbPath.empty()) {
        std::cerr << "hall-server: --db FILE or --db URI is required (see --help)\n";
        return 2;
    }
    // Installed before the start, so a signal that comes while the server is starting is
    // remembered in g_Stop and the loop below does not wait.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    hall::server::HallServer server(options);
    std::string error;
    // A failed start ends with code 1, which sets it apart from the 2 of a wrong command line.
    if (!server.Start(&error)) {
        std::cerr << "hall-server: " << error << "\n";
        return 1;
    }
    // Printed only after a successful start, so a program reading this line can connect right
    // away. endl flushes, without which the line could stay in the buffer when the output is a
    // pipe.
    std::cout << server.BaseUrl() << std::endl;
    while (!g_Stop) {
        pause();
    }
    server.Stop();
    return 0;
}
