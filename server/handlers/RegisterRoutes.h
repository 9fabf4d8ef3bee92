#pragma once

#include <httplib.h>

#include "server/ServerContext.h"

namespace hall::server {

// Every endpoint family adds its routes here; one file per family under handlers/.
void RegisterRoutes(httplib::Server& http, ServerContext& ctx);

void RegisterHallRoutes(httplib::Server& http, ServerContext& ctx);
void RegisterTabletRoutes(httplib::Server& http, ServerContext& ctx);
void RegisterTreeRoutes(httplib::Server& http, ServerContext& ctx);
void RegisterGroupTabletRoutes(httplib::Server& http, ServerContext& ctx);
void RegisterOfferingRoutes(httplib::Server& http, ServerContext& ctx);
void RegisterFeedRoutes(httplib::Server& http, ServerContext& ctx);
void RegisterWishRoutes(httplib::Server& http, ServerContext& ctx);
void RegisterWalletRoutes(httplib::Server& http, ServerContext& ctx);
void RegisterPictureRoutes(httplib::Server& http, ServerContext& ctx);
void RegisterVersionRoutes(httplib::Server& http, ServerContext& ctx);

}  // namespace hall::server
