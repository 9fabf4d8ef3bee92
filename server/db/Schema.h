#pragma once

#include "server/db/Database.h"

namespace hall::server {

// Creates the tables when missing; a database made by this version opens unchanged.
void ApplySchema(Database& db);

}  // namespace hall::server
