/*
 * Runs a screen of person cards on which one card at a time is selected and its record fills the
 * gift line, the biography and the picture tiles. OnBtnRoleClick copies a card's details into
 * cTabletData and tableCreate1; later edits start from tableCreate1, go to the backend and, on
 * success, ask the selected card to refresh. Cards and tiles are built by routines that fill
 * desRoles, cLoadImgs and uIPhotoShows, so a routine is stopped before its lists are cleared.
 * Answers can arrive after the screen has gone, so backend callbacks that touch its members are
 * tied to m_alive.
 */
#include "screens/tablets/UIDes.h"

#include <algorithm>

#include "backend/RequestRecord.h"
#include "backend/TabletApi.h"
#include "bridge/BridgeEvents.h"
#include "bridge/NativateCall.h"
#include "bridge/ToastText.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/XHelper.h"
#include "engine/resource/Asset.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "hall/House.h"
#include "screens/tablets/DesRole.h"
#include "screens/tablets/PictureFit.h"
#include "screens/tablets/TabletEditRecord.h"
#include "screens/tablets/UIGetPhoto.h"
#include "state/UserInfoCompoent.h"
#include "ui/NodeHelpers.h"

namespace hall {
namespace {

const engine::Color kInk{0, 0, 0, 1};
const engine::Color kHintColor{0.78f, 0.65f, 0.48f, 1};

// Only the first "{0}" is replaced; 3 is the length of that mark. "剩余思念币：{0}" with "12" becomes
// "剩余思念币：12", and a pattern without the mark comes back unchanged.
std::string Format(std::string pattern, const std::string& value) {
    const size_t at = pattern.find("{0}");
    return at == std::string::npos ? pattern : pattern.replace(at, 3, value);
}

// The group's tablet ids in their order, as the group tablet request takes them.
std::vector<std::string> GroupTabletIds(const UserInfoCompoent& state) {
    std::vector<std::string> ids;
    for (const GroupTabletItems& item : state.groupResult.tabletItems) {
        ids.push_back(item.tabletId);
    }
    return ids;
}

// An absent field gives no key and no error, so the caller's value stays. A field that is not a
// list, is too short or holds a non-string at this index is reported through Fail: with "sprs"
// holding one key, index 0 is read and index 1 fails.
std::optional<std::string> PictureKey(engine::FieldReader& f, const char* key, size_t index) {
    const nlohmann::json* keys = f.Raw(key);
    if (!keys) {
        return std::nullopt;
    }
    if (!keys->is_array() || index >= keys->size() || !(*keys)[index].is_string()) {
        f.Fail(std::string("field '") + key + "' must be a list of picture keys");
        return std::nullopt;
    }
    return (*keys)[index].get<std::string>();
}

}  // namespace

void UIDes::ReadFields(UIDes& form, engine::FieldReader& f) {
    for (size_t i = 0; i < form.m_sprKeys.size(); ++i) {
        if (auto key = PictureKey(f, "sprs", i)) {
            form.m_sprKeys[i] = *key;
        }
    }
    if (auto key = PictureKey(f, "tex2DStatus", 0)) {
        form.m_statusKey = *key;
    }
}

void UIDes::OnInit(const std::any& userData) {
    XUIForm::OnInit(userData);
    engine::Node& root = GetNode();
    txtGift = FindChild<engine::Text>("txtGift");
    rolePar = XFinder::FindNode(root, "rolePar");
    btnClose = FindChild<engine::Button>("btnClose");
    btnTextDes = FindChild<engine::Text>("btnTextDes");
    photoPar = XFinder::FindNode(root, "photoPar");
    bttnPhotoAdd = FindChild<engine::Button>("bttnPhotoAdd");
    svDes = XFinder::FindNode(root, "svDes");
    svPhoto = XFinder::FindNode(root, "svPhoto");
    imgBigBg = XFinder::FindNode(root, "imgBigBg");
    imgBigShow = FindChild<engine::RawImage>("imgBigShow");
    // The player and the RawImage are looked up under the same name, since a video is shown in the
    // picture's place.
    videoPlayer = FindChild<engine::VideoPlayer>("imgBigShow");
    CreateImg = XFinder::FindNode(root, "CreateImg");
    if (CreateImg) {
        first = FindChild<engine::Text>(*CreateImg, "first");
        txtAcount = FindChild<engine::Text>(*CreateImg, "txtAcount");
        btnCreate = FindChild<engine::Button>(*CreateImg, "btnCreate");
        btnCreateLabel =
            btnCreate ? btnCreate->GetNode().GetComponentInChildren<engine::Text>(true) : nullptr;
        txtWarn = FindChild<engine::Text>(*CreateImg, "txtWarn");
        txtBalance = FindChild<engine::Text>(*CreateImg, "txtBalance");
    }
    noMoney.Find(root);

    // The press on the biography is taken by the Button of the text's parent node, not by the text
    // itself.
    engine::Node* biographyButton = btnTextDes ? btnTextDes->GetNode().Parent() : nullptr;
    RegisterBtnListener(biographyButton ? biographyButton->GetComponent<engine::Button>() : nullptr,
                        [this] { OnBtnTextDes(); });
    RegisterBtnListener(btnClose, [this] { OnBtnClose(); });
    RegisterBtnListener(bttnPhotoAdd, [this] { OnBtnPhotoAdd(); });
    RegisterBtnListener(btnCreate, [this] { OnBtnCreate(); });
    // The large view and the order panel close on a tap beside them.
    RegisterBtnListener(imgBigBg ? imgBigBg->GetComponent<engine::Button>() : nullptr,
                        [this] { HideBigShow(); });
    RegisterBtnListener(CreateImg ? CreateImg->GetComponent<engine::Button>() : nullptr,
                        [this] { SetActive(CreateImg, false); });
    LoadLayoutPictures();
}

void UIDes::LoadLayoutPictures() {
    // Loads can finish after the screen has gone, so the callback holds a weak reference and runs
    // use, which captures this, only while m_alive exists. An empty key, or an asset that is not a
    // texture with an image, leaves its slot as it was.
    std::weak_ptr<bool> alive = m_alive;
    auto load = [alive](const std::string& key,
                        std::function<void(std::shared_ptr<const engine::Texture>)> use) {
        if (key.empty()) {
            return;
        }
        GameEntry::Resource().LoadAsset(key, {[alive, use](const std::shared_ptr<engine::Asset>& asset) {
                                                  auto picture =
                                                      std::dynamic_pointer_cast<engine::TextureAsset>(asset);
                                                  if (!alive.expired() && picture && picture->GetImage()) {
                                                      use(picture->GetImage());
                                                  }
                                              },
                                              [](const std::string&, const std::string&) {}});
    };
    for (size_t i = 0; i < sprs.size(); ++i) {
        load(m_sprKeys[i], [this, i](std::shared_ptr<const engine::Texture> picture) {
            sprs[i] = std::move(picture);
            // Cards made before their picture arrived get it now.
            for (DesRole* card : desRoles) {
                // Index 1 is the selected background and index 0 the plain one: for i == 1 only
                // cDesRole passes this test, for i == 0 every card but cDesRole.
                if ((card == cDesRole) == (i == 1)) {
                    card->SetBg(sprs[i]);
                }
            }
        });
    }
    load(m_statusKey,
         [this](std::shared_ptr<const engine::Texture> picture) { tex2DStatus[0] = std::move(picture); });
}

void UIDes::OnOpen(const std::any& userData) {
    XUIForm::OnOpen(userData);
    // CreateDesRole builds one card per entry of this list, so it is fetched before that call.
    tabletDetatilsTabletsItems = GameEntry::UserInfo().GetTabletDetatilsItemList();
    ApplyPage(userData);
    engine::EventBus& bus = GameEntry::Event();
    // Both subscriptions last from here to OnClose, which resets them, so a picked photo or typed
    // text reaches the screen only while it is open.
    m_photoPath = engine::EventSubscription(
        bus, NativateCallPhotoEventArgs::EventID(), [this](const void*, const engine::GameEventArgs& e) {
            ReceivePath(static_cast<const NativateCallPhotoEventArgs&>(e).Path);
        });
    m_inputContent = engine::EventSubscription(
        bus, GetAInputeContentEventArgs::EventID(), [this](const void*, const engine::GameEventArgs& e) {
            ReceiveInputContent(static_cast<const GetAInputeContentEventArgs&>(e).Content);
        });
    CreateDesRole();
}

void UIDes::RefreshData(const std::any& userData) {
    ApplyPage(userData);
}

void UIDes::ApplyPage(const std::any& userData) {
    // The pointer form of any_cast gives null when userData is empty or not a bool, which selects
    // the details page.
    const bool* flag = std::any_cast<bool>(&userData);
    isPhotoShow = flag && *flag;
    SetActive(svDes, !isPhotoShow);
    SetActive(svPhoto, isPhotoShow);
}

void UIDes::CreateDesRole() {
    if (!rolePar) {
        return;
    }
    GameEntry::Routines().Start(
        &m_cardBuilder,
        desRolePerfab.Create(tabletDetatilsTabletsItems, rolePar->Ref(),
                             [this](DesRole& card, engine::Node& par, const GroupTabletItems& item) {
                                 // Bind comes before Init so that the card already has its screen
                                 // and backend when it is initialised.
                                 card.Bind(*this, m_backend);
                                 card.Init(par, item.tabletId);
                                 // The picture may still be null here; LoadLayoutPictures hands it
                                 // to existing cards once it arrives.
                                 card.SetBg(sprs[0]);
                                 // Added before the test below: the size is 1 only for the first
                                 // card, so later cards do not take the selection.
                                 desRoles.push_back(&card);
                                 // The first card is selected once its details are in.
                                 if (desRoles.size() == 1) {
                                     card.OnClickInit();
                                 }
                             }));
}

void UIDes::OnBtnRoleClick(const TabletDetatilsResult& details, DesRole& card) {
    // Set first because the edit record, the tiles and the biography below are all taken from it.
    // An answer without tablets gives a default record instead of keeping the former person's
    // data.
    cTabletData = details.tablets.empty() ? TabletDetatilsTabletsItem{} : details.tablets.front();
    if (txtGift) {
        std::string gifts;
        for (const worshipListItem& gift : details.worshipList) {
            gifts += XHelper::GetItemType(gift.itemType) + std::to_string(gift.itemNum) + " ";
        }
        txtGift->SetText(gifts);
    }
    tableCreate1 = TabletEditRecord::From(cTabletData);
    // The reset has to precede the load: LoadTabletsImg skips ids still in cLoadImgs, so without
    // it the old tiles would stay among the new ones.
    TabletsImgReset();
    LoadTabletsImg(details.isEdit);
    ShowBiography(cTabletData.biography);
    // The old selection is undone before the new one is made, so pressing the card that is already
    // selected still ends with it selected.
    if (cDesRole) {
        cDesRole->SetBg(sprs[0]);
    }
    for (DesRole* role : desRoles) {
        role->SetUnSelect();
    }
    card.SetSelect(sprs[1]);
    cDesRole = &card;
}

void UIDes::ShowBiography(const std::string& biography) {
    if (!btnTextDes) {
        return;
    }
    btnTextDes->SetText(biography.empty() ? kBiographyHint : biography);
    btnTextDes->SetColor(biography.empty() ? kHintColor : kInk);
}

void UIDes::OnBtnTextDes() {
    // Having no selected card is answered like a missing edit right, since both fail this test.
    if (cDesRole && cDesRole->tabletDetatils.isEdit) {
        GameEntry::NativateCall().OpenKeyboardWithContentFromUlvar(cDesRole->GetRoleBioraphy(),
                                                                   kBiographyHint, 0, kBiographyMaxChars);
    } else {
        ToastText("没有权限修改");
    }
}

CallBack<> UIDes::RefreshSelected() {
    std::weak_ptr<bool> alive = m_alive;
    // The selection may change, or OnClose may destroy the card, while a request is under way, so
    // the card is looked up on running instead of being captured.
    return [this, alive] {
        if (!alive.expired() && cDesRole) {
            cDesRole->OnClickInit();
        }
    };
}

void UIDes::ReceiveInputContent(const std::string& text) {
    if (!cDesRole) {
        return;
    }
    // An edit sends the whole record, so the text goes into tableCreate1, which also carries the
    // picture list.
    tableCreate1.biography = text;
    EditTabletInfo(tableCreate1, RefreshSelected());
}

void UIDes::ReceivePath(const std::vector<std::string>& paths) {
    if (!cDesRole || paths.empty()) {
        return;
    }
    if (static_cast<int>(cLoadImgs.size()) > kMaxPictures) {
        ToastText("已经超过数量限制，不能上传");
        return;
    }
    // The new pictures go into a copy: should the edit fail, a later edit must not send them again.
    TableCreate edit = tableCreate1;
    // The edit carries the pictures already listed plus one entry per path: a list of three and
    // two new paths send five entries.
    for (const std::string& path : paths) {
        edit.imageList.push_back({"", path});
    }
    EditTabletInfo(edit, RefreshSelected());
}

void UIDes::EditTabletInfo(const TableCreate& edit, CallBack<> callBack) {
    // callBack is run here without a check on the screen, so it must guard itself against a screen
    // that has gone, as the one from RefreshSelected does.
    RequestRecord<std::string>(m_backend.send, api::EditTablet(edit), {}, [callBack](const std::string&) {
        ToastText("修改成功");
        Invoke(callBack);
    });
}

void UIDes::TabletsImgReset() {
    // The builder is stopped first; a tile it added after the clearing would belong to the former
    // record.
    GameEntry::Routines().StopAll(&m_tileBuilder);
    for (UIPhotoShowItem* tile : uIPhotoShows) {
        tile->Desthis();
    }
    uIPhotoShows.clear();
    cLoadImgs.clear();
}

void UIDes::LoadTabletsImg(bool isdelete) {
    // Kept in a member because the routine started below reads it for each tile as that tile is
    // built.
    m_tileEdit = isdelete;
    if (bttnPhotoAdd) {
        bttnPhotoAdd->GetNode().SetActive(isdelete);
    }
    if (!photoPar) {
        return;
    }
    // ids is a copy because cLoadImgs gains an id only when its tile is built. Adding each
    // accepted id to the copy also drops repeats within one record: with nothing loaded, images a,
    // b, a give tiles for a and b only.
    std::vector<std::string> ids = cLoadImgs;
    std::vector<ImgInfo> fresh;
    for (const ImgInfo& image : cTabletData.images) {
        if (std::find(ids.begin(), ids.end(), image.imageId) == ids.end()) {
            ids.push_back(image.imageId);
            fresh.push_back(image);
        }
    }
    GameEntry::Routines().Start(
        &m_tileBuilder,
        photoShowItemPerfab.Create(std::move(fresh), photoPar->Ref(),
                                   [this](UIPhotoShowItem& tile, engine::Node& par, const ImgInfo& image) {
                                       tile.Bind(*this, m_backend);
                                       tile.Init(par, image);
                                       tile.ShowBtn(m_tileEdit);
                                       // The two lists grow together, one entry each per tile, and
                                       // OnBtnPhotoDel takes the picture out of both.
                                       cLoadImgs.push_back(image.imageId);
                                       uIPhotoShows.push_back(&tile);
                                   }));
}

void UIDes::OnBtnPhotoAdd() {
    const int count = static_cast<int>(cLoadImgs.size());
    if (count > kMaxPictures) {
        ToastText("已经超过数量限制，不能选择");
        return;
    }
    // The argument is the room left: 17 built tiles give 20 - 17 = 3.
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::GetPhoto, UIGetPhotoArgs{kMaxPictures - count});
}

