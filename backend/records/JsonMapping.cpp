#include "backend/records/JsonMapping.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace hall::records_detail {
namespace {

template <class Int>
bool ReadInteger(const nlohmann::json& j, Int& out) {
    if (j.is_number_unsigned()) {
        const auto value = j.get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<Int>::max())) {
            return false;
        }
        out = static_cast<Int>(value);
        return true;
    }
    if (!j.is_number_integer()) {
        return false;
    }
    const auto value = j.get<int64_t>();
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
        return false;
    }
    out = static_cast<Int>(value);
    return true;
}

}  // namespace

bool ReadInt32(const nlohmann::json& j, int32_t& out) {
    return ReadInteger(j, out);
}

bool ReadInt64(const nlohmann::json& j, int64_t& out) {
    return ReadInteger(j, out);
}

bool ReadFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) {
        return false;
    }
    // Anything below FLT_MAX plus half its last step rounds to a finite float; the shortest decimal
    // form of FLT_MAX itself lies in that half step.
    constexpr double limit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
    const auto value = j.get<double>();
    if (!std::isfinite(value) || std::fabs(value) >= limit) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

nlohmann::ordered_json WriteFloat(float value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0;
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

std::optional<nlohmann::json> ParseText(std::string_view text) {
    auto parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

std::string DumpText(const nlohmann::ordered_json& value) {
    // Text fields may hold bytes that are not UTF-8 (a host path, a typed name); they go out
    // replaced rather than throwing.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace hall::records_detail
