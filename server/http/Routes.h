#pragma once

#include <httplib.h>

#include "server/ServerContext.h"
#include "server/http/Auth.h"
#include "server/http/Router.h"

namespace hall::server {

using ViewerHandler = void (*)(ServerContext&, const httplib::Request&, httplib::Response&, const Viewer&);
using PublicHandler = void (*)(ServerContext&, const httplib::Request&, httplib::Response&);

// A handler that needs a token: refused (code 401 in an envelope) without a known one, before
// its body is read; a RequestError becomes an unsuccessful envelope; a database failure becomes
// one too, never a 500.
Route WithViewer(ServerContext& ctx, ViewerHandler handler);
// The same failure handling for the few routes that need no token.
Route Guarded(ServerContext& ctx, PublicHandler handler);

}  // namespace hall::server
