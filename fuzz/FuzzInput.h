#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Every target is one libFuzzer entry point; under GCC the same entry point is driven by
// ReplayMain over the seed corpus, so scripts/test runs each parser over real inputs too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Stops the run on a broken invariant; libFuzzer keeps the input that did it.
[[noreturn]] void Fail(const char* what);

inline void Check(bool holds, const char* what) {
    if (!holds) {
        Fail(what);
    }
}

}  // namespace fuzz
