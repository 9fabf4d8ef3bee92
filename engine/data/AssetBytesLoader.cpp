/*
 * Builds a loader that serves asset keys as files under one folder. A key is vetted, then looked
 * up, then read, and the first step that fails sets the error. The outcome goes to done once,
 * before the loader itself returns.
 */
#include "engine/data/AssetBytesLoader.h"

#include "engine/base/AtomicFile.h"

namespace engine {
namespace {

bool IsContentRelative(const std::filesystem::path& key) {
    // With an absolute key, root / key would discard root. Comparing whole components refuses
    // "a/../b" but lets "a..b" through.
    if (key.empty() || key.has_root_path()) {
        return false;
    }
    for (const auto& part : key) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

AssetBytesLoader MakeFolderAssetLoader(std::filesystem::path contentRoot) {
    return
        [root = std::move(contentRoot)](const std::string& assetKey, std::function<void(AssetBytes)> done) {
            AssetBytes result;
            const std::filesystem::path key(assetKey);
            if (!IsContentRelative(key)) {
                result.error = "asset key '" + assetKey + "' is not a content-relative path";
            } else if (std::error_code ec; !std::filesystem::is_regular_file(root / key, ec)) {
                result.error = "no asset '" + assetKey + "' in " + root.string();
            } else if (auto bytes = ReadWholeFile(root / key)) {
                result.ok = true;
                result.bytes = std::move(*bytes);
            } else {
                result.error = "cannot read asset '" + assetKey + "' from " + root.string();
            }
            done(std::move(result));
        };
}

}  // namespace engine
