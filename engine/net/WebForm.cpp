/*
 * Builds the form body, encoding each side before joining, so an '&' inside a value becomes "%26"
 * and splits nothing.
 */
#include "engine/net/WebForm.h"

#include "engine/net/UrlEncode.h"

namespace engine {

std::string WebForm::Encode() const {
    std::string out;
    for (const auto& [name, value] : m_fields) {
        // Even an empty first field has written "=", so the separator is not lost.
        if (!out.empty()) {
            out.push_back('&');
        }
        out += UrlEncode(name);
        out.push_back('=');
        out += UrlEncode(value);
    }
    return out;
}

}  // namespace engine
