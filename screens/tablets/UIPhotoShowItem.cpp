/*
 * Shows one ImgInfo as a tile and passes presses to a receiver together with the record's id or
 * address. Bind has to come before Init, because Init ends in RefreshInfo, which needs the backend
 * for the thumbnail and the face check. RefreshInfo is the hub: it asks for the thumbnail, picks
 * the state button and may start FaceDetect, whose answer replaces the record and runs RefreshInfo
 * again. Late answers are held off through m_alive.
 */
#include "screens/tablets/UIPhotoShowItem.h"

#include "backend/RequestRecord.h"
#include "backend/TabletApi.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "screens/tablets/DetailsBackend.h"
#include "screens/tablets/PictureFit.h"

namespace hall {

void UIPhotoShowItem::Bind(PhotoTileReceiver& receiver, const DetailsBackend& backend) {
    uIInfo = &receiver;
    m_backend = &backend;
}

void UIPhotoShowItem::Wire() {
    // Init may run again on the same tile; the flag keeps the lookups and listener registrations
    // to the first run.
    if (m_wired) {
        return;
    }
    m_wired = true;
    btnDel = FindChild<engine::Button>("btnDel");
    btnPhoto = FindChild<engine::Button>("btnPhoto");
    imgIcon = FindChild<engine::RawImage>("imgIcon");
    for (size_t i = 0; i < btnState.size(); ++i) {
        btnState[i] = FindChild<engine::Button>("btnState" + std::to_string(i));
    }
    RegisterBtnListener(btnDel, [this] { OnBtnDelDown(); });
    RegisterBtnListener(btnPhoto, [this] { OnBtnPhotoDown(); });
    RegisterBtnListener(btnState[0], [this] { CreateDynamicImage(); });
}

void UIPhotoShowItem::Init(engine::Node& parent, const std::any& userData) {
    XUIItemBase::Init(parent, userData);
    Wire();
    const auto* data = std::any_cast<ImgInfo>(&userData);
    if (!data) {
        return;
    }
    imagesItem = *data;
    m_hasData = true;
    RefreshInfo();
}

void UIPhotoShowItem::RefreshInfo() {
    if (m_backend && m_backend->getPic) {
        // The callback holds only a weak copy, so it can tell that the tile is gone before it
        // touches this.
        std::weak_ptr<bool> alive = m_alive;
        m_backend->getPic(
            PictureFit::ThumbnailOrWhole(imagesItem.imageUrl, imagesItem.width, imagesItem.height),
            [this, alive](bool isSuccess, std::shared_ptr<engine::Texture> texture) {
                if (isSuccess && texture && !alive.expired()) {
                    ShowThumbnail(std::move(texture));
                }
            });
    }
    // An examined photo shows button 0 if isCanDynamicImage is set and no button otherwise. The
    // status check comes last so that it overrides the rest: type 2 with status 1 first sets state
    // 1, then state 2.
    if (imagesItem.type == kMovingPicture) {
        SetState(1);
    } else if (imagesItem.type == kPhoto && imagesItem.isFaceDetect) {
        SetState(imagesItem.isCanDynamicImage ? 0 : -1);
    } else if (imagesItem.type == kPhoto && !m_faceAsked) {
        FaceDetect();
    }
    if (imagesItem.status == kGenerating) {
        SetState(2);
    }
}

void UIPhotoShowItem::ShowThumbnail(std::shared_ptr<engine::Texture> texture) {
    oldtex2D = std::move(texture);
    if (!imgIcon) {
        return;
    }
    imgIcon->SetTexture(oldtex2D);
    if (engine::RectTransform* rect = imgIcon->GetNode().Rect()) {
        rect->SetSizeDelta(PictureFit::Cover(
            kIconBox, {static_cast<float>(oldtex2D->Width()), static_cast<float>(oldtex2D->Height())}));
        rect->SetAnchoredPosition({0, 0});
    }
}

void UIPhotoShowItem::SetState(int index) {
    for (size_t i = 0; i < btnState.size(); ++i) {
        if (btnState[i]) {
            // An index of -1 equals no i, which is how all the buttons get hidden.
            btnState[i]->GetNode().SetActive(static_cast<int>(i) == index);
        }
    }
}

int UIPhotoShowItem::ShownState() const {
    for (size_t i = 0; i < btnState.size(); ++i) {
        if (btnState[i] && btnState[i]->GetNode().ActiveSelf()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void UIPhotoShowItem::FaceDetect() {
    // Set before sending, because the answer runs RefreshInfo, which would ask again and again if
    // the photo still came back with isFaceDetect false.
    m_faceAsked = true;
    if (!m_backend) {
        return;
    }
    RequestRecord<ImgInfo>(m_backend->send, api::FaceDetect(imagesItem.imageId), AnswerTo::While(m_alive),
                           [this](ImgInfo info) {
                               imagesItem = std::move(info);
                               RefreshInfo();
                           });
}

void UIPhotoShowItem::OnBtnPhotoDown() {
    // Status kGenerating blocks opening the picture, while OnBtnDelDown does not look at the
    // status.
    if (!m_hasData || !uIInfo || imagesItem.status == kGenerating) {
        return;
    }
    if (imagesItem.type == kPhoto) {
        uIInfo->OnBtnPhotoShow(imagesItem.imageUrl);
    } else if (imagesItem.type == kMovingPicture) {
        uIInfo->OnBtnVideoShow(imagesItem.videoUrl, imagesItem.width, imagesItem.height);
    }
}

void UIPhotoShowItem::OnBtnDelDown() {
    if (m_hasData && uIInfo) {
        uIInfo->OnBtnPhotoDel(imagesItem.imageId);
    }
}

void UIPhotoShowItem::CreateDynamicImage() {
    if (m_hasData && uIInfo) {
        uIInfo->CreateDynamicImage(imagesItem.imageId);
    }
}

void UIPhotoShowItem::ShowBtn(bool shown) {
    if (btnDel) {
        btnDel->GetNode().SetActive(shown);
    }
}

void UIPhotoShowItem::Desthis() {
    // Dropped before Destroy so that answers still on their way find it expired, even if the tile
    // object outlives this call.
    m_alive.reset();
    GetNode().Destroy();
}

}  // namespace hall
