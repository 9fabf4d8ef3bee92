/*
 * Opens the bag and the activity screens through the home fixture and builds, on their own, the
 * row templates that belong to them. Each test first proves that the component pointers are set,
 * then that the conditional parts are switched off, and for most of these trees that the named
 * pictures turn into sprites. Template hands the caller ownership of a built tree, and the
 * component pointers taken from it point into that tree. PicturesLoad and Hidden are the checks
 * the two tests share.
 */
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "core/AssetUtility.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/home/ImageSource.h"
#include "screens/home/UIActivity.h"
#include "screens/home/UIBag.h"
#include "screens/home/UIGridTopup.h"
#include "screens/home/UIRechargeGoodsItem.h"
#include "screens/home/UIRechargeGrid.h"
#include "screens/home/UITypeListGrid.h"

namespace hall {
namespace {

// The shipped layouts of the bag and the activities: every element the screens look up is there,
// what the code shows on a condition starts hidden, and every picture they name loads.
class AccountLayoutsTest : public testing::HomeFixture {
protected:
    // The rows go in before a test body runs, and OpenForm is then called with the same asset
    // names.
    AccountLayoutsTest() {
        Row(203, "UIBag", "Pop");
        Row(109, "UIActivity", "Pop");
    }
    // The root of a row template, built as the screens build it.
    std::unique_ptr<engine::Node> Template(const std::string& name) {
        std::string error;
        // The cast gives null both when nothing was loaded and when the asset is of another kind.
        // EXPECT records the failure without leaving, and ASSERT cannot be used in a function that
        // returns a value, hence the explicit return of null below. Callers assert on the result
        // before they use it.
        auto asset = std::dynamic_pointer_cast<engine::PrefabAsset>(
            assets.LoadNow(AssetUtility::GetUIGridFormAsset(name), &error));
        EXPECT_TRUE(asset) << name << error;
        if (!asset) {
            return nullptr;
        }
        auto build = engine::Prefab::Build(asset->Tree(), name, registry);
        EXPECT_TRUE(build) << build.error;
        // The root is a member of a local and not a local itself, so it would not be moved
        // implicitly; a unique_ptr cannot be copied.
        return std::move(build.root);
    }
    void PicturesLoad(engine::Node& root) {
        for (const ImageSource* source : root.GetComponentsInChildren<ImageSource>(true)) {
            std::string error;
            // A picture that fails does not end the loop, so one run reports every bad key, with
            // the error text of that key alone.
            EXPECT_NE(ImageSource::ToSprite(assets.LoadNow(source->Key(), &error)), nullptr)
                << source->Key() << error;
        }
    }
    // A null node counts as not hidden, so EXPECT_TRUE(Hidden(x)) fails for a missing element as
    // well as for a visible one. Only the node's own flag is read, not that of its parents.
    static bool Hidden(const engine::Node* node) { return node && !node->ActiveSelf(); }
    static bool Hidden(const engine::Component* c) { return c && !c->GetNode().ActiveSelf(); }
};

TEST_F(AccountLayoutsTest, TheBagAndItsOfferTemplate) {
    UIBag* bag = OpenForm<UIBag>(UIFormId::BagUI, "UIBag");
    ASSERT_NE(bag, nullptr);
    // The elements have different types; as const void* they fit in one array and one loop.
    const void* elements[] = {bag->btnClose, bag->GridPar,     bag->MaskWarn,          bag->warnSuccess,
                              bag->warnFail, bag->txtuserInfo, bag->rechargeAgreement, bag->failText};
    for (const void* element : elements) {
        EXPECT_NE(element, nullptr);
    }
    EXPECT_TRUE(Hidden(bag->MaskWarn));
    EXPECT_TRUE(Hidden(bag->warnSuccess));
    EXPECT_TRUE(Hidden(bag->warnFail));
    PicturesLoad(bag->GetNode());

    auto offer = Template("UITop-up");
    ASSERT_TRUE(offer);
    auto* grid = offer->GetComponent<UIGridTopup>();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->txtPrice && grid->txtType && grid->txtExchange);
    EXPECT_TRUE(Hidden(grid->TtaDiscount));
    EXPECT_NE(offer->GetComponent<engine::Button>(), nullptr) << "the whole offer takes the tap";
    PicturesLoad(*offer);
}

TEST_F(AccountLayoutsTest, TheActivitiesAndTheirTabLevelAndGiftTemplates) {
    UIActivity* screen = OpenForm<UIActivity>(UIFormId::ActivityUI, "UIActivity");
    ASSERT_NE(screen, nullptr);
    const void* elements[] = {screen->typePar,        screen->btnClose,
                              screen->btnCharge,      screen->imgContent,
                              screen->homePop,        screen->mainBg,
                              screen->imgHomeContent, screen->btnHomeClose,
                              screen->btnHomeCharge,  screen->tracumulativeRecharge,
                              screen->parRecharge};
    for (const void* element : elements) {
        EXPECT_NE(element, nullptr);
    }
    EXPECT_TRUE(Hidden(screen->imgContent));
    EXPECT_TRUE(Hidden(screen->btnCharge));
    EXPECT_TRUE(Hidden(screen->tracumulativeRecharge));
    PicturesLoad(screen->GetNode());

    auto tab = Template("UITypeListGrid");
    ASSERT_TRUE(tab);
    // The component lives in the tree that tab owns, so tab has to outlive grid.
    auto* grid = tab->GetComponent<UITypeListGrid>();
    ASSERT_NE(grid, nullptr);
    EXPECT_NE(grid->txtShow, nullptr);
    EXPECT_TRUE(Hidden(grid->tgMask));

    auto levelRoot = Template("UIRechargeGrid");
    ASSERT_TRUE(levelRoot);
    auto* level = levelRoot->GetComponent<UIRechargeGrid>();
    ASSERT_NE(level, nullptr);
    // These parts are found by node name and not through fields, so renaming a node in the layout
    // breaks the check.
    for (const char* name : {"txtId", "txtTitle", "content", "txtSchedule"}) {
        EXPECT_NE(XFinder::FindNode(*levelRoot, name), nullptr) << name;
    }
    // One check covers both presence and state, as Hidden is false when FindNode returns null.
    for (const char* name : {"btn0", "btn1", "over"}) {
        EXPECT_TRUE(Hidden(XFinder::FindNode(*levelRoot, name))) << name;
    }
    PicturesLoad(*levelRoot);

    auto gift = Template("UIRechargeGoodsItem");
    ASSERT_TRUE(gift);
    EXPECT_NE(gift->GetComponent<UIRechargeGoodsItem>(), nullptr);
    for (const char* name : {"txtName", "txtCount", "imgGoods"}) {
        EXPECT_NE(XFinder::FindNode(*gift, name), nullptr) << name;
    }
}

}  // namespace
}  // namespace hall
