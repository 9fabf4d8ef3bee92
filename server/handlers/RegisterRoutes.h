/*
 * Declares the call that fills a router and the per-family calls it is made of. The context is
 * taken by reference and handlers need it at request time, so it should outlive the router. A new
 * family needs a declaration here and a call in RegisterRoutes.
 */
#pragma once

#include <httplib.h>

#include "server/ServerContext.h"
#include "server/http/Router.h"

namespace hall::server {

// Every endpoint family adds its routes here; one file per family under handlers/.
void RegisterRoutes(Router& http, ServerContext& ctx);

void RegisterHallRoutes(Router& http, ServerContext& ctx);
void RegisterTabletRoutes(Router& http, ServerContext& ctx);
void RegisterTreeRoutes(Router& http, ServerContext& ctx);
void RegisterGroupTabletRoutes(Router& http, ServerContext& ctx);
void RegisterOfferingRoutes(Router& http, ServerContext& ctx);
void RegisterFeedRoutes(Router& http, ServerContext& ctx);
void RegisterWishRoutes(Router& http, ServerContext& ctx);
void RegisterWalletRoutes(Router& http, ServerContext& ctx);
void RegisterPictureRoutes(Router& http, ServerContext& ctx);
void RegisterVersionRoutes(Router& http, ServerContext& ctx);

}  // namespace hall::server
