#pragma once

#include <memory>
#include <string>

#include "server/db/Driver.h"

namespace hall::server {

// A PostgreSQL database through libpq: each connection keeps its prepared statements (prepared
// once per text and kinds of values), values go bound and typed, rows come back in binary, so
// pictures travel as their bytes. Transactions run SERIALIZABLE; a serialisation failure or a
// deadlock is thrown as DbConflict so the caller runs its unit of work again.
std::unique_ptr<StoreDriver> OpenPostgresStore(const std::string& uri, const std::string& password);

}  // namespace hall::server
