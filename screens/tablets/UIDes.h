#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "backend/records/GroupTabletRecords.h"
#include "backend/records/TabletRecords.h"
#include "engine/base/Routine.h"
#include "engine/events/EventBus.h"
#include "screens/tablets/DetailsBackend.h"
#include "screens/tablets/UIPhotoShowItem.h"
#include "screens/worship/NoMoneyPanel.h"
#include "ui/XUIForm.h"

namespace engine {
class FieldReader;
class Node;
class RawImage;
class Text;
class Texture;
class VideoPlayer;
}  // namespace engine

namespace hall {

class DesRole;

// The details of the group tablet on the altar: a role card per person, the selected person's
// offerings and biography (details page) or pictures (photo page), the large view of a photo or a
// moving picture, and the order of a moving picture. Every edit goes to the backend at once;
// closing lets the altar show the group again.
class UIDes : public XUIForm, public PhotoTileReceiver {
public:
    static constexpr int kMaxPictures = 20;
    static constexpr int kBiographyMaxChars = 500;
    static constexpr const char* kBiographyHint = "请点击输入内容";

    // Layout fields: "sprs" (card background, selected card background) and "tex2DStatus" (the
    // placeholder of the large view), picture keys.
    static void ReadFields(UIDes& form, engine::FieldReader& f);
    // Requests and pictures through this backend instead of the registry's (tests).
    void UseBackend(DetailsBackend backend) { m_backend = std::move(backend); }

    void OnInit(const std::any& userData) override;
    // userData: the page flag, true for the photo page.
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnDestroy() override;
    void RefreshData(const std::any& userData) override;

    void CreateDesRole();
    void OnBtnRoleClick(const TabletDetatilsResult& details, DesRole& card);
    void OnBtnTextDes();
    void ReceiveInputContent(const std::string& text);
    void ReceivePath(const std::vector<std::string>& paths);
    // Sends edit as the one record of an edit; callBack runs on success.
    void EditTabletInfo(const TableCreate& edit, CallBack<> callBack);
    void TabletsImgReset();
    void LoadTabletsImg(bool isdelete);
    void OnBtnPhotoAdd();
    void JustRefreshInfo();
    void OnBtnCreate();
    void OnBtnNoMoney();
    void OnBtnClose();
    // Asks for the group again and lets the hall show it; the answer is handled after closing too.
    void RefreshInfo();
    // Hides the large view and stops a moving picture.
    void HideBigShow();

    void OnBtnPhotoDel(const std::string& photoID) override;
    void OnBtnPhotoShow(const std::string& url) override;
    void OnBtnVideoShow(const std::string& url, int width, int height) override;
    void CreateDynamicImage(const std::string& imageId) override;

    std::vector<GroupTabletItems> tabletDetatilsTabletsItems;
    std::vector<DesRole*> desRoles;
    DesRole* cDesRole = nullptr;
    TabletDetatilsTabletsItem cTabletData;
    TableCreate tableCreate1;
    std::vector<std::string> cLoadImgs;
    std::vector<UIPhotoShowItem*> uIPhotoShows;
    bool isPhotoShow = false;
    std::string cImgID;
    std::array<std::shared_ptr<const engine::Texture>, 2> sprs;
    std::array<std::shared_ptr<const engine::Texture>, 1> tex2DStatus;
    std::shared_ptr<DesRole> desRolePerfab;
    std::shared_ptr<UIPhotoShowItem> photoShowItemPerfab;

    engine::Text* txtGift = nullptr;
    engine::Node* rolePar = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Text* btnTextDes = nullptr;
    engine::Node* photoPar = nullptr;
    engine::Button* bttnPhotoAdd = nullptr;
    engine::Node* svDes = nullptr;
    engine::Node* svPhoto = nullptr;
    engine::Node* imgBigBg = nullptr;
    engine::RawImage* imgBigShow = nullptr;
    engine::VideoPlayer* videoPlayer = nullptr;
    engine::Node* CreateImg = nullptr;
    engine::Text* first = nullptr;
    engine::Text* txtAcount = nullptr;
    engine::Button* btnCreate = nullptr;
    engine::Text* btnCreateLabel = nullptr;
    engine::Text* txtWarn = nullptr;
    engine::Text* txtBalance = nullptr;
    // "WarnNomoney" with its "btnOK".
    NoMoneyPanel noMoney;

private:
    void ApplyPage(const std::any& userData);
    void ShowBiography(const std::string& biography);
    void ShowPlaceholder();
    void FitBigShow(const glm::vec2& size);
    void OnUpdate(const engine::FrameTime& time) override;
    void LoadLayoutPictures();
    engine::Routine LoadCardTemplate();
    engine::Routine LoadTileTemplate();
    // OnClickInit of the card selected when it runs (none after closing).
    CallBack<> RefreshSelected();

    DetailsBackend m_backend = DetailsBackend::FromGameEntry();
    std::array<std::string, 2> m_sprKeys;
    std::string m_statusKey;
    engine::EventSubscription m_photoPath;
    engine::EventSubscription m_inputContent;
    // Whether the tiles being built get delete buttons (the selected tablet's edit right).
    bool m_tileEdit = false;
    // Each large view asked for; a picture that arrives for an earlier one is dropped.
    int m_bigSerial = 0;
    // A moving picture whose first frame sizes the large view.
    bool m_videoSizePending = false;
    glm::vec2 m_videoSize{0};
    const char m_builders = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace hall
