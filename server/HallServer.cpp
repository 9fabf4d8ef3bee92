#include "server/HallServer.h"

#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "server/db/Schema.h"
#include "server/demo/DemoSeed.h"
#include "server/handlers/RegisterRoutes.h"
#include "server/http/Reply.h"
#include "server/pictures/MovingPicture.h"

namespace hall::server {

struct HallServer::Impl {
    ServerOptions options;
    std::unique_ptr<Database> db;
    std::unique_ptr<PictureStore> pictures;
    ItemTable items;
    std::unique_ptr<ServerContext> ctx;
    httplib::Server http;
    std::thread thread;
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
        s.db = std::make_unique<Database>(s.options.dbPath);
        ApplySchema(*s.db);
        ApplyMovingPictureSchema(*s.db);
        s.pictures = std::make_unique<PictureStore>(*s.db);
        s.items = ItemTable::Load(s.options.contentDir);
        s.ctx = std::make_unique<ServerContext>(ServerContext{
            *s.db, *s.pictures, s.items, s.options.contentDir, "", s.options.limits, s.options.nowMs});
        if (s.options.seedDemo) {
            SeedDemo(*s.ctx);
        }
    } catch (const std::exception& e) {
        if (error) {
            *error = e.what();
        }
        return false;
    }

    // Room above the upload cap so an oversized picture is refused with an envelope, not cut off.
    s.http.set_payload_max_length(s.options.limits.uploadMaxBytes * 2 + 64 * 1024);
    s.http.new_task_queue = [threads = s.options.threads] {
        return new httplib::ThreadPool(static_cast<size_t>(threads));
    };
    ServerContext& ctx = *s.ctx;
    s.http.set_error_handler([&ctx](const httplib::Request&, httplib::Response& res) {
        if (res.status == 404 && res.body.empty()) {
            SendFailure(res, ctx, kCodeNotFound, "接口不存在", 404);
        }
    });
    RegisterRoutes(s.http, ctx);

    s.port = s.options.port == 0
                 ? s.http.bind_to_any_port(s.options.host)
                 : (s.http.bind_to_port(s.options.host, s.options.port) ? s.options.port : -1);
    if (s.port <= 0) {
        if (error) {
            *error = "cannot listen on " + s.options.host + ":" + std::to_string(s.options.port);
        }
        return false;
    }
    ctx.publicUrl = s.options.publicUrl.empty() ? BaseUrl() : s.options.publicUrl;
    while (!ctx.publicUrl.empty() && ctx.publicUrl.back() == '/') {
        ctx.publicUrl.pop_back();
    }
    s.thread = std::thread([&http = s.http] { http.listen_after_bind(); });
    // stop() only reaches a loop that already runs; wait (briefly) until it does.
    for (int i = 0; i < 5000 && !s.http.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    s.running = true;
    return true;
}

void HallServer::Stop() {
    Impl& s = *m_Impl;
    if (!s.running) {
        return;
    }
    s.http.stop();
    if (s.thread.joinable()) {
        s.thread.join();
    }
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
