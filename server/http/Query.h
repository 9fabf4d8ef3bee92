#pragma once

#include <httplib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hall::server {

// Query values, checked: a missing or malformed value throws a RequestError naming the parameter.
std::string RequireText(const httplib::Request& req, const char* name);
std::string OptionalText(const httplib::Request& req, const char* name, std::string fallback = {});
std::int64_t RequireId(const httplib::Request& req, const char* name);
std::int64_t RequireInt(const httplib::Request& req, const char* name, std::int64_t min, std::int64_t max);
std::int64_t OptionalInt(const httplib::Request& req, const char* name, std::int64_t fallback,
                         std::int64_t min, std::int64_t max);
double OptionalFloat(const httplib::Request& req, const char* name, double fallback);

// Ids separated by commas; a trailing comma (as the client writes them) is fine, an empty list is not.
std::vector<std::int64_t> RequireIdList(const httplib::Request& req, const char* name);

// Number of UTF-8 characters, for length limits on typed text.
std::size_t Utf8Length(const std::string& text);

// An id as decoded from a text field of a request body.
std::optional<std::int64_t> ParseId(const std::string& text);

}  // namespace hall::server
