/*
 * Wraps plain handler functions into routes whose exceptions become envelopes. RunGuarded is the
 * shared shell: it runs a body and turns what it throws into a failure answer. WithViewer builds
 * two callbacks on it, an admission that checks the token from the head and a handler that looks
 * the viewer up again and passes it on. Both kinds of route keep a reference to the context, which
 * must therefore outlive them.
 */
#include "server/http/Routes.h"

#include <functional>
#include <iostream>

#include "server/http/Reply.h"

namespace hall::server {

namespace {

// RequestError is caught first because it is a std::exception too. Its text is meant for the
// client; other errors are only logged, and the client gets a general message.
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

// An envelope like every other refusal: the client shows its message, not a transport error.
void RefuseUnknownToken(ServerContext& ctx, httplib::Response& res) {
    SendFailure(res, ctx, kCodeUnauthorized, "登录已失效，请重新登录");
}

}  // namespace

Route WithViewer(ServerContext& ctx, ViewerHandler handler) {
    Handler handle = [&ctx, handler](const httplib::Request& req, httplib::Response& res) {
        RunGuarded(ctx, res, [&] {
            auto viewer = FindViewer(ctx.store.access, req);
            if (!viewer) {
                RefuseUnknownToken(ctx, res);
                return;
            }
            handler(ctx, req, res, *viewer);
        });
    };
    Admission admit = [&ctx](const httplib::Request& req, httplib::Response& res) {
        // Stays false when the lookup throws, so the request is stopped with the failure that
        // RunGuarded has already written.
        bool known = false;
        RunGuarded(ctx, res, [&] {
            known = FindViewer(ctx.store.access, req).has_value();
            if (!known) {
                RefuseUnknownToken(ctx, res);
            }
        });
        return known;
    };
    Route route(std::move(handle), std::move(admit));
    // The token is looked up once, not twice, when there is no body to wait for.
    route.handleRepeatsAdmission = true;
    return route;
}

Route Guarded(ServerContext& ctx, PublicHandler handler) {
    return Route([&ctx, handler](const httplib::Request& req, httplib::Response& res) {
        RunGuarded(ctx, res, [&] { handler(ctx, req, res); });
    });
}

}  // namespace hall::server
