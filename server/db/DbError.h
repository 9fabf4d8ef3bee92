#pragma once

#include <stdexcept>

namespace hall::server {

// Thrown for failures of the database itself (I/O, a broken schema); handlers turn it into an
// unsuccessful envelope, never into a crash.
class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Another transaction got in the way (a serialisation failure or a deadlock): the whole unit of
// work may be run again and will then see what the other one wrote.
class DbConflict : public DbError {
public:
    using DbError::DbError;
};

}  // namespace hall::server
