#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "engine/render/ImageDecode.h"
#include "support/Deadline.h"
#include "support/HallFlows.h"
#include "support/HallHarness.h"

namespace {

namespace fs = std::filesystem;
using hall::testing::BackendProcess;
using hall::testing::HallProcess;
using hall::testing::TempDir;

// The picture once it is there: the file appears whole, a frame after the command.
std::optional<engine::Texture> WaitForPicture(const fs::path& file, double seconds) {
    const auto end = hall::testing::DeadlineIn(std::chrono::duration<double>(seconds));
    while (std::chrono::steady_clock::now() < end) {
        if (fs::exists(file)) {
            std::ifstream in(file, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
            return engine::DecodeImage(bytes).Image;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

// Pixels of the box that are not the camera's black clear colour, and how many colours it has.
struct Coverage {
    int lit = 0;
    size_t colours = 0;
};
Coverage Inspect(const engine::Texture& picture, int x0, int y0, int x1, int y1) {
    Coverage c;
    std::set<uint32_t> seen;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const auto p = picture.PixelAt(x, y);
            c.lit += p[0] + p[1] + p[2] > 3 * 12 ? 1 : 0;
            seen.insert(static_cast<uint32_t>(p[0] >> 3) << 10 | static_cast<uint32_t>(p[1] >> 3) << 5 |
                        (p[2] >> 3));
        }
    }
    c.colours = seen.size();
    return c;
}

TEST(HallPicture, TheHallAfterStartUpIsDrawnOffscreenWithItsAltar) {
    TempDir dir("hall-picture");
    BackendProcess backend(hall::testing::BuiltContent(), dir.path);
    ASSERT_TRUE(backend.Started());
    HallProcess hall(
        hall::testing::BuiltContent(), dir.path / "data",
        {"--video", "offscreen", "--size", "640x360", "--screenshots", (dir.path / "shots").string()});
    hall.SignIn(backend.Url(), hall::testing::DemoTokenMessage());
    ASSERT_TRUE(hall.WaitForProcedure("ProcedureMain", 60)) << hall.Process().Errors();
    // The start's advertisement would cover the altar.
    ASSERT_TRUE(hall::testing::CloseTheAdvertisement(hall));

    const fs::path file = dir.path / "hall.png";
    hall.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    hall.Send({{"cmd", "screenshot"}, {"file", file.string()}});
    auto picture = WaitForPicture(file, 20);
    ASSERT_TRUE(picture) << hall.Process().Errors();
    ASSERT_EQ(picture->Width(), 640);
    ASSERT_EQ(picture->Height(), 360);
    // The altar wall fills the upper middle: lit and shaded, not the clear colour.
    const Coverage altar = Inspect(*picture, 220, 60, 420, 160);
    EXPECT_GT(altar.lit, 200 * 100 * 9 / 10);
    EXPECT_GT(altar.colours, 8u);
    EXPECT_GT(Inspect(*picture, 0, 0, 640, 360).colours, 100u);

    // The run's own pictures: one when the main procedure began.
    auto own = WaitForPicture(dir.path / "shots" / "001-ProcedureMain.png", 10);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Width(), 640);

    // Without a video mode there is nothing to picture: the command says so.
    HallProcess blind(hall::testing::BuiltContent(), dir.path / "data-blind");
    blind.Send({{"cmd", "screenshot"}, {"file", (dir.path / "none.png").string()}});
    std::string refusal;
    for (int i = 0; i < 20 && refusal.empty(); ++i) {
        auto line = blind.Process().ReadLine(std::chrono::seconds(5));
        if (!line) {
            break;
        }
        auto json = nlohmann::json::parse(*line, nullptr, false);
        if (json.is_object() && json.contains("error")) {
            refusal = json["error"].get<std::string>();
        }
    }
    EXPECT_EQ(refusal, "screenshot needs a video mode");
    blind.Send({{"cmd", "quit"}});
    ASSERT_TRUE(blind.Process().Wait(std::chrono::seconds(20)));
    EXPECT_FALSE(fs::exists(dir.path / "none.png"));
}

}  // namespace
