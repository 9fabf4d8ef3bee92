/*
 * Tests a photo tile in isolation, built from its shipped prefab with a fake backend and a
 * receiver that writes down taps. Giving the tile its picture starts a thumbnail request and, for
 * an unexamined photo, a face detection; the tests answer these by hand and read which state
 * button shows. The receiver and both request lists are shared by the tiles of a test, so counts
 * and taps add up until cleared.
 */
#include <gtest/gtest.h>

#include "DetailsFixture.h"
#include "engine/resource/Asset.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "screens/tablets/UIPhotoShowItem.h"

namespace hall {
namespace {

// The four taps a tile hands over, as text.
class RecordingReceiver : public PhotoTileReceiver {
public:
    void OnBtnPhotoDel(const std::string& id) override { taps.push_back("del " + id); }
    void OnBtnPhotoShow(const std::string& url) override { taps.push_back("photo " + url); }
    void OnBtnVideoShow(const std::string& url, int w, int h) override {
        taps.push_back("video " + url + " " + std::to_string(w) + "x" + std::to_string(h));
    }
    void CreateDynamicImage(const std::string& id) override { taps.push_back("buy " + id); }
    // Kept in order of arrival, so one comparison covers which taps came through and in what
    // sequence.
    std::vector<std::string> taps;
};

// Pictures start with id 41 and 3000 by 2000 pixels; a video address exists for type 2 alone.
ImgInfo Picture(int type, bool detected, bool canDynamic, int status = 0) {
    ImgInfo info;
    info.imageId = "41";
    info.imageUrl = "http://pics/41?v=1";
    info.width = 3000;
    info.height = 2000;
    info.type = type;
    info.isFaceDetect = detected;
    info.isCanDynamicImage = canDynamic;
    info.status = status;
    info.videoUrl = type == 2 ? "http://pics/41?v=1&motion=3" : "";
    return info;
}

class UIPhotoShowItemTest : public testing::DetailsFixture {
protected:
    // A tile from the shipped template under a node of the scene, bound and given its picture.
    UIPhotoShowItem& Tile(const ImgInfo& info) {
        std::string error;
        auto asset = std::dynamic_pointer_cast<engine::PrefabAsset>(
            assets.LoadNow("Assets/GameMain/Perfabs/UI/Grid/UIPhotoShowItem.prefab", &error));
        EXPECT_TRUE(asset) << error;
        engine::Node* node = engine::Prefab::Instantiate(asset->Tree(), "tile", parent, &error, registry);
        EXPECT_TRUE(node) << error;
        auto* tile = node->GetComponent<UIPhotoShowItem>();
        // Bind has to come before Init, because Init already sends requests and needs the backend
        // for them.
        tile->Bind(receiver, detailsBackend);
        tile->Init(parent, info);
        return *tile;
    }

