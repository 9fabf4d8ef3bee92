#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "backend/ApiSend.h"
#include "backend/records/WishRecords.h"
#include "core/CallBack.h"
#include "engine/base/Routine.h"
#include "engine/events/EventBus.h"
#include "ui/XUIForm.h"

namespace engine {
class FieldReader;
class RawImage;
class RectTransform;
class Text;
class Texture;
}  // namespace engine

namespace hall {

class GetAInputeContentEventArgs;
class ScrollviewListener;
class UICommentGrid;
class UILantern;

// The wishes of the current group tablet, hung as lanterns in a sky that loads a page at a time as
// the user pulls past its bottom. A lantern opens its wish: author, time, text, likes, comments.
// New wishes and comments are typed in the host's keyboard.
class UIWishes : public XUIForm {
public:
    using Random = std::mt19937;

    static constexpr int kLanternColumns = 1300;
    static constexpr int kLanternRows = 550;
    static constexpr float kLanternLeft = 50;
    static constexpr int kMaxWish = 500;
    static constexpr int kMaxComment = 200;

    // Layout field "texture2Ds": the picture keys of the lanterns.
    static void ReadFields(UIWishes& form, engine::FieldReader& f);
    // The source the lanterns' places and pictures are drawn from unless a test gives its own.
    static Random& DefaultRandom();

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnDestroy() override;

    // Tests: requests go through send, places are drawn from random.
    void UseSend(ApiSender send) { m_send = std::move(send); }
    void UseRandom(Random& random) { m_random = &random; }

    void LoadWishesList();
    // The scroll view was let go past its bottom.
    void OnNextPage();
    engine::Routine RefreshLantern(std::vector<WisheslistRecordsItem> records);
    void ReceiveInputContent(const GetAInputeContentEventArgs& e);
    void AddWishes(const std::string& content);
    void AddComment(const std::string& content);
    void ReloadWishes();
    void OnBtnClose();
    // length cells of a length x length grid, no two in one row or one column.
    std::vector<glm::ivec2> GetXYPos(int length);
    void WishesGridShow(UILantern& lantern);
    void OnWishesDel();
    void OnWishesLike();
    void RefreshCWishesData(const std::string& keyWord);
    engine::Routine RefreshCommentList();

    engine::Node* traWishesShow = nullptr;
    engine::Button* btnClose = nullptr;
    ScrollviewListener* scrollview = nullptr;
    engine::Node* wishesWarn = nullptr;
    engine::Button* btnWishes = nullptr;
    engine::Node* imgLanernPar = nullptr;
    engine::Node* traWishesGridShow = nullptr;
    engine::Button* btnWishesGridClose = nullptr;
    engine::Text* txtWishesGridShow = nullptr;
    engine::Button* btnDelete = nullptr;
    engine::Button* btnReview = nullptr;
    engine::Button* btnLike = nullptr;
    engine::Text* txtLikeCount = nullptr;
    engine::Node* btnLikeMask = nullptr;
    engine::RawImage* imgIcon = nullptr;
    engine::Text* txtName = nullptr;
    engine::Text* txtTime = nullptr;
    engine::Node* traCommentPar = nullptr;

    std::vector<std::shared_ptr<const engine::Texture>> texture2Ds;
    std::shared_ptr<engine::RectTransform> imgLanernBoxPerfab;
    std::shared_ptr<UILantern> imgLanernPerfab;
    std::shared_ptr<UICommentGrid> CommentGridPerfab;

    std::string groupID;
    WisheslistResult wisheslistResult;
    bool isWishes = false;
    int cPage = 1;
    int pageSize = 4;
    engine::NodeRef cLanternBox;
    int cBoxCount = 0;
    std::vector<glm::ivec2> RPos;
    float xFactor = 1;
    float yFactor = 1;
    // The lantern whose details are open.
    engine::NodeRef cLantren;
    UILantern* CurrentLantern() const;

private:
    // Hangs the records' lanterns, in order, into the current box and new ones as boxes fill.
    void PlaceLanterns(const std::vector<WisheslistRecordsItem>& records);
    void NewLanternBox(int n);
    void ShowDetails(const WisheslistRecordsItem& item);
    void HideDetails();
    void OpenKeyboard(bool wishes);

    ApiSender m_send;
    Random* m_random = nullptr;
    std::vector<std::string> m_textureKeys;
    engine::EventSubscription m_input;
    // Bumped when the lanterns are thrown away: answers asked for before are dropped.
    int m_listSerial = 0;
    const char m_builders = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace hall
