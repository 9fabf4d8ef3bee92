/*
 * Runs the tablet details screen against a fake backend that records requests and answers them
 * when a test says so. The fixture sets up a group of three tablets, and opening the screen sends
 * four detail requests, since the first card asks twice and becomes selected on its second answer.
 * Tests then press buttons or send host callbacks with typed text or picture paths, answer the
 * resulting requests, and check widgets, toasts and further requests. Counts of earlier requests
 * are taken before an action, because opening has already sent several of the same kind.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DetailsFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "screens/tablets/DesRole.h"
#include "screens/tablets/UIDes.h"
#include "screens/tablets/UIGetPhoto.h"

namespace hall {
namespace {

using testing::FakeDetailsBackend;

// The details screen reaching the test's backend from its first request on.
class UIDesUnderTest : public UIDes {
public:
    // The form is created by the registry without arguments, so the backend comes from a static
    // member that must be filled before the form is opened.
    UIDesUnderTest() { UseBackend(s_backend); }
    static DetailsBackend s_backend;
};
DetailsBackend UIDesUnderTest::s_backend;

// Builds a reply holding one tablet, born 1940-3-7 and with no death date set. Picture ids are the
// tablet id, a 0 and the index, so tablet 1 has 100, 101 and so on; tests refer to pictures by
// these ids.
TabletDetatilsResult Details(const std::string& id, const std::string& name, bool isEdit, int pictures = 0) {
    TabletDetatilsResult details;
    details.id = id;
    details.amount = 1;
    details.isEdit = isEdit;
    TabletDetatilsTabletsItem tablet;
    tablet.tabletItemId = id;
    tablet.name = name;
    tablet.relation = "祖父";
    tablet.relationKey = "grandfather";
    tablet.birthData.type = 1;
    tablet.birthData.year = 1940;
    tablet.birthData.month = 3;
    tablet.birthData.day = 7;
    for (int i = 0; i < pictures; ++i) {
        ImgInfo image;
        image.imageId = id + "0" + std::to_string(i);
        image.imageUrl = "http://pics/" + image.imageId + "?v=1";
        image.width = 600;
        image.height = 800;
        image.type = 1;
        image.isFaceDetect = true;
        image.isCanDynamicImage = true;
        tablet.images.push_back(image);
    }
    details.tablets.push_back(tablet);
    // Pairs of offering type and count, which the selected card's gift line shows as 长明灯2 烟酒1.
    details.worshipList = {{1, 2}, {3, 1}};
    return details;
}

class UIDesTest : public testing::DetailsFixture {
protected:
    UIDesTest() {
        // Replaced for each test, before any form exists, so no test reaches the backend of an
        // earlier one.
        UIDesUnderTest::s_backend = backend.Backend();
        // Registered under the name UIDes, so opening DesUI creates the test's subclass; the
        // layout's fields are still read by the base class.
        registry.Register<UIDesUnderTest>(
            "UIDes", [](UIDesUnderTest& f, engine::FieldReader& r) { UIDes::ReadFields(f, r); });
        SetUser(1);
        state.StID = "st-1";
        state.groupResult.groupTabletId = "g-9";
        for (const char* id : {"1", "2", "3"}) {
            GroupTabletItems item;
            item.tabletId = id;
            state.groupResult.tabletItems.push_back(item);
        }
    }
    // The flag picks the page shown first: true for the photos, false for the biography.
    UIDes* Open(bool photos = false) {
        UIExtension::OpenUIForm(ui, UIFormId::DesUI, photos);
        Frames(4);
        return UIExtension::GetUIForm<UIDes>(ui, UIFormId::DesUI);
    }
    // Opens and answers every card, the first one (selected) with the given details.
    UIDes* OpenWith(const TabletDetatilsResult& firstDetails, bool photos = false) {
        // Four requests are waiting after this, and all must be answered before the first card
        // counts as selected. The first card's second request is answered last, so the selection
        // happens with the other cards already filled.
        UIDes* des = Open(photos);
        EXPECT_TRUE(des);
        EXPECT_TRUE(backend.Answer("memorialTabletId=1", FakeDetailsBackend::Ok(firstDetails)));
        EXPECT_TRUE(
            backend.Answer("memorialTabletId=2", FakeDetailsBackend::Ok(Details("2", "陈德华", true))));
        EXPECT_TRUE(
            backend.Answer("memorialTabletId=3", FakeDetailsBackend::Ok(Details("3", "陈德兴", true))));
        EXPECT_TRUE(backend.Answer("memorialTabletId=1", FakeDetailsBackend::Ok(firstDetails)));
        Frames(3);
        return des;
    }
    static bool Shown(const engine::Node* node) { return node && node->ActiveSelf(); }
    // Takes the newest matching request, since a test may send several edits, and gives an empty
    // text when there is no request or no body.
    std::string LastBody(const std::string& fragment) const {
        auto found = backend.Find(fragment);
        return found.empty() || !found.back()->request.body ? "" : *found.back()->request.body;
    }
};

TEST_F(UIDesTest, ThreeCardsInTheGroupsOrderFirstSelectedWhateverOrderTheRepliesCome) {
    UIDes* des = Open();
    ASSERT_NE(des, nullptr);
    ASSERT_EQ(des->desRoles.size(), 3u);
    ASSERT_EQ(backend.Count("/game/memorial/tablet/details?memorialTabletId="), 4u)
        << "each card asks once, the first one twice";
    EXPECT_EQ(backend.sent[0].request.method, HttpMethod::Post);
    // Answered in the order 3, 2, 1, so cards placed by arrival would come out reversed.
    ASSERT_TRUE(backend.Answer("memorialTabletId=3", FakeDetailsBackend::Ok(Details("3", "陈德兴", true))));
    ASSERT_TRUE(
        backend.Answer("memorialTabletId=2", FakeDetailsBackend::Ok(Details("2", "欧阳德华明", true))));
    EXPECT_EQ(des->cDesRole, nullptr) << "nothing is selected before the first card's second answer";
    ASSERT_TRUE(
        backend.Answer("memorialTabletId=1", FakeDetailsBackend::Ok(Details("1", "陈德明", true, 1))));
    ASSERT_TRUE(
        backend.Answer("memorialTabletId=1", FakeDetailsBackend::Ok(Details("1", "陈德明", true, 1))));
    Frames(3);
    // Card i must carry tablet i + 1 at sibling place i, and only card 0 has its outline on.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(des->desRoles[i]->tabletID, std::to_string(i + 1));
        EXPECT_EQ(des->desRoles[i]->GetNode().SiblingIndex(), static_cast<int>(i));
        EXPECT_EQ(Shown(des->desRoles[i]->outLine), i == 0) << i;
    }
    ASSERT_EQ(des->cDesRole, des->desRoles[0]);
    // sprs[1] is the background of the selected card and sprs[0] that of the others; the two swap
    // when the selection moves.
    EXPECT_EQ(des->desRoles[0]->imgBg->Texture(), des->sprs[1]);
    EXPECT_EQ(des->desRoles[1]->imgBg->Texture(), des->sprs[0]);
    ASSERT_TRUE(des->sprs[0] && des->sprs[1]) << "the layout names both card backgrounds";
    // The name has five characters; the card shows the first four and two dots.
    EXPECT_EQ(des->desRoles[1]->txtName->GetText(), "欧阳德华..");
    // With no death date in the details, the second half reads 不详.
    EXPECT_EQ(des->desRoles[0]->txtTime->GetText(), "1940-不详");
    EXPECT_EQ(des->txtGift->GetText(), "长明灯2 烟酒1 ");
    // The details carry no biography, so the prompt is shown in its own brown colour; a real
    // biography is black.
    EXPECT_EQ(des->btnTextDes->GetText(), "请点击输入内容");
    EXPECT_EQ(des->btnTextDes->GetColor(), (engine::Color{0.78f, 0.65f, 0.48f, 1}));
    EXPECT_TRUE(Shown(des->svDes));
    EXPECT_FALSE(Shown(des->svPhoto));

    // The first card's picture, reduced, covers its background.
    ASSERT_FALSE(backend.pics.empty());
    // The card asks for a reduced copy by adding the resize parameters to the picture's address,
    // while the large view asks for the address unchanged.
    EXPECT_EQ(backend.pics[0].url, "http://pics/100?v=1&x-oss-process=image/resize,m_lfit,h_266,w_200");
    backend.AnswerPics(200, 266);
    EXPECT_TRUE(Shown(&des->desRoles[0]->imgIcon->GetNode()));
    const glm::vec2 cover = des->desRoles[0]->imgIcon->GetNode().Rect()->SizeDelta();
    // The 200 x 266 picture is scaled to a height of 240, which gives a width of 240 / 266 * 200,
    // about 180.45.
    EXPECT_NEAR(cover.x, 240.0f / 266 * 200, 0.01);
    EXPECT_FLOAT_EQ(cover.y, 240);

    // Tapping another card moves the selection.
    des->desRoles[2]->btnClick->Press();
    EXPECT_EQ(des->cDesRole, des->desRoles[2]);
    EXPECT_FALSE(Shown(des->desRoles[0]->outLine));
    EXPECT_EQ(des->desRoles[0]->imgBg->Texture(), des->sprs[0]);
    EXPECT_TRUE(Shown(des->desRoles[2]->outLine));
}

TEST_F(UIDesTest, TheBiographyIsEditedOnTheKeyboardAndWrittenAtOnce) {
    // Two pictures are included because an edit sends the whole tablet, and the test checks that
    // they go along.
    TabletDetatilsResult first = Details("1", "陈德明", true, 2);
    first.tablets[0].biography = "勤俭持家";
    UIDes* des = OpenWith(first);
    ASSERT_NE(des, nullptr);
    EXPECT_EQ(des->btnTextDes->GetText(), "勤俭持家");
    EXPECT_EQ(des->btnTextDes->GetColor(), (engine::Color{0, 0, 0, 1}));
    des->btnTextDes->GetNode().Parent()->GetComponent<engine::Button>()->Press();
    auto keyboard = HostCalls("OpenKeyboardWithContentFromUlvar");
    ASSERT_EQ(keyboard.size(), 1u);
    // The keyboard gets the present biography as its content and the prompt separately, so the
    // prompt is never edited as if it were text.
    EXPECT_EQ(std::get<std::string>(keyboard[0].args[0]), "勤俭持家");
    EXPECT_EQ(std::get<std::string>(keyboard[0].args[1]), "请点击输入内容");
    EXPECT_EQ(std::get<int32_t>(keyboard[0].args[2]), 0);
    // The same limit of 500 characters that the refusal further down names.
    EXPECT_EQ(std::get<int32_t>(keyboard[0].args[3]), 500);

    const size_t detailsBefore = backend.Count("tablet/details");
    bridge.UCallContent("一生行善");
    Frames(2);
    ASSERT_EQ(backend.Count("/game/memorial/tablet/edit"), 1u);
    const auto body = nlohmann::json::parse(LastBody("tablet/edit"));
    // The body is an array with one entry, even though a single tablet is edited.
    ASSERT_TRUE(body.is_array());
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0]["biography"], "一生行善");
    // Month and day are written without leading zeros, and a date that is not set becomes an empty
    // text.
    EXPECT_EQ(body[0]["birthTime"], "1940-3-7");
    EXPECT_EQ(body[0]["deathTime"], "");
    EXPECT_EQ(body[0]["tabletItemId"], "1");
    EXPECT_EQ(body[0]["imageList"].size(), 2u);
    EXPECT_EQ(body[0]["imageList"][0]["imageId"], "100");
    ASSERT_TRUE(backend.Answer("tablet/edit", FakeDetailsBackend::Ok(std::string("1"), "修改成功")));
    EXPECT_TRUE(Toasted("修改成功"));
    EXPECT_EQ(backend.Count("tablet/details"), detailsBefore + 1) << "the selected card asks again";

    // A refused edit shows the server's message and asks nothing more.
    bridge.UCallContent("x");
    Frames(2);
    ASSERT_TRUE(backend.Answer("tablet/edit", FakeDetailsBackend::Refused("生平不能超过500个字符")));
    EXPECT_TRUE(Toasted("生平不能超过500个字符"));
    // The count is still that of the accepted edit, so the refusal caused no new request.
    EXPECT_EQ(backend.Count("tablet/details"), detailsBefore + 1);
}

TEST_F(UIDesTest, AVisitorWithoutRightsSeesNoAddOrDeleteButtonsAndMayNotEdit) {
    // isEdit is false for the first tablet only; OpenWith gives the other two cards editing
    // rights, which the end of the test uses.
    UIDes* des = OpenWith(Details("1", "陈德明", false, 3), true);
    ASSERT_NE(des, nullptr);
    EXPECT_TRUE(Shown(des->svPhoto));
    EXPECT_FALSE(Shown(des->svDes));
    ASSERT_EQ(des->uIPhotoShows.size(), 3u);
    EXPECT_FALSE(Shown(&des->bttnPhotoAdd->GetNode()));
    for (const UIPhotoShowItem* tile : des->uIPhotoShows) {
        EXPECT_FALSE(Shown(&tile->btnDel->GetNode()));
    }
    // Called directly: the screen itself has to refuse, with a toast, and must not open the
    // keyboard.
    des->OnBtnTextDes();
    EXPECT_TRUE(Toasted("没有权限修改"));
    EXPECT_TRUE(HostCalls("OpenKeyboardWithContentFromUlvar").empty());

    // The same screen for an editor.
    des->desRoles[1]->btnClick->Press();
    // The right belongs to the selected tablet, so choosing another card brings the add button
    // back.
    EXPECT_TRUE(Shown(&des->bttnPhotoAdd->GetNode()));
}

TEST_F(UIDesTest, TwentyPicturesStillOpenThePopupWithNoneLeftTwentyOneRefuseBoth) {
    UIDes* des = OpenWith(Details("1", "陈德明", true, 20), true);
    ASSERT_NE(des, nullptr);
    ASSERT_EQ(des->cLoadImgs.size(), 20u);
    des->bttnPhotoAdd->Press();
    Frames(3);
    auto* popup = UIExtension::GetUIForm<UIGetPhoto>(ui, UIFormId::GetPhoto);
    ASSERT_NE(popup, nullptr);
    // With 20 pictures already there the popup still opens, but it is told that 0 more may be
    // chosen.
    EXPECT_EQ(popup->m_cIndex, 0);
    popup->OnBtnCancel();
    Frames(1);

    des->desRoles[1]->btnClick->Press();
    backend.Answer("memorialTabletId=1", FakeDetailsBackend::Ok(Details("1", "陈德明", true, 21)));
    // Selecting the card again asks for its details anew; the answer with 21 pictures then fills
    // cLoadImgs.
    des->desRoles[0]->OnClickInit();
    ASSERT_TRUE(
        backend.Answer("memorialTabletId=1", FakeDetailsBackend::Ok(Details("1", "陈德明", true, 21))));
    ASSERT_EQ(des->cLoadImgs.size(), 21u);
    des->OnBtnPhotoAdd();
    Frames(3);
    EXPECT_TRUE(Toasted("已经超过数量限制，不能选择"));
    EXPECT_FALSE(FormOpen("UIGetPhoto"));
    // Paths can arrive from the host without the popup being open, so the limit is checked here as
    // well and no edit is sent.
    bridge.UCallPhotoPath(R"({"picPaths":["http://pics/9?v=1"]})");
    Frames(2);
    EXPECT_TRUE(Toasted("已经超过数量限制，不能上传"));
    EXPECT_EQ(backend.Count("tablet/edit"), 0u);
}

TEST_F(UIDesTest, UploadedPicturesAreAddedWithoutIdsAndAFailedAddIsNotSentAgain) {
    UIDes* des = OpenWith(Details("1", "陈德明", true, 1), true);
    ASSERT_NE(des, nullptr);
    bridge.UCallPhotoPath(R"({"picPaths":["http://pics/8?v=1","http://pics/9?v=1"]})");
    Frames(2);
    auto body = nlohmann::json::parse(LastBody("tablet/edit"));
    // One picture the tablet has plus the two new ones, in that order.
    ASSERT_EQ(body[0]["imageList"].size(), 3u);
    // Compares the whole object: a new picture has an empty id and its address, and no other
    // field.
    EXPECT_EQ(body[0]["imageList"][1], (nlohmann::json{{"imageId", ""}, {"imageUrl", "http://pics/8?v=1"}}));
    EXPECT_EQ(body[0]["imageList"][2]["imageUrl"], "http://pics/9?v=1");
    // The last argument marks a request that failed on the way, not one the server refused; its
    // text is shown as it is.
    ASSERT_TRUE(backend.Answer("tablet/edit", "Couldn't connect to server", false));
    EXPECT_TRUE(Toasted("Couldn't connect to server"));

    // The biography written next carries only the pictures the tablet has.
    bridge.UCallContent("新的生平");
    Frames(2);
    body = nlohmann::json::parse(LastBody("tablet/edit"));
    // The two pictures whose upload failed must have been taken out of the pending tablet,
    // otherwise this edit would send three again.
    EXPECT_EQ(body[0]["imageList"].size(), 1u);
}

TEST_F(UIDesTest, DeletingAPhotoRemovesItsTileAtOnceAndRefreshesTheGroupAndTheCard) {
    UIDes* des = OpenWith(Details("1", "陈德明", true, 3), true);
    ASSERT_NE(des, nullptr);
    ASSERT_EQ(des->uIPhotoShows.size(), 3u);
    UIPhotoShowItem* second = des->uIPhotoShows[1];
    ASSERT_TRUE(Shown(&second->btnDel->GetNode()));
    second->btnDel->Press();
    // The second tile stands for the picture with index 1, which has the id 101.
    const auto del = backend.Find("/game/memorial/tablet/delete/image?imageId=101");
    ASSERT_EQ(del.size(), 1u);
    EXPECT_EQ(del[0]->request.method, HttpMethod::Put);
    EXPECT_EQ(des->uIPhotoShows.size(), 3u) << "the tile waits for the answer";
    ASSERT_TRUE(backend.Answer("delete/image", FakeDetailsBackend::Ok(std::string(), "删除成功")));
    ASSERT_EQ(des->uIPhotoShows.size(), 2u);
    // The list of ids and the tablet's own image list must shrink together; if only one did, the
    // next edit would send the deleted picture again.
    EXPECT_EQ(des->cLoadImgs, (std::vector<std::string>{"100", "102"}));
    ASSERT_EQ(des->tableCreate1.imageList.size(), 2u);
    EXPECT_EQ(des->tableCreate1.imageList[1].imageId, "102");
    Frames(2);
    // Nodes are counted after two frames, while the lists above have to be right as soon as the
    // answer arrives.
    EXPECT_EQ(des->photoPar->ChildCount(), 3u) << "the add tile and the two photos left";

    // The group is asked for again, then the card's details and its picture.
    const auto group =
        backend.Find("/game/group/tablet/add?ancestralHallId=hall-1&stId=st-1&tabletIds=1,2,3,");
    ASSERT_EQ(group.size(), 1u);
    GroupTabletResult refreshed = state.groupResult;
    refreshed.groupTabletId = "g-10";
    // Both counts are taken before the group's answer, since that answer starts the new requests.
    const size_t detailsBefore = backend.Count("tablet/details");
    const size_t picsBefore = backend.pics.size();
    ASSERT_TRUE(backend.Answer("group/tablet/add", FakeDetailsBackend::Ok(refreshed)));
    EXPECT_EQ(state.groupResult.groupTabletId, "g-10");
    ASSERT_EQ(backend.Count("tablet/details"), detailsBefore + 1);
    ASSERT_TRUE(
        backend.Answer("memorialTabletId=1", FakeDetailsBackend::Ok(Details("1", "陈德明", true, 2))));
    EXPECT_GT(backend.pics.size(), picsBefore) << "the card's picture is fetched again";

    // The card's picture follows: it shows the new first picture, and none once the last is gone.
    backend.AnswerPics(200, 266);
    EXPECT_TRUE(Shown(&des->desRoles[0]->imgIcon->GetNode()));
    // Refreshes the card alone: the answer lists no pictures and hides the icon, yet the two photo
    // tiles stay and one of them is pressed below.
    des->desRoles[0]->GetTabletInfo();
    ASSERT_TRUE(
        backend.Answer("memorialTabletId=1", FakeDetailsBackend::Ok(Details("1", "陈德明", true, 0))));
    EXPECT_FALSE(Shown(&des->desRoles[0]->imgIcon->GetNode()));

    // A refused delete keeps the tile and shows the message.
    des->uIPhotoShows[0]->OnBtnDelDown();
    ASSERT_TRUE(backend.Answer("delete/image", FakeDetailsBackend::Refused("没有权限删除该图片", 403)));
    EXPECT_TRUE(Toasted("没有权限删除该图片"));
    EXPECT_EQ(des->uIPhotoShows.size(), 2u);
}

TEST_F(UIDesTest, ThePhotoShowsLargeInsideTheViewAndAMovingPicturePlaysInItsTarget) {
    UIDes* des = OpenWith(Details("1", "陈德明", true, 1), true);
    ASSERT_NE(des, nullptr);
    EXPECT_FALSE(Shown(des->imgBigBg));
    // Drops the small pictures fetched while opening, so the first entry afterwards is the large
    // one.
    backend.pics.clear();
    des->uIPhotoShows[0]->btnPhoto->Press();
    EXPECT_TRUE(Shown(des->imgBigBg));
    ASSERT_TRUE(des->tex2DStatus[0]);
    EXPECT_EQ(des->imgBigShow->Texture(), des->tex2DStatus[0]) << "the placeholder while it loads";
    ASSERT_EQ(backend.pics.size(), 1u);
    EXPECT_EQ(backend.pics[0].url, "http://pics/100?v=1") << "the picture as it is";
    backend.AnswerPics(3000, 2000);
    EXPECT_NE(des->imgBigShow->Texture(), des->tex2DStatus[0]);
    // A 3000 x 2000 picture is scaled by 0.432 to fit the view: 3000 * 0.432 = 1296 and 2000 *
    // 0.432 = 864.
    EXPECT_EQ(des->imgBigShow->GetNode().Rect()->SizeDelta(), glm::vec2(1296, 864));

    // A tap on the backdrop closes it.
    des->imgBigBg->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(Shown(des->imgBigBg));

    // A moving picture of a 3000 x 2000 photo plays into a 1296 x 864 target, over the placeholder
    // until its first frame.
    ASSERT_NE(des->videoPlayer, nullptr) << "the large view has its player";
    des->OnBtnVideoShow("http://127.0.0.1:1/clip.mp4", 3000, 2000);
    EXPECT_TRUE(Shown(des->imgBigBg));
    EXPECT_EQ(des->imgBigShow->Texture(), des->tex2DStatus[0]);
    EXPECT_EQ(des->videoPlayer->Url(), "http://127.0.0.1:1/clip.mp4");
    EXPECT_EQ(des->videoPlayer->TargetWidth(), 1296);
    EXPECT_EQ(des->videoPlayer->TargetHeight(), 864);
    EXPECT_TRUE(des->videoPlayer->Loop());
    // Only asks that the player has left the idle state; no frame needs to be decoded, so the
    // result does not depend on the clip loading.
    EXPECT_NE(des->videoPlayer->State(), engine::VideoState::Idle);
    // Hiding the view has to stop the player too, or the looping clip would go on playing behind a
    // closed view.
    des->HideBigShow();
    EXPECT_EQ(des->videoPlayer->State(), engine::VideoState::Idle) << "closing the view stops the player";
    EXPECT_FALSE(Shown(des->imgBigBg));
}

TEST_F(UIDesTest, AnOrderShowsThePricesTheButtonWaitsAndARefusalLeadsToTheBag) {
    UIDes* des = OpenWith(Details("1", "陈德明", true, 1), true);
    ASSERT_NE(des, nullptr);
    des->uIPhotoShows[0]->btnState[0]->Press();
    EXPECT_EQ(des->cImgID, "100");
    ASSERT_EQ(backend.Count("/game/dynamic/picture/use/info"), 1u);
    // The values are the price, the original price, the balance, the hint, the button label and
    // the flag that shows the original price.
    PictureUseInfo price{50, 100, 180, "请选择五官清晰的正面照片", "立即生成", true};
    ASSERT_TRUE(backend.Answer("use/info", FakeDetailsBackend::Ok(price)));
    EXPECT_TRUE(Shown(des->CreateImg));
    EXPECT_EQ(des->first->GetText(), "原价：100 思念币");
    EXPECT_TRUE(Shown(&des->first->GetNode()));
    EXPECT_EQ(des->txtAcount->GetText(), "50");
    EXPECT_EQ(des->txtBalance->GetText(), "剩余思念币：180");
    EXPECT_EQ(des->btnCreateLabel->GetText(), "立即生成");
    EXPECT_EQ(des->txtWarn->GetText(), "请选择五官清晰的正面照片");

    // Pressed twice before any answer: the second press must not place a second order. The button
    // is usable again once the answer is in.
    des->btnCreate->Press();
    des->btnCreate->Press();
    EXPECT_EQ(backend.Count("/game/dynamic/picture/generate?imageId=100"), 1u) << "once while an order runs";
    EXPECT_FALSE(des->btnCreate->Interactable());
    // Taken after the order is sent but before its answer, because the answer is what makes the
    // card ask for its details.
    const size_t detailsBefore = backend.Count("tablet/details");
    ASSERT_TRUE(backend.Answer("generate", FakeDetailsBackend::Ok(std::string("正在生成中"))));
    EXPECT_TRUE(des->btnCreate->Interactable());
    EXPECT_TRUE(Toasted("正在生成中，请等待。。。"));
    EXPECT_FALSE(Shown(des->CreateImg));
    EXPECT_EQ(backend.Count("tablet/details"), detailsBefore + 1) << "the photo page is rebuilt";

    // The second order is refused: no toast of the message, the warning instead, whose button opens the bag.
    price.isFist = false;
    des->CreateDynamicImage("100");
    ASSERT_TRUE(backend.Answer("use/info", FakeDetailsBackend::Ok(price)));
    EXPECT_FALSE(Shown(&des->first->GetNode()));
    des->btnCreate->Press();
    // This refusal opens the warning and its message is not toasted, unlike the refused edit and
    // delete in the tests above.
    ASSERT_TRUE(backend.Answer("generate", FakeDetailsBackend::Refused("思念币余额不足，请先充值", 111)));
    EXPECT_FALSE(Toasted("思念币余额不足，请先充值"));
    ASSERT_TRUE(Shown(des->noMoney.WarnNomoney));
    des->noMoney.btnNomoney->Press();
    Frames(3);
    // Going to the bag also closes the warning, so it is not still there on returning.
    EXPECT_FALSE(Shown(des->noMoney.WarnNomoney));
    EXPECT_TRUE(FormOpen("UIBagStandIn"));
}

TEST_F(UIDesTest, ClosingRefreshesTheGroupAndASecondVisitStartsClean) {
    UIExtension::OpenUIForm(ui, UIFormId::XxUI);
    Frames(4);
    UIDes* des = UIExtension::GetUIForm<UIDes>(ui, UIFormId::DesUI);
    ASSERT_NE(des, nullptr) << "the tab frame opens the details";
    // The first and third cards are answered in full, while the second card's request is left open
    // so that its answer can come after the screen is closed.
    backend.Answer("memorialTabletId=1", FakeDetailsBackend::Ok(Details("1", "陈德明", true, 2)));
    backend.Answer("memorialTabletId=1", FakeDetailsBackend::Ok(Details("1", "陈德明", true, 2)));
    backend.Answer("memorialTabletId=3", FakeDetailsBackend::Ok(Details("3", "陈德兴", true)));
    Frames(3);
    ASSERT_EQ(des->uIPhotoShows.size(), 2u);
    des->btnClose->Press();
    Frames(2);
    EXPECT_FALSE(FormOpen("UIXx"));
    EXPECT_FALSE(FormOpen("UIDes"));
    GroupTabletResult refreshed = state.groupResult;
    refreshed.groupTabletId = "g-11";
    // The group's request outlives the screen that sent it, so its answer must be handled without
    // using the closed form.
    ASSERT_TRUE(backend.Answer("group/tablet/add", FakeDetailsBackend::Ok(refreshed)));
    EXPECT_EQ(state.groupResult.groupTabletId, "g-11") << "the answer is taken after closing";
    // Answers for the closed screen's cards go nowhere.
    EXPECT_TRUE(backend.Answer("memorialTabletId=2", FakeDetailsBackend::Ok(Details("2", "陈德华", true))));

    // The old pointer is replaced, as the first form has been closed. Three cards and two tiles
    // show that nothing from the first visit was added to the second.
    des = OpenWith(Details("1", "陈德明", true, 2), true);
    ASSERT_NE(des, nullptr);
    EXPECT_EQ(des->desRoles.size(), 3u);
    EXPECT_EQ(des->uIPhotoShows.size(), 2u);
    EXPECT_FALSE(Shown(des->CreateImg));
    EXPECT_FALSE(Shown(des->imgBigBg));
    // Switches the open screen from the photos to the biography, with the same meaning of the flag
    // as when opening.
    des->RefreshData(false);
    EXPECT_TRUE(Shown(des->svDes));
    EXPECT_FALSE(Shown(des->svPhoto));
}

}  // namespace
}  // namespace hall