    // The scene root owns this node; the tiles hang under it, so its child count tells whether one
    // is left.
    engine::Node& parent = root.AddChild(std::make_unique<engine::Node>("photoPar"));
    RecordingReceiver receiver;
    DetailsBackend detailsBackend = backend.Backend();
};

TEST_F(UIPhotoShowItemTest, StateButtonsFollowTypeAndStatus) {
    struct Case {
        const char* what;
        ImgInfo info;
        // Index of the visible state button, or -1 for none; 0 is the buy button, as its press
        // reports further down.
        int shown;
    };
    const Case cases[] = {
        {"moving picture", Picture(2, true, false), 1},
        {"moving picture being made", Picture(2, true, false, 1), 2},
        {"photo fit for a moving picture", Picture(1, true, true), 0},
        {"photo without a face", Picture(1, true, false), -1},
        {"photo whose moving picture is being made", Picture(1, true, true, 1), 2},
        {"photo not examined yet", Picture(1, false, false), -1},
    };
    for (const Case& c : cases) {
        UIPhotoShowItem& tile = Tile(c.info);
        EXPECT_EQ(tile.ShownState(), c.shown) << c.what;
        // Detection is asked for photos alone and only while unexamined; a moving picture sends
        // none.
        EXPECT_EQ(backend.Count("face/detect"), c.info.type == 1 && !c.info.isFaceDetect ? 1u : 0u) << c.what;
        // Tile and requests are cleared so that the next case counts from zero.
        tile.Desthis();
        backend.sent.clear();
        Frames(1);
    }
}

TEST_F(UIPhotoShowItemTest, AnUnexaminedPhotoIsExaminedOnceAndShowsTheBuyButtonWhenFit) {
    UIPhotoShowItem& tile = Tile(Picture(1, false, false));
    ASSERT_EQ(backend.Count("face/detect?imageId=41"), 1u);
    // The id travels in the query, so the POST carries no body.
    EXPECT_EQ(backend.sent[0].request.method, HttpMethod::Post);
    EXPECT_FALSE(backend.sent[0].request.body);
    ASSERT_TRUE(backend.Answer("face/detect", testing::FakeDetailsBackend::Ok(Picture(1, true, true))));
    EXPECT_EQ(tile.ShownState(), 0);
    EXPECT_TRUE(tile.imagesItem.isCanDynamicImage);
    tile.btnState[0]->Press();
    EXPECT_EQ(receiver.taps, std::vector<std::string>{"buy 41"});

    // An answer that still calls it unexamined does not start a second request.
    UIPhotoShowItem& other = Tile(Picture(1, false, false));
    ASSERT_TRUE(backend.Answer("face/detect", testing::FakeDetailsBackend::Ok(Picture(1, false, false))));
    // Two in total are one for each tile: the second answer caused no third.
    EXPECT_EQ(backend.Count("face/detect"), 2u);
    EXPECT_EQ(other.ShownState(), -1);
}

TEST_F(UIPhotoShowItemTest, AFailedFaceDetectionToastsAndShowsNoButton) {
    // The picture already claims to be fit, which shows that a failed detection is not covered by
    // the old flag.
    UIPhotoShowItem& tile = Tile(Picture(1, false, true));
    ASSERT_TRUE(backend.Answer("face/detect", "Couldn't connect to server", false));
    EXPECT_TRUE(Toasted("Couldn't connect to server"));
    EXPECT_EQ(tile.ShownState(), -1);

    // Here the transport works and the backend says no; its own message is what gets toasted.
    UIPhotoShowItem& refused = Tile(Picture(1, false, true));
    ASSERT_TRUE(backend.Answer("face/detect", testing::FakeDetailsBackend::Refused("图片不存在")));
    EXPECT_TRUE(Toasted("图片不存在"));
    EXPECT_EQ(refused.ShownState(), -1);
}

TEST_F(UIPhotoShowItemTest, AnAnswerForADestroyedTileIsIgnored) {
    UIPhotoShowItem& tile = Tile(Picture(1, false, true));
    tile.Desthis();
    Frames(1);
    // The request outlives the tile, so its answer still finds a callback, which must not touch
    // the destroyed tile.
    EXPECT_TRUE(backend.Answer("face/detect", testing::FakeDetailsBackend::Ok(Picture(1, true, true))));
    backend.AnswerPics(300, 200);
    EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(UIPhotoShowItemTest, TheThumbnailIsReducedAndCoversTheTile) {
    ImgInfo tall = Picture(1, true, false);
    tall.width = 1000;
    tall.height = 4000;
    Tile(Picture(1, true, false));
    UIPhotoShowItem& second = Tile(tall);
    ASSERT_EQ(backend.pics.size(), 2u);
    // The shorter side is brought to 200: 3000 by 2000 becomes 300 by 200, and 1000 by 4000
    // becomes 200 by 800.
    EXPECT_EQ(backend.pics[0].url, "http://pics/41?v=1&x-oss-process=image/resize,m_lfit,h_200,w_300");
    EXPECT_EQ(backend.pics[1].url, "http://pics/41?v=1&x-oss-process=image/resize,m_lfit,h_800,w_200");
    backend.AnswerPics(200, 800);
    ASSERT_TRUE(second.oldtex2D);
    EXPECT_EQ(second.imgIcon->Texture(), second.oldtex2D);
    // 200 by 800 is scaled by 1.13, so the width becomes 226 and the height 904, with the
    // proportions kept.
    EXPECT_EQ(second.imgIcon->GetNode().Rect()->SizeDelta(), glm::vec2(226, 904));

    // Without a size the picture is fetched as it is and fitted by what arrives.
    ImgInfo unsized = Picture(1, true, false);
    unsized.width = 0;
    UIPhotoShowItem& third = Tile(unsized);
    ASSERT_EQ(backend.pics.size(), 1u);
    EXPECT_EQ(backend.pics[0].url, "http://pics/41?v=1");
    backend.AnswerPics(510, 255);
    EXPECT_EQ(third.imgIcon->GetNode().Rect()->SizeDelta(), glm::vec2(510, 255));
}

TEST_F(UIPhotoShowItemTest, TapsGoByTypeAndNotWhileBeingMade) {
    Tile(Picture(1, true, false)).btnPhoto->Press();
    Tile(Picture(2, true, false)).btnPhoto->Press();
    // With status 1 the moving picture is still being made, so this press leaves no entry: four
    // presses, three taps.
    Tile(Picture(2, true, false, 1)).btnPhoto->Press();
    UIPhotoShowItem& deletable = Tile(Picture(1, true, false));
    EXPECT_FALSE(deletable.btnDel->GetNode().ActiveSelf()) << "delete buttons start hidden";
    deletable.ShowBtn(true);
    deletable.btnDel->Press();
    EXPECT_EQ(receiver.taps,
              (std::vector<std::string>{"photo http://pics/41?v=1",
                                        "video http://pics/41?v=1&motion=3 3000x2000", "del 41"}));
}

}  // namespace
}  // namespace hall
