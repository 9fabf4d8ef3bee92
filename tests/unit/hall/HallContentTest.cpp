/*
 * Loads the hall's real content from the source tree and checks it against what the code expects
 * of it. Prefabs are fetched by asset key, built with the registered components, and then searched
 * for nodes and components by name or type. The first tests look at item models, the scene's parts
 * and the placement grid; the later ones set up a camera view and check what it shows and which
 * lights it gets. An edit to content alone can therefore make these tests fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/AssetUtility.h"
#include "core/DRItem.h"
#include "engine/base/FrameLoop.h"
#include "engine/data/DataTable.h"
#include "engine/render/Frustum.h"
#include "engine/render/LightChoice.h"
#include "engine/render/SceneDrawCollector.h"
#include "engine/resource/Asset.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneComponents.h"
#include "engine/scene/SceneServices.h"
#include "engine/ui/EngineComponents.h"
#include "hall/CameraRotate.h"
#include "hall/HallComponents.h"
#include "hall/HallTable.h"
#include "hall/House.h"
#include "hall/HouseGridTra.h"
#include "hall/TabletRows.h"

namespace hall {
namespace {

// The shipped hall: every model the item table names builds, the scene has its parts, and the
// placement grid agrees with the anchors laid out in the scene.
class HallContentTest : public ::testing::Test {
protected:
    // The three sets of components are registered before any prefab is built, since Build resolves
    // components through this registry.
    HallContentTest() {
        engine::RegisterEngineComponents(registry);
        engine::RegisterSceneComponents(registry);
        RegisterHallComponents(registry);
        assets.AddRoot(std::filesystem::path(HALL_SOURCE_DIR) / "content");
    }
    // Returns an empty result when the asset is missing or is no prefab, with the failure already
    // recorded. Callers test the result before using its root.
    engine::PrefabBuild Build(const std::string& key) {
        std::string error;
        auto asset = std::dynamic_pointer_cast<engine::PrefabAsset>(assets.LoadNow(key, &error));
        EXPECT_TRUE(asset) << key << ": " << error;
        if (!asset) {
            return {};
        }
        auto built = engine::Prefab::Build(asset->Tree(), key, registry);
        EXPECT_TRUE(built) << built.error;
        return built;
    }
    engine::ComponentRegistry registry;
    // Declared after the registry whose address it takes, so it is constructed later and destroyed
    // earlier.
    engine::AssetDatabase assets{&registry};
};

TEST_F(HallContentTest, EveryItemHasAModelThatBuilds) {
    std::ifstream in(std::filesystem::path(HALL_SOURCE_DIR) / "content/Assets/GameMain/DataTables/Item.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::DataTable<DRItem> table("Item");
    ASSERT_FALSE(table.ParseText(text).has_value());
    ASSERT_GT(table.Count(), 30u);
    for (const DRItem& row : table.GetAllDataRows()) {
        std::string key;
        // The item type picks the asset folder: 1, 5 and the range 2 to 4 have their own, and any
        // other value falls through to the last. A new type therefore needs its models there or a
        // branch here.
        if (row.Type == 1) {
            key = AssetUtility::GetCMDAsset(row.AssetName);
        } else if (row.Type == 5) {
            key = AssetUtility::GetHGAsset(row.AssetName);
        } else if (row.Type >= 2 && row.Type <= 4) {
            key = AssetUtility::GetGPAsset(row.AssetName);
        } else {
            key = AssetUtility::GetXLAsset(row.AssetName);
        }
        SCOPED_TRACE(key);
        auto built = Build(key);
        ASSERT_TRUE(built);
        EXPECT_GT(built.root->GetComponentsInChildren<engine::Component>(true).size(), 2u);
    }
    auto tablet = Build(AssetUtility::GetEntityAsset("PWX"));
    ASSERT_TRUE(tablet);
    for (const char* name : {"txtName", "xiangkuang", "txShow"}) {
        EXPECT_NE(XFinder::FindNode(*tablet.root, name), nullptr) << name;
    }
    // This node starts inactive and is switched on where it is wanted, as the worship row test
    // does.
    EXPECT_FALSE(XFinder::FindNode(*tablet.root, "xiangkuang")->ActiveSelf());
}

TEST_F(HallContentTest, TheSceneHasItsCameraViewsAndTheGridMatchesItsAnchors) {
    auto hallScene = Build(AssetUtility::GetSceneAsset("LightMain"));
    ASSERT_TRUE(hallScene);
    engine::Node& root = *hallScene.root;
    auto* camera = root.GetComponentInChildren<CameraRotate>(true);
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->camInfos.size(), 5u);
    const CamInfo& offering = camera->camInfos[3];
    EXPECT_TRUE(offering.isOrthographic);
    // The offering view looks at the table around z 42 from y 8, z 36.
    const float reach = (offering.Pos.y - 2) / std::tan(glm::radians(offering.Tra.x));
    // The view meets the height y 2 at a distance of (y - 2) / tan(pitch). From y 8 at 45 degrees
    // that is 6, and 36 + 6 = 42.
    EXPECT_NEAR(offering.Pos.z + reach, 42, 0.5f);
    EXPECT_NE(root.GetComponentInChildren<House>(true), nullptr);
    engine::Node* fire = XFinder::FindNode(root, "Fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_FALSE(fire->ActiveSelf());

    std::string error;
    auto data = std::dynamic_pointer_cast<engine::DataAsset>(
        assets.LoadNow(AssetUtility::GetAssets("HouseGridTra"), &error));
    ASSERT_TRUE(data) << error;
    auto grid = HouseGridTra::FromJson(data->Data(), &error);
    ASSERT_TRUE(grid) << error;
    HouseGridTra fromScene;
    // BasePar has to be set before GetPos, which fills the position lists from the anchors under
    // it.
    fromScene.BasePar = XFinder::FindNode(root, "GridAnchors");
    ASSERT_NE(fromScene.BasePar, nullptr);
    fromScene.GetPos();
    // These comparisons are exact, so moving an anchor in the scene without updating the data
    // asset, or the reverse, fails here.
    EXPECT_EQ(fromScene.TPos, grid->TPos);
    EXPECT_EQ(fromScene.QZY, grid->QZY);
    EXPECT_EQ(fromScene.HPos, grid->HPos);
    EXPECT_EQ(fromScene.FPos, grid->FPos);
    EXPECT_EQ(fromScene.LaZhu.size(), 2u);
    EXPECT_EQ(fromScene.ChangMingDeng.size(), 2u);
    EXPECT_FALSE(grid->HuaQuan.empty());
    EXPECT_FALSE(grid->HuaLan.empty());
    // No two table places closer than a dish.
    std::vector<glm::vec3> table = grid->TPos;
    // Both lists are joined so that the distance check also covers pairs with one place from each.
    table.insert(table.end(), grid->QZY.begin(), grid->QZY.end());
    for (size_t i = 0; i < table.size(); ++i) {
        for (size_t j = i + 1; j < table.size(); ++j) {
            EXPECT_GT(glm::distance(table[i], table[j]), 0.75f) << i << " " << j;
        }
    }
}

// In the offering view the worship row stands at the top of the screen: its tablets, photo frames
// included, must show whole, or their names cannot be read.
TEST_F(HallContentTest, TheOfferingViewShowsTheWorshipRowWhole) {
    auto hallScene = Build(AssetUtility::GetSceneAsset("LightMain"));
    ASSERT_TRUE(hallScene);
    auto* rotate = hallScene.root->GetComponentInChildren<CameraRotate>(true);
    ASSERT_NE(rotate, nullptr);
    auto* camera = rotate->GetNode().GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    // No frame runs in this test, so the camera is handed over directly before DealCamInfo applies
    // the view to it.
    rotate->cCam = camera;
    rotate->DealCamInfo(rotate->camInfos[3]);

    auto tablet = Build(AssetUtility::GetEntityAsset("PWX"));
    ASSERT_TRUE(tablet);
    engine::Node& shown = hallScene.root->AddChild(std::move(tablet.root));
    shown.SetLocalPosition(kWorshipRow.At(0));
    shown.SetLocalScale(glm::vec3(HallTable::kWorshipScale));
    // The photo frame is inactive in the prefab; switching it on tests the tablet with its photo.
    XFinder::FindNode(shown, "xiangkuang")->SetActive(true);
    const glm::vec2 screen(1280, 720);
    int parts = 0;
    for (auto* mesh : shown.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // The points are the middles of the mesh's lower and upper edges in its own space, half a
        // unit either way, so the node's scale and the worship scale both count. Screen y grows
        // downwards, and width is not checked.
        for (float y : {-0.5f, 0.5f}) {
            const glm::vec3 p = camera->WorldToScreenPoint(mesh->GetNode().TransformPoint({0, y, 0}), screen);
            EXPECT_GE(p.y, 0) << mesh->GetNode().Name() << " is above the top of the screen";
            EXPECT_LE(p.y, screen.y) << mesh->GetNode().Name() << " is below the bottom of the screen";
        }
        ++parts;
    }
    // Makes sure the loop really had meshes to check.
    EXPECT_GT(parts, 5);
}

// A frame is lit by eight lights and the furnished hall has more: from the centre, fire and
// offering views the burning fire, both candles and both lamps where the view reaches them are
// among them, and the choice holds while the flames flicker.
TEST_F(HallContentTest, TheViewsAreLitByTheFireAndTheFlamesNearThem) {
    auto hallScene = Build(AssetUtility::GetSceneAsset("LightMain"));
    ASSERT_TRUE(hallScene);
    engine::Node& root = *hallScene.root;
    // The hall controller needs the app; the lights do not.
    root.GetComponentInChildren<House>(true)->GetNode().DestroyComponent(
        *root.GetComponentInChildren<House>(true));
    engine::Node* fire = XFinder::FindNode(root, "Fire");
    ASSERT_NE(fire, nullptr);
    fire->SetActive(true);  // as while a fire burns
    std::string error;
    auto data = std::dynamic_pointer_cast<engine::DataAsset>(
        assets.LoadNow(AssetUtility::GetAssets("HouseGridTra"), &error));
    ASSERT_TRUE(data) << error;
    auto grid = HouseGridTra::FromJson(data->Data(), &error);
    ASSERT_TRUE(grid) << error;
    std::vector<const engine::Light*> candles;
    std::vector<const engine::Light*> lamps;
    // Builds a model, hangs it under the hall at the given place and, when a list is passed, adds
    // the model's lights to it. A failed ASSERT here leaves just the lambda, so the counts checked
    // further down also catch a model that did not build.
    auto place = [&](const std::string& key, const glm::vec3& at, std::vector<const engine::Light*>* lights) {
        auto model = Build(key);
        ASSERT_TRUE(model);
        engine::Node& shown = root.AddChild(std::move(model.root));
        shown.SetLocalPosition(at);
        if (lights) {
            auto found = shown.GetComponentsInChildren<engine::Light>();
            lights->insert(lights->end(), found.begin(), found.end());
        }
    };
    for (const glm::vec3& at : grid->LaZhu) {
        place(AssetUtility::GetXLAsset("HongZhu"), at, &candles);
    }
    for (const glm::vec3& at : grid->ChangMingDeng) {
        place(AssetUtility::GetCMDAsset("Lamp01"), at, &lamps);
    }
    place(AssetUtility::GetXLAsset("QingXiang"), grid->Xiang, nullptr);
    for (const glm::vec3& at : grid->FPos) {
        place(AssetUtility::GetHGAsset("JinYuanBao"), at, nullptr);
    }
    // Two of each are needed because the checks below index both entries.
    ASSERT_EQ(candles.size(), 2u);
    ASSERT_EQ(lamps.size(), 2u);
    const engine::Light* fireLight = fire->GetComponentInChildren<engine::Light>();
    ASSERT_NE(fireLight, nullptr);

    // The loop and the services are declared before the scene that uses them, so they are
    // destroyed after it.
    engine::FrameLoop loop;
    engine::SceneServices services;
    services.Loop = &loop;
    engine::Scene scene("LightMain", &services);
    scene.Attach(loop);
    // Ownership of the hall passes to the scene. The light pointers collected above are still
    // compared later, so the nodes must stay at their addresses.
    engine::Node& hall = scene.AddRoot(std::move(hallScene.root));
    auto* rotate = hall.GetComponentInChildren<CameraRotate>(true);
    ASSERT_NE(rotate, nullptr);
    struct Case {
        size_t view;
        const char* name;
        bool lamps;  // the offering view ends short of the lamps at the altar's ends
    };
    for (const Case& c : {Case{0, "centre", true}, Case{2, "fire", true}, Case{3, "offering", false}}) {
        SCOPED_TRACE(c.name);
        rotate->DealCamInfo(rotate->camInfos[c.view]);
        // One chooser is kept for all 30 frames of a view, so anything it carries from frame to
        // frame is part of the test; the next view starts with a new one.
        engine::LightChoice choice;
        engine::SceneDrawCollector collector;
        engine::DrawList list;
        std::vector<const void*> first;
        for (int frame = 0; frame < 30; ++frame) {
            loop.Advance(1, 1.0f / 60);
            collector.Collect({&scene}, {1280, 720}, list);
            const glm::mat4 view = list.camera.ViewMatrix();
            // Uses the same 1280 by 720 shape as the collector above, so the frustum matches the
            // view being collected.
            const engine::Frustum frustum(list.camera.ProjectionMatrix(1280.0f / 720) * view);
            std::vector<const void*> lit;
            // The last column of the inverted view matrix is the camera's position in the world.
            for (const engine::DrawLight& light : choice.Choose(list.lights, glm::vec3(glm::inverse(view)[3]),
                                                                frustum, engine::DrawList::kMaxLights)) {
                lit.push_back(light.source);
            }
            if (frame == 0) {
                first = lit;
                // With no more lights than the limit, all could be lit and the choice would prove
                // nothing.
                ASSERT_GT(list.lights.size(), engine::DrawList::kMaxLights);
                auto isLit = [&](const engine::Light* light) {
                    // Lights are matched by address: source points back to the component that a
                    // draw light came from.
                    return std::find(lit.begin(), lit.end(), light) != lit.end();
                };
                EXPECT_TRUE(isLit(fireLight));
                EXPECT_TRUE(isLit(candles[0]) && isLit(candles[1]));
                EXPECT_EQ(isLit(lamps[0]), c.lamps);
                EXPECT_EQ(isLit(lamps[1]), c.lamps);
            }
            // The whole list is compared, order included, so a light that swaps places between
            // frames fails as well as one that drops out.
            EXPECT_EQ(lit, first) << "frame " << frame;
        }
    }
}

}  // namespace
}  // namespace hall
