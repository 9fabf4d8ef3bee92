#pragma once

#include <initializer_list>
#include <string>

namespace hall::test {

// The bytes of a binary row, written out one by one.
inline std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) {
        bytes.push_back(static_cast<char>(v));
    }
    return bytes;
}

}  // namespace hall::test
