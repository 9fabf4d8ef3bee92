/*
 * Assembles the backend and runs it inside the calling process. Start opens the database, builds
 * the stores and the context over it, fills the router, binds the port and only then begins
 * serving. The parts live in Impl, and the handlers work through a ServerContext that refers to
 * them, so they have to stay in place while the server runs.
 */
#include "server/HallServer.h"

#include "server/db/Schema.h"
#include "server/demo/DemoSeed.h"
#include "server/handlers/RegisterRoutes.h"
#include "server/http/Reply.h"
#include "server/pictures/MovingPicture.h"

namespace hall::server {

// Members are destroyed in reverse order of declaration, so the HTTP server goes before the router
// and context it relies on, and the stores go before the database they were built on.
struct HallServer::Impl {
    ServerOptions options;
    std::unique_ptr<Database> db;
    std::unique_ptr<Stores> store;
    std::unique_ptr<PictureStore> pictures;
    ItemTable items;
    std::unique_ptr<ServerContext> ctx;
    Router router;
    std::unique_ptr<HttpServer> http;
    int port = 0;
    bool running = false;
};

HallServer::HallServer(ServerOptions options) : m_Impl(std::make_unique<Impl>()) {
    m_Impl->options = std::move(options);
    if (!m_Impl->options.nowMs) {
        m_Impl->options.nowMs = SystemNowMs;
    }
}

HallServer::~HallServer() {
    Stop();
}

bool HallServer::Start(std::string* error) {
    Impl& s = *m_Impl;
    if (s.running) {
        return true;
    }
    try {
        std::string targetError;
        auto target = ParseDbTarget(s.options.dbPath, &targetError);
        if (!target) {
            throw DbError(targetError);
        }
        target->password = s.options.dbPassword;
        s.db = std::make_unique<Database>(*target);
        ApplySchema(*s.db);
        s.store = std::make_unique<Stores>(*s.db);
        s.pictures = std::make_unique<PictureStore>(*s.db, s.options.limits.decodeBudgetPixels,
                                                    s.options.limits.pictureCacheBytes);
        s.items = ItemTable::Load(s.options.contentDir);
        s.ctx = std::make_unique<ServerContext>(
            ServerContext{*s.db, *s.store, *s.pictures, s.items, s.options.contentDir, "", s.options.limits,
                          s.options.nowMs, s.options.devEndpoints, s.options.renderMovingPicture});
        // Runs before the port is bound, so no request can meet half-written demo data.
        if (s.options.seedDemo) {
            SeedDemo(*s.ctx);
        }
    } catch (const std::exception& e) {
        if (error) {
            *error = e.what();
        }
        return false;
    }

    ServerContext& ctx = *s.ctx;
    s.router.SetNotFound([&ctx](const httplib::Request&, httplib::Response& res) {
        SendFailure(res, ctx, kCodeNotFound, "接口不存在", 404);
    });
    s.router.SetTooLarge([&ctx](const httplib::Request&, httplib::Response& res) {
        SendFailure(res, ctx, 413, "请求内容过大");
    });
    RegisterRoutes(s.router, ctx);
    if (s.options.accessLog) {
        s.router.SetAccessLog(s.options.accessLog);
    }

    // The body cap set in the options is overwritten in this copy. With the default upload cap of
    // 8 MiB it comes to 16 MiB plus 64 KiB.
    HttpOptions http = s.options.http;
    // Room above the upload cap so an oversized picture is refused by its handler with its own
    // message; anything larger is refused unread.
    http.maxBodyBytes = s.options.limits.uploadMaxBytes * 2 + 64 * 1024;
    s.http = std::make_unique<HttpServer>(s.router, http);
    std::string bindError;
    s.port = s.http->Bind(s.options.host, s.options.port, &bindError);
    if (s.port <= 0) {
        if (error) {
            *error = bindError;
        }
        s.http.reset();
        return false;
    }
    ctx.publicUrl = s.options.publicUrl.empty() ? BaseUrl() : s.options.publicUrl;
    while (!ctx.publicUrl.empty() && ctx.publicUrl.back() == '/') {
        ctx.publicUrl.pop_back();
    }
    s.http->Start();
    s.running = true;
    return true;
}

void HallServer::Stop() {
    Impl& s = *m_Impl;
    if (!s.running) {
        return;
    }
    s.http->Stop();
    s.running = false;
}

int HallServer::Port() const {
    return m_Impl->port;
}

std::string HallServer::BaseUrl() const {
    const std::string& host = m_Impl->options.host;
    std::string shown = host == "0.0.0.0" ? "127.0.0.1" : host;
    return "http://" + shown + ":" + std::to_string(m_Impl->port);
}

}  // namespace hall::server
