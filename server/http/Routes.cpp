#include "server/http/Routes.h"

#include <functional>
#include <iostream>

#include "server/http/Reply.h"

namespace hall::server {

namespace {

void RunGuarded(ServerContext& ctx, httplib::Response& res, const std::function<void()>& body) {
    try {
        body();
    } catch (const RequestError& error) {
        SendFailure(res, ctx, error.Code(), error.what());
    } catch (const std::exception& error) {
        std::cerr << "hall-server: request failed: " << error.what() << "\n";
        SendFailure(res, ctx, kCodeInternal, "服务器内部错误");
    }
}

}  // namespace

httplib::Server::Handler WithViewer(ServerContext& ctx, ViewerHandler handler) {
    return [&ctx, handler](const httplib::Request& req, httplib::Response& res) {
        RunGuarded(ctx, res, [&] {
            auto viewer = FindViewer(ctx.db, req);
            if (!viewer) {
                // An envelope like every other refusal: the client shows its message, not a
                // transport error.
                SendFailure(res, ctx, kCodeUnauthorized, "登录已失效，请重新登录");
                return;
            }
            handler(ctx, req, res, *viewer);
        });
    };
}

httplib::Server::Handler Guarded(ServerContext& ctx, PublicHandler handler) {
    return [&ctx, handler](const httplib::Request& req, httplib::Response& res) {
        RunGuarded(ctx, res, [&] { handler(ctx, req, res); });
    };
}

}  // namespace hall::server
