#include "core/VerticalName.h"

namespace hall {

namespace {

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::string VerticalName(const std::string& name) {
    std::string text;
    text.reserve(name.size() * 2);
    for (size_t i = 0; i < name.size(); ++i) {
        text += name[i];
        // Continuation bytes stay with their lead byte; the break goes after the last of them.
        if (i + 1 == name.size() || !IsContinuation(name[i + 1])) {
            text += '\n';
        }
    }
    return text;
}

}  // namespace hall
