#pragma once

#include "server/ServerContext.h"

namespace hall::server {

// Fills an empty database with the demo family; a database seeded before is left as it is.
// Answers whether anything was written.
bool SeedDemo(ServerContext& ctx);

}  // namespace hall::server
