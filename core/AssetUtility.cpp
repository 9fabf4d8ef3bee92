/*
 * Turns a bare asset name into a full resource key by putting a fixed folder before it and an
 * extension after it. The functions share one joining helper and differ in those two strings.
 * Nothing checks the name or looks the asset up, so a wrong name shows only when the key is used.
 */
#include "core/AssetUtility.h"

namespace hall {
namespace {

// Adds no separators: the prefix must end in a slash and the suffix must bring its own dot.
std::string Key(std::string_view prefix, std::string_view name, std::string_view suffix) {
    std::string key(prefix);
    key.append(name).append(suffix);
    return key;
}

}  // namespace

std::string AssetUtility::GetUIFormAsset(std::string_view n) {
    return Key("Assets/GameMain/Perfabs/UI/", n, TemplateExtension);
}
std::string AssetUtility::GetUIGridFormAsset(std::string_view n) {
    return Key("Assets/GameMain/Perfabs/UI/Grid/", n, TemplateExtension);
}
std::string AssetUtility::GetEntityAsset(std::string_view n) {
    return Key("Assets/GameMain/Perfabs/Model/", n, TemplateExtension);
}
std::string AssetUtility::GetCMDAsset(std::string_view n) {
    return Key("Assets/GameMain/Perfabs/Model/changmingdeng/", n, TemplateExtension);
}
// A shorthand for a subfolder: "a" gives the same key here as "xingli/a" gives in GetEntityAsset.
std::string AssetUtility::GetXLAsset(std::string_view n) {
    return Key("Assets/GameMain/Perfabs/Model/xingli/", n, TemplateExtension);
}
std::string AssetUtility::GetGPAsset(std::string_view n) {
    return Key("Assets/GameMain/Perfabs/Model/gongping/", n, TemplateExtension);
}
std::string AssetUtility::GetHGAsset(std::string_view n) {
    return Key("Assets/GameMain/Perfabs/Model/huogong/", n, TemplateExtension);
}
std::string AssetUtility::GetAssets(std::string_view n) {
    return Key("Assets/GameMain/DataTables/", n, SerializedExtension);
}
std::string AssetUtility::GetDataTableAsset(std::string_view n, bool fromBytes) {
    // The flag changes only the extension: "Item" ends in Item.bytes when true and in Item.txt
    // when false.
    return Key("Assets/GameMain/DataTables/", n, fromBytes ? ".bytes" : ".txt");
}
std::string AssetUtility::GetFontAsset(std::string_view n) {
    return Key("Assets/GameMain/Fonts/", n, ".ttf");
}
std::string AssetUtility::GetSceneAsset(std::string_view n) {
    return Key("Assets/GameMain/Scenes/", n, SceneExtension);
}
std::string AssetUtility::GetMusicAsset(std::string_view n) {
    return Key("Assets/GameMain/Music/", n, ".mp3");
}

}  // namespace hall
