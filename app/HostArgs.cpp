/*
 * Converts host call arguments to a JSON array in call order, one element per argument, and can
 * dump that array as a single line of text.
 */
#include "app/HostArgs.h"

namespace hall::app {

nlohmann::ordered_json HostArgsToJson(const std::vector<engine::HostValue>& args) {
    auto out = nlohmann::ordered_json::array();
    for (const auto& arg : args) {
        std::visit(
            [&out](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    out.push_back(nullptr);
                } else {
                    out.push_back(v);
                }
            },
            arg);
    }
    return out;
}

std::string HostArgsToText(const std::vector<engine::HostValue>& args) {
    // The replace handler substitutes U+FFFD for invalid UTF-8, where the default one throws.
    return HostArgsToJson(args).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace hall::app
