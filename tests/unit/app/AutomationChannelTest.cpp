/*
 * Feeds raw JSON lines to the automation channel and checks both what it answers and what it
 * carries out. A test hands lines in with Feed, runs them with Process and reads the answers back
 * with Replies from the temporary file behind the writer. Pointer lines that get through are
 * counted by the callback given to AutomationUi.
 */
#include "app/AutomationChannel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutomationSettings.h"
#include "app/AutomationUi.h"
#include "app/JsonLineWriter.h"
#include "engine/base/Clock.h"
#include "engine/events/EventBus.h"
#include "engine/forms/UIFormManager.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneServices.h"
#include "engine/settings/Settings.h"
#include "engine/ui/EventSystem.h"

namespace hall::app {
namespace {

// The channel with the screen commands of a running hall, on an empty screen, writing its replies
// to a temporary file the test reads back.
struct Channel : ::testing::Test {
    // Members are declared in order of need: both scenes take the address of services, forms needs
    // ui, scenes needs hall, and automation needs input, forms and scenes.
    engine::SceneServices services;
    engine::EventSystem input;
    engine::EventBus events;
    engine::AssetDatabase assets;
    engine::Scene ui{"ui", &services};
    engine::Scene hall{"hall", &services};
    engine::UIFormManager forms{assets, ui.CreateRoot("UI")};
    engine::SceneLoader scenes{assets, events, hall};
    std::FILE* out = std::tmpfile();
    JsonLineWriter writer{out};
    AutomationChannel channel{writer};
    // The callback touches pointers, which is declared after it; that works because it runs only
    // once a test feeds lines, when the count is already 0.
    AutomationUi automation{input, [this](PointerPhase, int, glm::vec2) { ++pointers; }, forms, scenes};
    int pointers = 0;

    Channel() {
        services.Input = &input;
        input.SetScreenSize({1280, 720});
        input.AddScene(ui);
        automation.Register(channel);
    }
    ~Channel() override { std::fclose(out); }

    // Returns everything written since the test began, not just what is new, because it reads from
    // the start of the file each time.
    std::string Replies() {
        // The writer and this reader share one stream, and C requires a flush or a reposition
        // between writing and reading.
        std::fflush(out);
        std::rewind(out);
        std::string text;
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, out)) {
            text.append(buffer, n);
        }
        return text;
    }
};

TEST_F(Channel, FieldsOfTheWrongKindAreAnsweredAsMalformed) {
    // Besides strings, numbers and arrays in the wrong place, three lines hold numbers that cannot
    // be used: 6.6e74 fits no integer id, 1e300 is a valid double but beyond a float coordinate
    // (about 3.4e38), and 1.5 is no whole id.
    const char* lines[] = {
        R"({"cmd":"pointer","phase":"down","x":10,"y":20,"id":"first"})",
        R"({"cmd":"pointer","phase":"down","x":"ten","y":20,"id":0})",
        R"({"cmd":"query","what":"node","path":7})",
        R"({"cmd":"tap","path":["UIMain"]})",
        R"({"cmd":"pointer","phase":"up","x":10,"y":20,"id":6.6e74})",
        R"({"cmd":"pointer","phase":"up","x":1e300,"y":20,"id":0})",
        R"({"cmd":"pointer","phase":"up","x":10,"y":20,"id":1.5})",
    };
    for (const char* line : lines) {
        channel.Feed(line);
    }
    // The one valid line. Five of the malformed lines are pointer lines too, so a count of 1 also
    // shows that none of them reached the callback.
    channel.Feed(R"({"cmd":"pointer","phase":"up","x":10,"y":20,"id":0})");
    channel.Process(engine::FrameTime{});
    const std::string replies = Replies();
    size_t errors = 0;
    for (size_t at = replies.find("\"error\""); at != std::string::npos;
         at = replies.find("\"error\"", at + 1)) {
        ++errors;
    }
    // Seven malformed lines must give exactly seven errors: fewer means one was accepted or
    // ignored, more means one was answered twice or the valid line failed.
    EXPECT_EQ(errors, std::size(lines)) << replies;
    // The line after the malformed ones is still carried out.
    EXPECT_EQ(pointers, 1);
}

TEST_F(Channel, SettingsAnswerEveryKeyWithItsValueOfItsKind) {
    engine::Settings settings;
    // The query is built while the store is empty, so the first answer must be an empty object,
    // not null or an error.
    channel.AddQuery("settings", SettingsQuery(settings));
    channel.Feed(R"({"cmd":"query","what":"settings"})");
    channel.Process(engine::FrameTime{});
    // Asked again after a change: the answer is the store as it is now.
    settings.SetString("render.quality", "low");
    settings.SetBool("guide.FiveOpen", false);
    settings.SetInt("count", 3);
    // 0.5 is exact both as float and as double, so the comparison with the parsed reply holds;
    // 0.1f would widen to about 0.100000001 and differ from 0.1.
    settings.SetFloat("volume", 0.5f);
    channel.Feed(R"({"cmd":"query","what":"settings"})");
    channel.Process(engine::FrameTime{});

    std::vector<nlohmann::json> replies;
    std::istringstream lines(Replies());
    for (std::string line; std::getline(lines, line);) {
        // Each line has to be a complete JSON value by itself, since parse throws otherwise and
        // the test fails.
        replies.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0], nlohmann::json::parse(R"({"reply":"settings","values":{}})"));
    // A list made up of pairs that start with a string becomes a JSON object, and the order of its
    // keys plays no part in the comparison.
    const nlohmann::json expected = {
        {"count", 3}, {"guide.FiveOpen", false}, {"render.quality", "low"}, {"volume", 0.5}};
    EXPECT_EQ(replies[1]["reply"], "settings");
    EXPECT_EQ(replies[1]["values"], expected);
}

}  // namespace
}  // namespace hall::app
