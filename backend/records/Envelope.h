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
            Field{"success", &BaseTArgs::success},     Field{"message", &BaseTArgs::message},
            Field{"isEncrypt", &BaseTArgs::isEncrypt}, Field{"code", &BaseTArgs::code},
            Field{"result", &BaseTArgs::result},       Field{"timestamp", &BaseTArgs::timestamp}};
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
            Field{"code", &SortedTArgs::code},       Field{"isEncrypt", &SortedTArgs::isEncrypt},
            Field{"message", &SortedTArgs::message}, Field{"result", &SortedTArgs::result},
            Field{"success", &SortedTArgs::success}, Field{"timestamp", &SortedTArgs::timestamp}};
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
            Field{"records", &Page::records},   Field{"total", &Page::total},
            Field{"size", &Page::size},         Field{"current", &Page::current},
            Field{"orders", &Page::orders},     Field{"optimizeCountSql", &Page::optimizeCountSql},
            Field{"hitCount", &Page::hitCount}, Field{"countId", &Page::countId},
            Field{"maxLimit", &Page::maxLimit}, Field{"searchCount", &Page::searchCount},
            Field{"pages", &Page::pages}};
    }
};

}  // namespace hall
