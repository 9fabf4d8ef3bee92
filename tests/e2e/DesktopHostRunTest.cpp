#include <gtest/gtest.h>

#include <filesystem>

#include "support/HallHarness.h"

namespace {

namespace fs = std::filesystem;
using hall::testing::ChildProcess;
using hall::testing::TempDir;

// The development host as a developer starts it: its own embedded backend, the demo family's
// token, no window. Start-up runs to the hall, the program ends by itself, and the access token
// never reaches the log.
TEST(DesktopHostRun, StartsItsBackendReachesTheHallAndNeverLogsTheToken) {
    TempDir dir("desktop-run");
    ChildProcess hall(fs::path(HALL_BIN_DIR) / "hall", {"--host", "desktop", "--video", "none", "--content",
                                                        hall::testing::BuiltContent().string(), "--data-dir",
                                                        dir.path.string(), "--quit-after", "5"});
    auto code = hall.Wait(std::chrono::seconds(60));
    const std::string log = hall.Errors();
    ASSERT_TRUE(code) << log;
    EXPECT_EQ(*code, 0) << log;
    EXPECT_NE(log.find("reference backend at http://127.0.0.1:"), std::string::npos) << log;
    EXPECT_NE(log.find("host: the hall is shown"), std::string::npos) << log;
    const std::string tokenMessage = hall::testing::DemoTokenMessage();
    const std::string token = tokenMessage.substr(0, tokenMessage.find(','));
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(log.find(token), std::string::npos);
}

}  // namespace
