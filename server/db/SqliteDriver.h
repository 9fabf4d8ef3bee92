#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "server/db/Driver.h"

namespace hall::server {

// One SQLite file in WAL mode with foreign keys on. Writers of the process wait on `writeLock`
// (a lone write statement takes it for its step); the log is copied back into the file by a
// thread of the store's own, so no writer waits for that copy while holding the lock.
std::unique_ptr<StoreDriver> OpenSqliteStore(const std::string& path, std::recursive_mutex& writeLock);

}  // namespace hall::server
