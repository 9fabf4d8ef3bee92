/*
 * Builds the argument list for ImageMagick's montage, runs it as a child process and turns its
 * outcome into an optional error text.
 */
#include "ContactSheet.h"

#include <chrono>

#include "support/ChildProcess.h"

namespace hall::tour {

std::optional<std::string> WriteContactSheet(const std::vector<SheetEntry>& entries,
                                             const std::filesystem::path& font,
                                             const std::filesystem::path& sheet) {
    const std::filesystem::path montage = "/usr/bin/montage";
    if (!std::filesystem::exists(montage)) {
        return "montage is missing (Debian package imagemagick)";
    }
    // "4x" fixes four columns and leaves the number of rows to montage; each picture gets a 480 x
    // 270 cell with margins of 12 and 10 pixels.
    std::vector<std::string> args = {"-font",     font.string(),   "-pointsize",  "22",
                                     "-fill",     "#f6d77e",       "-background", "#3b0d0d",
                                     "-geometry", "480x270+12+10", "-tile",       "4x"};
    for (const SheetEntry& entry : entries) {
        // "%" starts an ImageMagick escape in a label; the caption is shown as written.
        std::string caption;
        for (char c : entry.caption) {
            caption += c;
            // Doubling makes "50%" into "50%%", which montage prints as "50%".
            if (c == '%') {
                caption += '%';
            }
        }
        // The label has to come before its picture, since montage applies a setting to the images
        // that follow it.
        args.insert(args.end(), {"-label", caption, entry.picture.string()});
    }
    // An old sheet left in place would satisfy the existence check below even if montage wrote
    // nothing.
    std::filesystem::remove(sheet);
    args.push_back(sheet.string());
    testing::ChildProcess process(montage.string(), args);
    const auto code = process.Wait(std::chrono::seconds(60));
    if (!code || *code != 0 || !std::filesystem::exists(sheet)) {
        return "montage failed: " + process.Errors();
    }
    return std::nullopt;
}

}  // namespace hall::tour
