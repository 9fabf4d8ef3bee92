// The guided tour of scripts/run, with its checks: every step's check holds, every step leaves its
// picture, and the contact sheet of them all is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/ChildProcess.h"
#include "support/HallHarness.h"

namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's header; zero when the file is no PNG.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
    // The 24 bytes cover the signature and the start of the first chunk, up to the width at offset
    // 16 and the height at offset 20.
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // A missing file or one shorter than 24 bytes leaves the stream failed, so it also comes back
    // as {0, 0}.
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') {
        return {0, 0};
    }
    // PNG stores numbers with the high byte first: 00 00 05 00 gives 5 * 256 = 1280. The casts
    // come before the shifts so that a high top byte cannot reach an int's sign bit.
    auto word = [&](int at) {
        return static_cast<uint32_t>(header[at]) << 24 | static_cast<uint32_t>(header[at + 1]) << 16 |
               static_cast<uint32_t>(header[at + 2]) << 8 | header[at + 3];
    };
    return {word(16), word(20)};
}

TEST(GuidedTour, EveryStepHoldsAndTheContactSheetShowsThemAll) {
    hall::testing::TempDir dir("tour");
    hall::testing::ChildProcess tour(std::string(HALL_BIN_DIR) + "/hall-tour",
                                     {"--out", (dir.path / "tour").string()});
    // The result is not checked here; a tour that stops early is reported below with its exit code
    // and output.
    tour.ReadUntil("tour: contact sheet:", std::chrono::seconds(240));
    const auto code = tour.Wait(std::chrono::seconds(20));
    ASSERT_TRUE(code) << "the tour did not end";
    EXPECT_EQ(*code, 0) << tour.Transcript() << tour.Errors();
    const std::string transcript = tour.Transcript();
    EXPECT_NE(transcript.find("tour: contact sheet: " + (dir.path / "tour" / "contact-sheet.png").string()),
              std::string::npos)
        << transcript;

    size_t pictures = 0;
    for (const auto& entry : fs::directory_iterator(dir.path / "tour")) {
        if (entry.path().extension() == ".png" && entry.path().filename() != "contact-sheet.png") {
            EXPECT_EQ(PngSize(entry.path()), (std::pair<uint32_t, uint32_t>{1280, 720})) << entry.path();
            ++pictures;
        }
    }
    EXPECT_GE(pictures, 10u) << "one picture a step";
    const auto [width, height] = PngSize(dir.path / "tour" / "contact-sheet.png");
    EXPECT_GT(width, 4 * 480u) << "four pictures a row";
    // Adding 3 before dividing rounds up to whole rows: 10 pictures give 13 / 4 = 3 rows, so the
    // sheet must be taller than 810.
    EXPECT_GT(height, (pictures + 3) / 4 * 270) << "every row of pictures with its captions";
}

}  // namespace
