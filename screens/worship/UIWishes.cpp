/*
 * Runs a sky of wish lanterns and the details panel over it. Opening the screen requests a page of
 * wishes; the answer starts a routine that loads prefabs and pictures when they are missing, then
 * hangs the records in boxes at random cells. A tapped lantern becomes cLantren, and likes,
 * comments and deletion act on that lantern's word id. Answers come back later, so they are
 * checked against m_alive, m_listSerial or the open lantern before they change the screen.
 * Reloading and closing raise m_listSerial, which drops pages still under way.
 */
#include "screens/worship/UIWishes.h"

#include "backend/RequestRecord.h"
#include "backend/WishApi.h"
#include "bridge/BridgeEvents.h"
#include "bridge/NativateCall.h"
#include "bridge/ToastText.h"
#include "core/AssetUtility.h"
#include "core/AwaitableExtension.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "engine/resource/Asset.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/worship/UICommentGrid.h"
#include "screens/worship/UILantern.h"
#include "state/UserInfoCompoent.h"
#include "state/VisitSender.h"
#include "ui/NodeHelpers.h"
#include "ui/PullPaging.h"
#include "ui/ScrollviewListener.h"
#include "ui/UIPopup.h"

namespace hall {

// An absent field leaves the keys as they are. Only the keys are stored here; RefreshLantern loads
// the pictures when the first lanterns are needed.
void UIWishes::ReadFields(UIWishes& form, engine::FieldReader& f) {
    if (const nlohmann::json* keys = f.Raw("texture2Ds")) {
        if (!keys->is_array()) {
            return f.Fail("field 'texture2Ds' must be a list of picture keys");
        }
        form.m_textureKeys.clear();
        for (const auto& key : *keys) {
            if (!key.is_string()) {
                return f.Fail("field 'texture2Ds' must be a list of picture keys");
            }
            form.m_textureKeys.push_back(key.get<std::string>());
        }
    }
}

UIWishes::Random& UIWishes::DefaultRandom() {
    static Random random{std::random_device{}()};
    return random;
}

void UIWishes::OnInit(const std::any& userData) {
    XUIForm::OnInit(userData);
    // Sender and random source are filled in only when still unset, so UseSend and UseRandom must
    // be called before OnInit to take effect from the start.
    if (!m_send) {
        m_send = VisitSender();
    }
    if (!m_random) {
        m_random = &DefaultRandom();
    }
    engine::Node& node = GetNode();
    traWishesShow = XFinder::FindNode(node, "WishesShow");
    btnClose = FindChild<engine::Button>("btnClose");
    scrollview = FindChild<ScrollviewListener>("WishesScrollview");
    wishesWarn = XFinder::FindNode(node, "wishesWarn");
    btnWishes = FindChild<engine::Button>("btnWishes");
    imgLanernPar = scrollview ? XFinder::FindNode(scrollview->GetNode(), "imgLanernPar") : nullptr;
    if (scrollview) {
        scrollview->callback1 = [this](bool shown) {
            if (wishesWarn) {
                wishesWarn->SetActive(shown);
            }
        };
        scrollview->callback2 = [this] { OnNextPage(); };
    }
    traWishesGridShow = XFinder::FindNode(node, "WishesGridShow");
    // The panel's widgets are looked up below the panel itself. Without the panel they stay null,
    // which is why ShowDetails tests each one before use.
    if (traWishesGridShow) {
        engine::Node& panel = *traWishesGridShow;
        btnWishesGridClose = FindChild<engine::Button>(panel, "btnWishesGridClose");
        txtWishesGridShow = FindChild<engine::Text>(panel, "txtShow");
        btnDelete = FindChild<engine::Button>(panel, "btnDelete");
        btnReview = FindChild<engine::Button>(panel, "btnReview");
        btnLike = FindChild<engine::Button>(panel, "btnLike");
        if (btnLike) {
            txtLikeCount = FindChild<engine::Text>(btnLike->GetNode(), "txtCount");
            btnLikeMask = XFinder::FindNode(btnLike->GetNode(), "btnLikeMask");
        }
        imgIcon = FindChild<engine::RawImage>(panel, "Icon");
        txtName = FindChild<engine::Text>(panel, "txtName");
        txtTime = FindChild<engine::Text>(panel, "txtTime");
        traCommentPar = XFinder::FindNode(panel, "traCommentPar");
    }
    RegisterBtnListener(btnClose, [this] { OnBtnClose(); });
    RegisterBtnListener(btnWishes, [this] { OpenKeyboard(true); });
    RegisterBtnListener(btnReview, [this] { OpenKeyboard(false); });
    RegisterBtnListener(btnDelete, [this] { OnWishesDel(); });
    RegisterBtnListener(btnLike, [this] { OnWishesLike(); });
    // Closing the details brings the sky's own close button back.
    RegisterBtnListener(btnWishesGridClose, [this] { HideDetails(); });
}

void UIWishes::OnOpen(const std::any& userData) {
    XUIForm::OnOpen(userData);
    // Must be set before LoadWishesList, which puts it into the request.
    groupID = GameEntry::UserInfo().GetTabletID();
    LoadWishesList();
    // The subscription lasts from open to close: OnClose resets it, so typed text does not reach a
    // closed screen.
    m_input =
        engine::EventSubscription(GameEntry::Event(), GetAInputeContentEventArgs::EventID(),
                                  [this](const void*, const engine::GameEventArgs& e) {
                                      ReceiveInputContent(static_cast<const GetAInputeContentEventArgs&>(e));
                                  });
}

// Asks for pageSize + 1 records, five with the default of 4. That matches PlaceLanterns, where a
// box counts as full once cBoxCount is above pageSize, so a full page fills one box.
void UIWishes::LoadWishesList() {
    std::weak_ptr<bool> alive = m_alive;
    const int serial = m_listSerial;
    // A page of a list that was reloaded meanwhile is not shown.
    RequestRecord<WisheslistResult>(
        m_send, api::WishesList(groupID, cPage, pageSize + 1),
        AnswerTo::While([this, alive, serial] { return !alive.expired() && serial == m_listSerial; }),
        [this](WisheslistResult page) {
            wisheslistResult = page;
            // The address of m_builders is the owner key of the screen's routines; OnDestroy stops
            // them by the same key.
            GameEntry::Routines().Start(&m_builders, RefreshLantern(std::move(page.records)));
        });
}

// wisheslistResult holds the latest accepted page, and its page count decides whether there is
// another one to ask for.
void UIWishes::OnNextPage() {
    if (AdvancePage(cPage, wisheslistResult.pages)) {
        LoadWishesList();
    }
}

// Takes the records by value because the routine can be suspended at the loads below, long after
// the caller's page is gone. Prefabs and pictures stay in members, so later pages skip the
// loading.
engine::Routine UIWishes::RefreshLantern(std::vector<WisheslistRecordsItem> records) {
    const int serial = m_listSerial;
    if (!imgLanernBoxPerfab) {
        imgLanernBoxPerfab = co_await AwaitableExtension::AwaitLoadCompoent<engine::RectTransform>(
            AssetUtility::GetUIGridFormAsset("UILanternBox"));
    }
    if (!imgLanernPerfab) {
        imgLanernPerfab = co_await AwaitableExtension::AwaitLoadCompoent<UILantern>(
            AssetUtility::GetUIGridFormAsset("UILantern"));
    }
    if (texture2Ds.empty()) {
        for (const std::string& key : m_textureKeys) {
            auto picture = co_await AwaitableExtension::AwaitLoadAsset<engine::TextureAsset>(key);
            // A picture that fails to load is left out, and the lanterns choose among the rest.
            if (picture && picture->GetImage()) {
                texture2Ds.push_back(picture->GetImage());
            }
        }
    }
    // A reload or close during the loads changes m_listSerial, and these records then belong to a
    // sky already cleared. The prefabs are tested here too, since a load may have given nothing.
    if (serial == m_listSerial && imgLanernBoxPerfab && imgLanernPerfab && imgLanernPar) {
        PlaceLanterns(records);
    }
}

// Makes the box that the next lanterns go into and resets everything counted per box: its free
// cells, its lantern count and its cell size. n is the number of records in the page being placed.
void UIWishes::NewLanternBox(int n) {
    engine::Node* box = engine::Prefab::Clone(imgLanernBoxPerfab->GetNode(), *imgLanernPar);
    cLanternBox = box ? box->Ref() : engine::NodeRef();
    if (!box) {
        return;
    }
    box->SetLocalScale(glm::vec3(1));
    RPos = GetXYPos(n);
    cBoxCount = 0;
    // The division is done in whole numbers. Five records give cells of 260 by 110; three give 433
    // by 183, dropping the remainder.
    xFactor = n > 0 ? static_cast<float>(kLanternColumns / n) : 0;
    yFactor = n > 0 ? static_cast<float>(kLanternRows / n) : 0;
}

// Continues in the box left by the previous page while it has room, so one page can be spread over
// two boxes. An empty page makes no box.
void UIWishes::PlaceLanterns(const std::vector<WisheslistRecordsItem>& records) {
    const int n = static_cast<int>(records.size());
    for (const WisheslistRecordsItem& record : records) {
        // A box with no free cell left (a short reply followed by a longer one) is full as well.
        if (!cLanternBox || cLanternBox.Get()->IsDestroyed() || cBoxCount > pageSize || RPos.empty()) {
            // Passes the size of the whole page, even when only some of its records are still to
            // be placed.
            NewLanternBox(n);
            if (!cLanternBox) {
                return;
            }
        }
        engine::Node* node = engine::Prefab::Clone(imgLanernPerfab->GetNode(), *cLanternBox.Get());
        UILantern* lantern = node ? node->GetComponent<UILantern>() : nullptr;
        if (!lantern) {
            return;
        }
        std::shared_ptr<const engine::Texture> picture;
        // The range of the distribution includes both ends, hence size() - 1, which would wrap
        // around on an empty list. With no picture the lantern keeps the one from its prefab.
        if (!texture2Ds.empty()) {
            std::uniform_int_distribution<size_t> pick(0, texture2Ds.size() - 1);
            picture = texture2Ds[pick(*m_random)];
        }
        // Taking the cell out of RPos keeps two lanterns of a box off the same cell.
        const glm::ivec2 p = RPos.front();
        RPos.erase(RPos.begin());
        // Rows grow downwards from the box's top-left, so y is negated. In a page of five, cell
        // (4, 2) lands at x = 4 * 260 + 50 = 1090 and y = -220.
        lantern->SetUIWishes(
            this, picture,
            {static_cast<float>(p.x) * xFactor + kLanternLeft, -(static_cast<float>(p.y) * yFactor), 0},
            *cLanternBox.Get());
        lantern->Show(record.wordId, record.word, record.userName);
        ++cBoxCount;
    }
}

// Draws a column and a row for each point and removes both from their lists, so neither comes up
// again. For length 3 a result may be (2,0), (0,1), (1,2). A length of 0 gives an empty list.
std::vector<glm::ivec2> UIWishes::GetXYPos(int length) {
    std::vector<int> xs;
    std::vector<int> ys;
    for (int i = 0; i < length; ++i) {
        xs.push_back(i);
        ys.push_back(i);
    }
    // left must not be empty. The loop below ensures that, as xs and ys start with equal lengths
    // and lose one value each per turn.
    auto draw = [this](std::vector<int>& left) {
        std::uniform_int_distribution<size_t> pick(0, left.size() - 1);
        const size_t index = pick(*m_random);
        const int value = left[index];
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
        return value;
    };
    std::vector<glm::ivec2> points;
    while (!xs.empty()) {
        const int x = draw(xs);
        points.push_back({x, draw(ys)});
    }
    return points;
}

// Gives null when no details are open or the lantern's node was destroyed since. Callbacks call
// this again instead of keeping a pointer, because a reload destroys the lanterns.
UILantern* UIWishes::CurrentLantern() const {
    engine::Node* node = cLantren.Get();
    return node && !node->IsDestroyed() ? node->GetComponent<UILantern>() : nullptr;
}

void UIWishes::WishesGridShow(UILantern& lantern) {
    // Set before the request, since the picture and comment answers are matched against this
    // lantern.
    cLantren = lantern.GetNode().Ref();
    RefreshCWishesData(lantern.GetWordID());
}

// Serves both opening a wish and refreshing it after a like, so the count and the like mask shown
// come from the backend.
void UIWishes::RefreshCWishesData(const std::string& keyWord) {
    RequestRecord<WisheslistRecordsItem>(m_send, api::WishesDetails(keyWord), AnswerTo::While(m_alive),
                                         [this](const WisheslistRecordsItem& item) { ShowDetails(item); });
}

void UIWishes::ShowDetails(const WisheslistRecordsItem& item) {
    if (btnDelete) {
        btnDelete->GetNode().SetActive(item.isDelete);
    }
    if (traWishesGridShow) {
        traWishesGridShow->SetActive(true);
    }
    // Hidden while the details are open; HideDetails shows it again.
    if (btnClose) {
        btnClose->GetNode().SetActive(false);
    }
    if (!item.userIcon.empty()) {
        std::weak_ptr<bool> alive = m_alive;
        // Copied because item is only a reference and the download can finish after it is gone.
        const std::string wordId = item.wordId;
        DownLoadImg(item.userIcon,
                    [this, alive, wordId](bool isSuccess, std::shared_ptr<engine::Texture> texture) {
                        // A picture that arrives after another wish was opened is not that wish's.
                        if (!alive.expired() && isSuccess && imgIcon && CurrentLantern() &&
                            CurrentLantern()->GetWordID() == wordId) {
                            imgIcon->SetTexture(std::move(texture));
                        }
                    });
    }
    if (txtWishesGridShow) {
        txtWishesGridShow->SetText(item.word);
    }
    if (txtLikeCount) {
        txtLikeCount->SetText(std::to_string(item.likeCount));
    }
    if (btnLikeMask) {
        btnLikeMask->SetActive(item.isLike);
    }
    if (txtName) {
        txtName->SetText(item.userName);
    }
    if (txtTime) {
        txtTime->SetText(item.time);
    }
    GameEntry::Routines().Start(&m_builders, RefreshCommentList());
}

// Clearing cLantren also makes late comment and picture answers fail their check, so they cannot
// fill the closed panel.
void UIWishes::HideDetails() {
    if (traWishesGridShow) {
        traWishesGridShow->SetActive(false);
    }
    if (btnClose) {
        btnClose->GetNode().SetActive(true);
    }
    cLantren = {};
    DestroyChildren(traCommentPar);
}

engine::Routine UIWishes::RefreshCommentList() {
    if (!CommentGridPerfab) {
        CommentGridPerfab = co_await AwaitableExtension::AwaitLoadCompoent<UICommentGrid>(
            AssetUtility::GetUIGridFormAsset("UICommentGrid"));
    }
    // Tested after the load, since the details may have been closed while the routine was waiting.
    if (!CurrentLantern() || !CommentGridPerfab) {
        co_return;
    }
    const std::string wordId = CurrentLantern()->GetWordID();
    RequestRecord<CommentResult>(
        m_send, api::CommentList(1, wordId), AnswerTo::While(m_alive), [this, wordId](CommentResult page) {
            if (!CurrentLantern() || CurrentLantern()->GetWordID() != wordId || !traCommentPar) {
                return;
            }
            // The old rows go only once the new ones have arrived, so the list does not stand
            // empty during the request.
            DestroyChildren(traCommentPar);
            for (const CommentGrid& record : page.records) {
                engine::Node* node = engine::Prefab::Clone(CommentGridPerfab->GetNode(), *traCommentPar);
                auto* row = node ? node->GetComponent<UICommentGrid>() : nullptr;
                if (!row) {
                    return;
                }
                row->Init(*traCommentPar, record);
                // Rows send through the same sender as the screen, including one given by a test.
                row->SetSend(m_send);
            }
        });
}

void UIWishes::OpenKeyboard(bool wishes) {
    // Remembered because the text comes back later through an event; ReceiveInputContent uses this
    // flag to tell a wish from a comment.
    isWishes = wishes;
    GameEntry::NativateCall().OpenKeyboardWithContentFromUlvar("", wishes ? "请输入寄语" : "请输入评论", 0,
                                                               wishes ? kMaxWish : kMaxComment);
}

void UIWishes::ReceiveInputContent(const GetAInputeContentEventArgs& e) {
    // Empty input sends nothing.
    if (e.Content.empty()) {
        return;
    }
    if (isWishes) {
        AddWishes(e.Content);
    } else {
        AddComment(e.Content);
    }
}

void UIWishes::AddWishes(const std::string& content) {
    // The backend's message is told on success too.
    RequestText(m_send, api::WishesAdd(groupID, content), AnswerTo::While(m_alive),
                [this](const std::string& text) {
                    // The envelope is decoded here, not by RequestRecord, because the message is
                    // needed for success and failure alike. An unreadable reply ends without a
                    // toast.
                    auto reply = deal_detail::DecodeEnvelope<std::string>(text);
                    if (!reply) {
                        return;
                    }
                    ToastText(reply->message);
                    if (reply->success) {
                        ReloadWishes();
                    }
                });
}

// A comment needs an open wish; if the details were closed while typing, the text is dropped.
void UIWishes::AddComment(const std::string& content) {
    if (!CurrentLantern()) {
        return;
    }
    RequestRecord<std::string>(m_send, api::CommentAdd(CurrentLantern()->GetWordID(), content),
                               AnswerTo::While(m_alive), [this](const std::string& result) {
                                   ToastText(result);
                                   GameEntry::Routines().Start(&m_builders, RefreshCommentList());
                               });
}

void UIWishes::OnWishesLike() {
    if (!CurrentLantern()) {
        return;
    }
    const std::string wordId = CurrentLantern()->GetWordID();
    RequestRecord<std::string>(m_send, api::WishesLike(wordId), AnswerTo::While(m_alive),
                               [this, wordId](const std::string& result) {
                                   ToastText(result);
                                   RefreshCWishesData(wordId);
                               });
}

// The request is sent from the popup's callback, which can run after this screen is destroyed or
// another wish is opened. Hence the weak alive and the copied word id.
void UIWishes::OnWishesDel() {
    if (!CurrentLantern()) {
        return;
    }
    const std::string wordId = CurrentLantern()->GetWordID();
    std::weak_ptr<bool> alive = m_alive;
    PopupArgs args;
    args.Title = "提 示";
    args.Description = "确定要删除这条寄语吗？";
    args.callBack = [this, alive, wordId] {
        if (alive.expired()) {
            return;
        }
        // The backend's message is told on success too.
        RequestText(m_send, api::WishesDelete(wordId), AnswerTo::While(m_alive),
                    [this, wordId](const std::string& text) {
                        auto reply = deal_detail::DecodeEnvelope<std::string>(text);
                        if (!reply) {
                            return;
                        }
                        ToastText(reply->message);
                        if (!reply->success) {
                            return;
                        }
                        // Another wish may be open by the time the answer comes, and its details
                        // must then stay. DesThis has to run before HideDetails, which clears the
                        // reference CurrentLantern reads.
                        if (CurrentLantern() && CurrentLantern()->GetWordID() == wordId) {
                            CurrentLantern()->DesThis();
                            HideDetails();
                        }
                        ReloadWishes();
                    });
    };
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::Popup, std::move(args));
}

