#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "backend/records/JsonMapping.h"

namespace hall {

// The envelope of every backend answer. `timestamp` is never read; it is 64-bit so that a
// millisecond clock value does not fail the decode of the whole answer.
template <class T>
struct BaseTArgs {
    bool success = false;
    std::string message;
    std::string isEncrypt;
    int32_t code = 0;
    T result{};
    int64_t timestamp = 0;

    static constexpr auto Fields() {
        return std::tuple{
            JsonField{"success", &BaseTArgs::success},     JsonField{"message", &BaseTArgs::message},
            JsonField{"isEncrypt", &BaseTArgs::isEncrypt}, JsonField{"code", &BaseTArgs::code},
            JsonField{"result", &BaseTArgs::result},       JsonField{"timestamp", &BaseTArgs::timestamp}};
    }
};

// The envelope where the payload is a plain text or absent.
using BaseArgs = BaseTArgs<std::string>;

// The same six fields declared in key order; a few answers are written in this order.
template <class T>
struct SortedTArgs {
    int32_t code = 0;
    std::string isEncrypt;
    std::string message;
    T result{};
    bool success = false;
    int64_t timestamp = 0;

    static constexpr auto Fields() {
        return std::tuple{
            JsonField{"code", &SortedTArgs::code},       JsonField{"isEncrypt", &SortedTArgs::isEncrypt},
            JsonField{"message", &SortedTArgs::message}, JsonField{"result", &SortedTArgs::result},
            JsonField{"success", &SortedTArgs::success}, JsonField{"timestamp", &SortedTArgs::timestamp}};
    }
};

// A page of a list answer. Only records, total, current and pages are read; the rest is kept
// so that the reference backend writes the whole page shape.
template <class T>
struct Page {
    std::vector<T> records;
    int32_t total = 0;
    int32_t size = 0;
    int32_t current = 0;
    std::vector<std::string> orders;
    std::string optimizeCountSql;
    std::string hitCount;
    std::string countId;
    std::string maxLimit;
    std::string searchCount;
    int32_t pages = 0;

    static constexpr auto Fields() {
        return std::tuple{
            JsonField{"records", &Page::records},   JsonField{"total", &Page::total},
            JsonField{"size", &Page::size},         JsonField{"current", &Page::current},
            JsonField{"orders", &Page::orders},     JsonField{"optimizeCountSql", &Page::optimizeCountSql},
            JsonField{"hitCount", &Page::hitCount}, JsonField{"countId", &Page::countId},
            JsonField{"maxLimit", &Page::maxLimit}, JsonField{"searchCount", &Page::searchCount},
            JsonField{"pages", &Page::pages}};
    }
};

}  // namespace hall