void UIDes::OnBtnPhotoDel(const std::string& photoID) {
    // An id without a built tile, or one whose deletion has already succeeded, sends no request.
    if (std::find(cLoadImgs.begin(), cLoadImgs.end(), photoID) == cLoadImgs.end()) {
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    // Its failures are told even after the screen went.
    RequestRecord<std::string>(
        m_backend.send, api::DeleteImage(photoID), {}, [this, alive, photoID](const std::string&) {
            if (alive.expired()) {
                return;
            }
            std::erase(cLoadImgs, photoID);
            auto tile = std::find_if(uIPhotoShows.begin(), uIPhotoShows.end(), [&](const UIPhotoShowItem* t) {
                return t->imagesItem.imageId == photoID;
            });
            if (tile == uIPhotoShows.end()) {
                return;
            }
            // Copied before Desthis, since it is still needed to find the matching entry in
            // tableCreate1 once the tile has been dismissed.
            const std::string url = (*tile)->imagesItem.imageUrl;
            (*tile)->Desthis();
            uIPhotoShows.erase(tile);
            // The edit record has to lose the picture too, or the next edit would send it again.
            // Entries are matched by imageUrl and the first match is removed.
            auto entry = std::find_if(tableCreate1.imageList.begin(), tableCreate1.imageList.end(),
                                      [&](const ImageListItem& item) { return item.imageUrl == url; });
            if (entry != tableCreate1.imageList.end()) {
                tableCreate1.imageList.erase(entry);
            }
            JustRefreshInfo();
        });
}

void UIDes::JustRefreshInfo() {
    UserInfoCompoent& state = GameEntry::UserInfo();
    std::weak_ptr<bool> alive = m_alive;
    // The visit keeps the new group tablet even when this screen went meanwhile.
    RequestRecord<GroupTabletResult>(
        m_backend.send, api::GroupTabletAdd(state.AncestralHallId(), state.StID, GroupTabletIds(state)), {},
        [this, alive](GroupTabletResult result) {
            UserInfoCompoent& st = GameEntry::UserInfo();
            st.groupResult = std::move(result);
            if (alive.expired()) {
                return;
            }
            // The screen's own list is taken again from the new result, but of the cards only the
            // selected one asks for its details again.
            tabletDetatilsTabletsItems = st.GetTabletDetatilsItemList();
            if (cDesRole) {
                cDesRole->GetTabletInfo();
            }
        });
}

void UIDes::ShowPlaceholder() {
    // A moving picture shown before would go on drawing over whatever comes next.
    if (videoPlayer) {
        videoPlayer->Stop();
    }
    // A video opened earlier must not size the view once the placeholder has taken its place;
    // OnBtnVideoShow sets the flag again after this call.
    m_videoSizePending = false;
    if (imgBigShow) {
        imgBigShow->SetTexture(tex2DStatus[0]);
        if (tex2DStatus[0]) {
            imgBigShow->SetNativeSize();
        }
        if (engine::RectTransform* rect = imgBigShow->GetNode().Rect()) {
            rect->SetAnchoredPosition({0, 0});
        }
    }
    SetActive(imgBigBg, true);
}

void UIDes::FitBigShow(const glm::vec2& size) {
    if (engine::RectTransform* rect = imgBigShow ? imgBigShow->GetNode().Rect() : nullptr) {
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition({0, 0});
    }
}

void UIDes::OnBtnPhotoShow(const std::string& url) {
    // Each request remembers its serial. If the photo with serial 4 is still loading when serial 5
    // is opened, its answer finds 4 != 5 and is dropped, so a late picture cannot replace a newer
    // one.
    const int serial = ++m_bigSerial;
    ShowPlaceholder();
    std::weak_ptr<bool> alive = m_alive;
    m_backend.getPic(url, [this, alive, serial](bool isSuccess, std::shared_ptr<engine::Texture> picture) {
        if (!isSuccess || !picture || alive.expired() || serial != m_bigSerial || !imgBigShow) {
            return;
        }
        imgBigShow->SetTexture(picture);
        FitBigShow(PictureFit::FitInside(
            {PictureFit::kBigWidth, PictureFit::kBigHeight},
            {static_cast<float>(picture->Width()), static_cast<float>(picture->Height())}));
    });
}

void UIDes::OnBtnVideoShow(const std::string& url, int width, int height) {
    // A photo still loading holds an older serial, so its answer cannot cover the video.
    ++m_bigSerial;
    ShowPlaceholder();
    if (!videoPlayer) {
        return;
    }
    // The player draws into a target of its own size; the picture shows it at that size from the
    // first frame on (the placeholder, and a failed load, keep their own size).
    const glm::ivec2 size = PictureFit::RenderTargetSize(width, height);
    videoPlayer->SetTargetSize(size.x, size.y);
    videoPlayer->SetLoop(true);
    videoPlayer->Open(url);
    // Stored after ShowPlaceholder, which clears the pending flag; OnUpdate picks the size up from
    // here.
    m_videoSize = glm::vec2(size);
    m_videoSizePending = true;
}

void UIDes::OnUpdate(const engine::FrameTime& time) {
    XUIForm::OnUpdate(time);
    // The flag is dropped as it is used, so the size is set once per opened video and not on every
    // update.
    if (m_videoSizePending && videoPlayer && videoPlayer->FramesPresented() > 0) {
        m_videoSizePending = false;
        FitBigShow(m_videoSize);
    }
}

void UIDes::HideBigShow() {
    // Raising the serial makes a photo still loading fail the check in OnBtnPhotoShow, so it
    // cannot fill the hidden view.
    ++m_bigSerial;
    m_videoSizePending = false;
    if (videoPlayer) {
        videoPlayer->Stop();
    }
    SetActive(imgBigBg, false);
}

void UIDes::CreateDynamicImage(const std::string& imageId) {
    // OnBtnCreate takes the picture to order from this member, so it is set before the order panel
    // can appear.
    cImgID = imageId;
    std::weak_ptr<bool> alive = m_alive;
    // Its failures are told even after the screen went.
    RequestRecord<PictureUseInfo>(
        m_backend.send, api::DynamicPictureUseInfo(), {}, [this, alive](PictureUseInfo info) {
            if (alive.expired()) {
                return;
            }
            if (first) {
                first->SetText(Format("原价：{0} 思念币", std::to_string(info.originalCost)));
                first->GetNode().SetActive(info.isFist);
            }
            if (txtAcount) {
                txtAcount->SetText(std::to_string(info.cost));
            }
            if (txtBalance) {
                txtBalance->SetText(Format("剩余思念币：{0}", std::to_string(info.balance)));
            }
            if (btnCreateLabel) {
                btnCreateLabel->SetText(info.buttonText);
            }
            if (txtWarn) {
                txtWarn->SetText(info.description);
            }
            // The panel opens only after its price, balance and button text are filled in; a
            // failed request does not open it.
            SetActive(CreateImg, true);
        });
}

void UIDes::OnBtnCreate() {
    if (!btnCreate || !btnCreate->Interactable()) {
        return;
    }
    // Disabled until the answer, so a second press stops at the check above and sends no second
    // order.
    btnCreate->SetInteractable(false);
    // Every answer makes the button pressable again; a refusal is the short balance, told by its panel.
    RequestText(m_backend.send, api::GenerateDynamicPicture(cImgID),
                AnswerTo::While(m_alive).OrElse([this] { btnCreate->SetInteractable(true); }),
                [this](const std::string& text) {
                    // Done before the text is parsed, so success and refusal alike leave the
                    // button usable.
                    btnCreate->SetInteractable(true);
                    DealBaseArgsJson<std::string>(
                        text,
                        [this](const std::string&) {
                            ToastText("正在生成中，请等待。。。");
                            SetActive(CreateImg, false);
                            // The wallet shown elsewhere follows the charge.
                            GameEntry::UserInfo().RefreshUserWallet({});
                            Invoke(RefreshSelected());
                        },
                        SilentFailure{[this] { noMoney.Show(); }});
                });
}

void UIDes::OnBtnNoMoney() {
    noMoney.OnBtnNoMoney();
}

void UIDes::OnBtnClose() {
    UIExtension::CloseUIForm(GameEntry::UI(), UIFormId::XxUI);
    // The request does not depend on this screen: its callback captures nothing and works on
    // GameEntry::UserInfo, so Close may follow at once.
    RefreshInfo();
    Close();
}

void UIDes::RefreshInfo() {
    UserInfoCompoent& state = GameEntry::UserInfo();
    RequestRecord<GroupTabletResult>(
        m_backend.send, api::GroupTabletAdd(state.AncestralHallId(), state.StID, GroupTabletIds(state)), {},
        [](GroupTabletResult result) {
            UserInfoCompoent& st = GameEntry::UserInfo();
            st.groupResult = std::move(result);
            // The house is looked up when the answer comes and may be null then; the new group
            // result is kept either way.
            if (st.CHouse) {
                st.CHouse->OnUserEnter();
            }
        });
}

void UIDes::OnClose(bool isShutdown, const std::any& userData) {
    // Stopped before the cards are destroyed, so no further card joins desRoles during or after
    // the clearing.
    GameEntry::Routines().StopAll(&m_cardBuilder);
    for (DesRole* card : desRoles) {
        card->GetNode().Destroy();
    }
    desRoles.clear();
    // It would otherwise point at a destroyed card; callbacks that come later test it and do
    // nothing.
    cDesRole = nullptr;
    ShowBiography("");
    TabletsImgReset();
    HideBigShow();
    SetActive(CreateImg, false);
    SetActive(noMoney.WarnNomoney, false);
    m_photoPath.Reset();
    m_inputContent.Reset();
    XUIForm::OnClose(isShutdown, userData);
}

void UIDes::OnDestroy() {
    // Dropping m_alive first expires the weak references held by pending callbacks, so the answers
    // they wait for no longer touch the members.
    m_alive.reset();
    // The routines are reached through GameEntry, so they are stopped only while it is still
    // filled.
    if (GameEntry::IsFilled()) {
        GameEntry::Routines().StopAll(&m_cardBuilder);
        GameEntry::Routines().StopAll(&m_tileBuilder);
    }
    XUIForm::OnDestroy();
}

}  // namespace hall
