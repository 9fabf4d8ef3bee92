#pragma once

#include <string>
#include <string_view>

namespace hall {

// Builds the resource manager's asset keys. The folder words ("Perfabs" included) are part of the
// keys that content is stored under.
struct AssetUtility {
    static constexpr std::string_view TemplateExtension = ".prefab";
    static constexpr std::string_view SceneExtension = ".scene";
    static constexpr std::string_view SerializedExtension = ".asset";

    static std::string GetUIFormAsset(std::string_view assetName);
    static std::string GetUIGridFormAsset(std::string_view assetName);
    static std::string GetEntityAsset(std::string_view assetName);
    static std::string GetCMDAsset(std::string_view assetName);
    static std::string GetXLAsset(std::string_view assetName);
    static std::string GetGPAsset(std::string_view assetName);
    static std::string GetHGAsset(std::string_view assetName);
    static std::string GetAssets(std::string_view assetName);
    static std::string GetDataTableAsset(std::string_view assetName, bool fromBytes);
    static std::string GetFontAsset(std::string_view assetName);
    static std::string GetSceneAsset(std::string_view assetName);
    static std::string GetMusicAsset(std::string_view assetName);
};

}  // namespace hall
