#pragma once

#include <httplib.h>

#include "server/ServerContext.h"
#include "server/http/Auth.h"

namespace hall::server {

using ViewerHandler = void (*)(ServerContext&, const httplib::Request&, httplib::Response&, const Viewer&);
using PublicHandler = void (*)(ServerContext&, const httplib::Request&, httplib::Response&);

// A handler that needs a token: code 401 without a known one; a RequestError becomes an unsuccessful
// envelope; a database failure becomes one too, never a 500.
httplib::Server::Handler WithViewer(ServerContext& ctx, ViewerHandler handler);
// The same failure handling for the few routes that need no token.
httplib::Server::Handler Guarded(ServerContext& ctx, PublicHandler handler);

}  // namespace hall::server
