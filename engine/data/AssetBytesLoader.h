#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// The bytes of one asset, or why there are none.
struct AssetBytes {
    bool ok = false;
    std::string bytes;
    std::string error;
};

// Reads the asset under a content-relative key ("Assets/GameMain/DataTables/Item.bytes") and hands
// the outcome to done, at once or on a later frame, always on the main thread. This is all the data
// store needs of an asset source, so a folder and the asset database serve alike.
using AssetBytesLoader =
    std::function<void(const std::string& assetKey, std::function<void(AssetBytes)> done)>;

// Loads keys from files below contentRoot. Keys that are absolute or climb out of the root
// ("../", "/etc/...") are refused: a key comes from content and must not reach other files.
AssetBytesLoader MakeFolderAssetLoader(std::filesystem::path contentRoot);

}  // namespace engine
