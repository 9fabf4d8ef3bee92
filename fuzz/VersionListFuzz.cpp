// Version lists come from the network and from disk, resources from the network: a list must
// parse or be refused whole, name nothing outside the resource area, and inflate only to the
// length it announces.
#include <cstring>

#include "engine/resource/ResourceCodec.h"
#include "engine/resource/VersionList.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto text = fuzz::Text(data, size);
    if (auto list = engine::VersionList::Parse(text)) {
        for (const auto& resource : list->Resources) {
            fuzz::Check(engine::ResourcePathIn("/data/rw", resource.Name).has_value(),
                        "an accepted list names a path outside the area");
        }
        const auto again = engine::VersionList::Parse(list->ToJson());
        fuzz::Check(again.has_value() && again->ToJson() == list->ToJson(),
                    "a written list reads back otherwise");
    }
    // The first eight bytes announce the inflated length, the rest is the compressed body.
    if (size >= 8) {
        int64_t expected = 0;
        std::memcpy(&expected, data, sizeof expected);
        expected &= 0xFFFFF;  // keep the announced length small: the cap, not the allocator, is under test
        if (auto inflated = engine::DecompressResource(text.substr(8), expected)) {
            fuzz::Check(static_cast<int64_t>(inflated->size()) == expected, "inflated to another length");
        }
    }
    return 0;
}
