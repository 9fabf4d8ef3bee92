// A moving picture ordered from the reference backend, played by the video player: the server's
// clip and the client's decoder must agree on size, length and frames.
#include <gtest/gtest.h>

#include "Pump.h"
#include "backend/records/Records.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneServices.h"
#include "engine/ui/Graphic.h"
#include "engine/video/VideoPlayer.h"
#include "server/HallServer.h"
#include "server/clips/MovingPictureRender.h"
#include "server/demo/DemoFamily.h"
#include "server/pictures/PictureArt.h"
#include "support/HallHarness.h"

namespace {

using hall::BaseTArgs;

// Runs a whole HallServer inside the test process on a temporary database. The API calls and the
// scene's video player share one HttpClient, so polling it moves both forward.
class MovingPicturePlayback : public ::testing::Test {
protected:
    void SetUp() override {
        hall::server::ServerOptions options;
        options.dbPath = (dir.path / "hall.db").string();
        options.contentDir = std::filesystem::path(HALL_SOURCE_DIR) / "content";
        options.seedDemo = true;
        // The test reads the images straight after ordering the clip, without waiting, so the clip
        // must be ready without delay.
        options.limits.dynamicPictureDelayMs = 0;
        options.renderMovingPicture = hall::server::RenderMovingPicture;
        options.devEndpoints = true;  // the photo goes up through the development upload
        server = std::make_unique<hall::server::HallServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        services.Http = &http;
    }

    // One call to the backend as the main user, answered through the envelope.
    template <class T>
    T Call(engine::HttpMethod method, const std::string& path, std::string body = "",
           const char* type = "application/json") {
        engine::HttpRequest request;
        request.Method = method;
        request.Url = server->BaseUrl() + path;
        request.Headers = {{"X-Access-Token", hall::server::kDemoUsers[0].token}, {"Content-Type", type}};
        request.Body = std::move(body);
        std::optional<engine::HttpResponse> answer;
        http.Send(std::move(request), [&](engine::HttpResponse r) { answer = std::move(r); });
        // The transfer advances only while the client is polled, and the callback fills the answer
        // during one of these steps.
        EXPECT_TRUE(test::PumpUntil([&] { return answer.has_value(); }, [&] { http.Poll(); }));
        if (!answer) {
            // A missing or undecodable answer records a failure and yields a default value, so the
            // caller's own assertions decide whether to go on.
            return {};
        }
        auto envelope = hall::DealJson<BaseTArgs<T>>(std::string(answer->Body.begin(), answer->Body.end()));
        EXPECT_TRUE(envelope && envelope->success) << path;
        return envelope ? envelope->result : T{};
    }
    // Returns an empty list when no tablet came back, so the size checks in the test report it
    // before anything is indexed.
    std::vector<hall::ImgInfo> Images() {
        auto details = Call<hall::TabletDetatilsResult>(engine::HttpMethod::Post,
                                                        "/game/memorial/tablet/details?memorialTabletId=8");
        return details.tablets.empty() ? std::vector<hall::ImgInfo>{} : details.tablets[0].images;
    }

    // Declared before the server, so the server is destroyed first and no longer uses the database
    // when the directory object goes.
    hall::testing::TempDir dir{"moving-picture"};
    std::unique_ptr<hall::server::HallServer> server;
    engine::HttpClient http;
    engine::SceneServices services;
};

TEST_F(MovingPicturePlayback, TheOrderedClipPlaysEveryFrameAtTheFittedSize) {
    const auto portrait = hall::server::DrawPortrait(480, 640, 11, false);
    const std::string url = Call<std::string>(engine::HttpMethod::Post, "/dev/upload",
                                              hall::server::EncodePng(portrait), "image/png");
    ASSERT_FALSE(url.empty());
    hall::TableCreate edit;
    edit.tabletItemId = "8";
    // Only the url is known at this point; the image id used below is the one the server gives
    // back through Images().
    edit.imageList.push_back({"", url});
    // The endpoint takes a list of edits, hence the brackets around the single one.
    Call<std::string>(engine::HttpMethod::Post, "/game/memorial/tablet/edit", "[" + hall::ToJson(edit) + "]");
    auto images = Images();
    ASSERT_EQ(images.size(), 1u);
    const auto detected = Call<hall::ImgInfo>(
        engine::HttpMethod::Post, "/game/dynamic/picture/face/detect?imageId=" + images[0].imageId);
    ASSERT_TRUE(detected.isCanDynamicImage);
    Call<std::string>(engine::HttpMethod::Post,
                      "/game/dynamic/picture/generate?imageId=" + images[0].imageId);
    // The clip is added behind the still picture, which stays at index 0. It has type 2 and keeps
    // the portrait's 480 x 640.
    images = Images();
    ASSERT_EQ(images.size(), 2u);
    const hall::ImgInfo moving = images[1];
    ASSERT_EQ(moving.type, 2);
    EXPECT_EQ(moving.width, 480);
    EXPECT_EQ(moving.height, 640);

    // The large view's rule: inside 1536 x 864 by the picture's aspect, whole pixels.
    const double scale = std::min(864.0 / moving.height, 1536.0 / moving.width);
    const int width = static_cast<int>(moving.width * scale);
    const int height = static_cast<int>(moving.height * scale);
    engine::Scene scene("video", &services);
    auto& node = scene.CreateRoot("imgBigShow");
    auto& raw = node.AddComponent<engine::RawImage>();
    auto& player = node.AddComponent<engine::VideoPlayer>();
    // Set before Open, so the size is known before the clip starts loading; the texture must end
    // up with exactly these sides.
    player.SetTargetSize(width, height);
    player.Open(moving.videoUrl);
    engine::FrameTime time;
    // One step is 0.02 s. The clip's 100 frames over 4 s lie 0.04 s apart, so no step has to jump
    // over a frame.
    time.deltaTime = time.unscaledDeltaTime = 0.02f;
    ASSERT_TRUE(test::PumpUntil([&] { return player.State() != engine::VideoState::Loading; },
                                [&] {
                                    // Needed while loading, since the clip arrives through this
                                    // client. The second wait leaves it out: once playing, the
                                    // clip must need no more network.
                                    http.Poll();
                                    scene.Update(time);
                                }));
    ASSERT_EQ(player.State(), engine::VideoState::Playing) << player.LastError();
    EXPECT_NEAR(player.DurationSeconds(), 4.0, 0.05);
    // This wait ends on any state but Playing, so the check after it tells a clip that ran to its
    // end from one that broke off.
    ASSERT_TRUE(test::PumpUntil([&] { return player.State() != engine::VideoState::Playing; },
                                [&] { scene.Update(time); }, std::chrono::seconds(30)));
    EXPECT_EQ(player.State(), engine::VideoState::Ended) << player.LastError();
    EXPECT_EQ(player.FramesPresented(), 100);
    EXPECT_NEAR(player.PositionSeconds(), 4.0, 1e-3);
    ASSERT_NE(raw.Texture(), nullptr);
    EXPECT_EQ(raw.Texture()->Width(), width);
    EXPECT_EQ(raw.Texture()->Height(), height);
}

}  // namespace
