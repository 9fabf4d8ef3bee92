/*
 * Talks to the app directly in lines of JSON over its standard input and output, and checks how it
 * takes its identity and how it treats bad input. The app speaks first, asking for the token and
 * then reporting that it is ready. Each test removes its data folder at the end, once the process
 * has exited.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"

namespace {

using hall::testing::ChildProcess;

std::vector<std::string> HallArgs(const std::filesystem::path& dataDir) {
    return {"--host", "stdio", "--video", "none", "--data-dir", dataDir.string()};
}

// The process id keeps test programs running side by side apart. Leftovers under the same name are
// removed, and the folder itself is not created here.
std::filesystem::path TempDir(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("hall-e2e-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(StartupIdentity, TokenMessageSetsTheIdentityAndTheTokenNeverShows) {
    const std::string token = "e2e-secret-token-5f3a";
    auto dataDir = TempDir("identity");
    ChildProcess hall(std::string(HALL_BIN_DIR) + "/hall", HallArgs(dataDir));

    // Read as a single line, since the request for the token has to be the very first output.
    auto first = hall.ReadLine();
    ASSERT_TRUE(first) << hall.Errors();
    EXPECT_EQ(nlohmann::json::parse(*first), nlohmann::json::parse(R"({"host":"GetToken","args":[]})"));
    ASSERT_TRUE(hall.ReadUntil("\"ready\"")) << hall.Errors();

    // canIn is read before the token is sent, so its later change to true can be put down to the
    // message.
    hall.WriteLine(R"({"cmd":"query","what":"state"})");
    auto before = hall.ReadUntil("\"reply\":\"state\"");
    ASSERT_TRUE(before);
    EXPECT_FALSE(nlohmann::json::parse(*before)["canIn"].get<bool>());

    // The argument holds five values separated by commas. The word null arrives as plain text, not
    // as an absent value, and TRUE in capitals sets the share flag.
    hall.WriteLine(R"({"msg":"USetToken","arg":")" + token + R"(,group-7,st-3,null,TRUE"})");
    hall.WriteLine(R"({"cmd":"wait","frames":2})");
    hall.WriteLine(R"({"cmd":"query","what":"state"})");
    auto after = hall.ReadUntil("\"reply\":\"state\"");
    ASSERT_TRUE(after) << hall.Errors();
    auto state = nlohmann::json::parse(*after);
    EXPECT_TRUE(state["canIn"].get<bool>());
    EXPECT_EQ(state["GroupID"], "group-7");
    EXPECT_EQ(state["StID"], "st-3");
    EXPECT_EQ(state["ShareGroupTabletID"], "null");
    EXPECT_TRUE(state["ShareFlag"].get<bool>());
    EXPECT_TRUE(state["shareEnter"].get<bool>());

    hall.WriteLine(R"({"cmd":"query","what":"procedure"})");
    auto procedure = hall.ReadUntil("\"reply\":\"procedure\"");
    ASSERT_TRUE(procedure);
    EXPECT_FALSE(nlohmann::json::parse(*procedure)["name"].get<std::string>().empty());

    hall.WriteLine(R"({"cmd":"quit"})");
    ASSERT_TRUE(hall.ReadUntil("\"exit\"")) << hall.Errors();
    EXPECT_EQ(hall.Wait(), 0);
    // Searched after the exit, so output written while shutting down is covered as well.
    EXPECT_EQ(hall.Transcript().find(token), std::string::npos) << hall.Transcript();
    EXPECT_EQ(hall.Errors().find(token), std::string::npos) << hall.Errors();
    std::filesystem::remove_all(dataDir);
}

TEST(StartupIdentity, MalformedLinesGetOneErrorEachAndTheAppKeepsRunning) {
    auto dataDir = TempDir("malformed");
    ChildProcess hall(std::string(HALL_BIN_DIR) + "/hall", HallArgs(dataDir));
    ASSERT_TRUE(hall.ReadUntil("\"ready\"")) << hall.Errors();
    // The cases go from text that is no JSON, through JSON that is no object, to an unknown
    // command, values of the wrong type, an unknown query and an unaccepted key.
    const char* bad[] = {"not json",
                         "[1,2]",
                         R"({"cmd":"fly"})",
                         R"({"cmd":"wait","frames":"x"})",
                         R"({"msg":5})",
                         R"({"cmd":"query","what":"weather"})",
                         R"({"cmd":"key","key":"f1"})"};
    // Writing one line and reading one in turn means the error must be the next output; an
    // ordinary line in its place fails the check.
    for (const char* line : bad) {
        hall.WriteLine(line);
        auto reply = hall.ReadLine();
        ASSERT_TRUE(reply) << line;
        auto json = nlohmann::json::parse(*reply);
        EXPECT_TRUE(json.contains("error")) << line << " -> " << *reply;
    }
    // A valid query after all the bad lines shows that the app still answers.
    hall.WriteLine(R"({"cmd":"query","what":"procedure"})");
    EXPECT_TRUE(hall.ReadUntil("\"reply\":\"procedure\""));
    // The driver going away ends the app cleanly too.
    hall.CloseInput();
    // No quit command was sent, so the closed input alone has to bring about the exit message and
    // the zero exit code.
    ASSERT_TRUE(hall.ReadUntil("\"exit\"")) << hall.Errors();
    EXPECT_EQ(hall.Wait(), 0);
    std::filesystem::remove_all(dataDir);
}

}  // namespace
