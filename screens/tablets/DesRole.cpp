/*
 * Fetches one tablet's record, keeps it in tabletDetatils and shows the first tablet in it as a
 * card. Bind must come before Init, because Init sends the request straight away and
 * RequestDetails gives up silently without a backend. The answer fills the texts and then fetches
 * the picture; a tap hands the stored record to UIDes. OnClickInit repeats the request and ends by
 * acting as a tap itself.
 */
#include "screens/tablets/DesRole.h"

#include "backend/RequestRecord.h"
#include "backend/TabletApi.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/tablets/DesRoleText.h"
#include "screens/tablets/DetailsBackend.h"
#include "screens/tablets/PictureFit.h"
#include "screens/tablets/UIDes.h"

namespace hall {

void DesRole::Bind(hall::UIDes& screen, const DetailsBackend& backend) {
    uIDes = &screen;
    m_backend = &backend;
}

void DesRole::Init(engine::Node& parent, const std::any& userData) {
    XUIItemBase::Init(parent, userData);
    if (const auto* id = std::any_cast<std::string>(&userData)) {
        tabletID = *id;
    }
    txtName = FindChild<engine::Text>("txtName");
    txtTime = FindChild<engine::Text>("txtTime");
    imgIcon = FindChild<engine::RawImage>("imgIcon");
    outLine = XFinder::FindNode(GetNode(), "outLine");
    imgBg = FindChild<engine::RawImage>("imgBg");
    btnClick = GetNode().GetComponent<engine::Button>();
    // The picture node stays hidden until ShowPicture has a texture for it.
    if (imgIcon) {
        imgIcon->GetNode().SetActive(false);
    }
    RegisterBtnListener(btnClick, [this] { OnBtnClick(); });
    GetTabletInfo();
}

void DesRole::RequestDetails(CallBack<> then) {
    if (!m_backend) {
        return;
    }
    RequestRecord<TabletDetatilsResult>(m_backend->send, api::TabletDetails(tabletID),
                                        AnswerTo::While(m_alive), [this, then](TabletDetatilsResult details) {
                                            // The record and the flag are set before the follow-up
                                            // runs, because OnClickInit's follow-up calls
                                            // OnBtnClick, which does nothing while m_hasDetails is
                                            // false.
                                            tabletDetatils = std::move(details);
                                            m_hasDetails = true;
                                            Invoke(then);
                                        });
}

void DesRole::GetTabletInfo() {
    RequestDetails([this] { RefreshInfo(true); });
}

void DesRole::OnClickInit() {
    // The tap waits for the answer so that the screen receives the fresh record. Passing false
    // leaves the picture alone and saves a download.
    RequestDetails([this] {
        RefreshInfo(false);
        OnBtnClick();
    });
}

void DesRole::RefreshInfo(bool needLoad) {
    // An answer without tablets leaves texts and picture as they were; it also guards the front()
    // below.
    if (tabletDetatils.tablets.empty()) {
        return;
    }
    const TabletDetatilsTabletsItem& tablet = tabletDetatils.tablets.front();
    birTime = DesRoleText::CardDate(tablet.birthData);
    deaTime = DesRoleText::CardDate(tablet.dieData);
    if (txtName) {
        txtName->SetText(DesRoleText::CardName(tablet.name));
    }
    // With both dates empty CardYears returns nothing and txtTime keeps its text.
    if (auto years = DesRoleText::CardYears(birTime, deaTime); years && txtTime) {
        txtTime->SetText(*years);
    }
    if (!needLoad) {
        return;
    }
    if (tablet.images.empty()) {
        // The last picture was deleted: the card must not go on showing it.
        if (imgIcon) {
            imgIcon->GetNode().SetActive(false);
        }
        return;
    }
    if (!m_backend || !m_backend->getPic) {
        return;
    }
    const ImgInfo& first = tablet.images.front();
    std::weak_ptr<bool> alive = m_alive;
    m_backend->getPic(PictureFit::ThumbnailOrWhole(first.imageUrl, first.width, first.height),
                      [this, alive](bool isSuccess, std::shared_ptr<engine::Texture> picture) {
                          // A failed download or a null texture changes nothing, so a picture
                          // already on the card stays. The alive check must precede ShowPicture,
                          // which uses members.
                          if (isSuccess && picture && !alive.expired()) {
                              ShowPicture(picture);
                          }
                      });
}

void DesRole::ShowPicture(const std::shared_ptr<engine::Texture>& picture) {
    if (!imgIcon) {
        return;
    }
    imgIcon->SetTexture(picture);
    // The picture is sized from the background's current size and its own pixel size. If either
    // rect is missing, it is still shown, at the size its node already has.
    const engine::RectTransform* background = imgBg ? imgBg->GetNode().Rect() : nullptr;
    if (engine::RectTransform* rect = imgIcon->GetNode().Rect(); rect && background) {
        rect->SetSizeDelta(PictureFit::Cover(background->Size(), {static_cast<float>(picture->Width()),
                                                                  static_cast<float>(picture->Height())}));
        rect->SetAnchoredPosition({0, 0});
    }
    imgIcon->GetNode().SetActive(true);
}

// Taps before the first answer are ignored, as there is no record to hand over yet.
void DesRole::OnBtnClick() {
    if (m_hasDetails && uIDes) {
        uIDes->OnBtnRoleClick(tabletDetatils, *this);
    }
}

// Gives an empty text both before the first answer and when the record holds no tablet.
std::string DesRole::GetRoleBioraphy() const {
    return tabletDetatils.tablets.empty() ? std::string() : tabletDetatils.tablets.front().biography;
}

void DesRole::SetBg(const std::shared_ptr<const engine::Texture>& picture) {
    if (imgBg && picture) {
        imgBg->SetTexture(picture);
        imgBg->SetNativeSize();
    }
}

// The outline is switched on even when picture is null; SetBg then keeps the old background.
void DesRole::SetSelect(const std::shared_ptr<const engine::Texture>& picture) {
    SetBg(picture);
    if (outLine) {
        outLine->SetActive(true);
    }
}

void DesRole::SetUnSelect() {
    if (outLine) {
        outLine->SetActive(false);
    }
}

}  // namespace hall
