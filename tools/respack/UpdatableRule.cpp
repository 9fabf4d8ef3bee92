/*
 * Decides by path alone which content files can be downloaded, and holds the same rule in words
 * for the help text. The two are written separately, so a change to the folders or the file name
 * has to be made in both.
 */
#include "UpdatableRule.h"

#include <array>

namespace respack {
namespace {

constexpr std::string_view Root = "Assets/GameMain/";
// The trailing slash limits each entry to the folder itself: "Fonts/a.ttf" matches,
// "FontsExtra/a.ttf" does not.
constexpr std::array<std::string_view, 3> ShippedFolders = {"DataTables/", "Fonts/", "Configs/"};
constexpr std::string_view BuildInfoFile = "BuildInfo.txt";

}  // namespace

bool IsUpdatableResource(std::string_view name) {
    if (!name.starts_with(Root)) {
        return false;
    }
    const std::string_view below = name.substr(Root.size());
    for (std::string_view folder : ShippedFolders) {
        if (below.starts_with(folder)) {
            return false;
        }
    }
    // A slash is certain to be found, since Root contains one. Comparing the whole last part
    // excludes "UI/BuildInfo.txt" but keeps "UI/MyBuildInfo.txt".
    const size_t slash = name.rfind('/');
    return name.substr(slash + 1) != BuildInfoFile;
}

std::string_view UpdatableRuleText() {
    return "Updatable resources: every file below Assets/GameMain/ of the content folder (models,\n"
           "UI layouts, scenes, music, pictures ...), except what ships with the application only:\n"
           "  Assets/GameMain/DataTables/   the data tables\n"
           "  Assets/GameMain/Fonts/        the fonts\n"
           "  Assets/GameMain/Configs/      configuration, and any file named BuildInfo.txt\n"
           "Files outside Assets/GameMain/ are not resources.\n";
}

}  // namespace respack