// The serial must rise before LoadWishesList, which captures it: going from 3 to 4 drops pages
// asked for under 3 and accepts the new one. The box reference is cleared so that new lanterns do
// not go into a destroyed box.
void UIWishes::ReloadWishes() {
    cPage = 1;
    cLanternBox = {};
    ++m_listSerial;
    DestroyChildren(imgLanernPar);
    LoadWishesList();
}

void UIWishes::OnBtnClose() {
    UIExtension::CloseUIForm(GameEntry::UI(), UIFormId::XxUI);
    Close();
}

void UIWishes::OnClose(bool isShutdown, const std::any& userData) {
    // The details belong to a lantern that goes with the sky: the next visit starts at the sky.
    HideDetails();
    DestroyChildren(imgLanernPar);
    cLanternBox = {};
    cPage = 1;
    // Pages still under way must not hang lanterns in the closed sky. Loaded prefabs and pictures
    // are kept for the next opening.
    ++m_listSerial;
    if (wishesWarn) {
        wishesWarn->SetActive(false);
    }
    m_input.Reset();
    XUIForm::OnClose(isShutdown, userData);
}

void UIWishes::OnDestroy() {
    // Expires the weak copies held by callbacks, so their checks fail from here on.
    m_alive.reset();
    if (GameEntry::IsFilled()) {
        // A routine suspended at a load would otherwise resume and use members of the destroyed
        // screen.
        GameEntry::Routines().StopAll(&m_builders);
    }
    XUIForm::OnDestroy();
}

}  // namespace hall
