/*
 * Passes one router and one server context to each endpoint family in turn; a family's routes
 * exist only if its call stands in this list.
 */
#include "server/handlers/RegisterRoutes.h"

namespace hall::server {

void RegisterRoutes(Router& http, ServerContext& ctx) {
    RegisterHallRoutes(http, ctx);
    RegisterTabletRoutes(http, ctx);
    RegisterTreeRoutes(http, ctx);
    RegisterGroupTabletRoutes(http, ctx);
    RegisterOfferingRoutes(http, ctx);
    RegisterFeedRoutes(http, ctx);
    RegisterWishRoutes(http, ctx);
    RegisterWalletRoutes(http, ctx);
    RegisterPictureRoutes(http, ctx);
    RegisterVersionRoutes(http, ctx);
}

}  // namespace hall::server
