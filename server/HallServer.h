#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "server/ServerContext.h"
#include "server/http/HttpServer.h"
#include "server/pictures/MovingPicture.h"

namespace hall::server {

struct ServerOptions {
    // A SQLite file (created when missing), or a postgres:// URI of a database that exists; see
    // ParseDbTarget (server/db/DbTarget.h).
    std::string dbPath;
    // The PostgreSQL password when it is not left to libpq (PGPASSWORD, ~/.pgpass). Never shown.
    std::string dbPassword;
    // Loopback unless told otherwise.
    std::string host = "127.0.0.1";
    // 0 picks a free port.
    int port = 0;
    std::filesystem::path contentDir;
    bool seedDemo = false;
    // The address clients reach the server at, for picture and resource URLs; empty = the listen address.
    std::string publicUrl;
    ServerLimits limits;
    // Empty = the system clock.
    NowFunction nowMs;
    // Connections, threads and the time and size bounds of a request. The body cap follows the
    // upload cap.
    HttpOptions http;
    // The development helpers (free coins, picture uploads): on for a backend a hall runs for itself
    // and with --dev; a served backend leaves payment to the host.
    bool devEndpoints = false;
    // How moving pictures are made (see MovingPictureRenderer); empty = orders for them fail.
    MovingPictureRenderer renderMovingPicture;
    // Hears "METHOD target status" for each request answered (the target keeps its query, headers are
    // never passed: the token is one); empty = no access log. Called on the serving threads.
    std::function<void(const std::string&)> accessLog;
};

// The reference backend, runnable in-process: Start() binds and serves on its own threads until
// Stop() or destruction.
class HallServer {
public:
    explicit HallServer(ServerOptions options);
    ~HallServer();
    HallServer(const HallServer&) = delete;
    HallServer& operator=(const HallServer&) = delete;

    // False with a reason when the database cannot be opened or the address cannot be bound.
    bool Start(std::string* error = nullptr);
    void Stop();

    int Port() const;
    std::string BaseUrl() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace hall::server
