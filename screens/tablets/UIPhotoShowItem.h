#pragma once

#include <array>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "backend/records/CommonRecords.h"
#include "ui/XUIItemBase.h"

namespace engine {
class Button;
class RawImage;
class Texture;
}  // namespace engine

namespace hall {

struct DetailsBackend;

// Who hears a photo tile's taps: the screen that owns it.
class PhotoTileReceiver {
public:
    virtual void OnBtnPhotoDel(const std::string& imageId) = 0;
    virtual void OnBtnPhotoShow(const std::string& imageUrl) = 0;
    // width and height of the picture give the aspect.
    virtual void OnBtnVideoShow(const std::string& videoUrl, int width, int height) = 0;
    virtual void CreateDynamicImage(const std::string& imageId) = 0;

protected:
    ~PhotoTileReceiver() = default;
};

// One picture of a tablet, a photo (type 1) or a moving picture (type 2): its thumbnail, a delete
// button and the state buttons [0] buy a moving picture, [1] a moving picture, [2] being made.
// A photo not yet examined is sent for face detection once.
class UIPhotoShowItem : public XUIItemBase {
public:
    static constexpr int kPhoto = 1;
    static constexpr int kMovingPicture = 2;
    static constexpr int kGenerating = 1;
    static constexpr glm::vec2 kIconBox{226, 255};

    // Before Init: where taps go and how the backend is reached (both outlive the tile).
    void Bind(PhotoTileReceiver& receiver, const DetailsBackend& backend);
    // userData: the ImgInfo shown; without it the tile only moves under parent.
    void Init(engine::Node& parent, const std::any& userData) override;
    void RefreshInfo();
    // Shows state button index alone; -1 hides all three.
    void SetState(int index);
    void FaceDetect();
    void OnBtnPhotoDown();
    void OnBtnDelDown();
    void CreateDynamicImage();
    void ShowBtn(bool shown);
    void Desthis();
    // The state button shown, or -1.
    int ShownState() const;

    ImgInfo imagesItem;
    std::shared_ptr<engine::Texture> oldtex2D;
    PhotoTileReceiver* uIInfo = nullptr;
    engine::Button* btnDel = nullptr;
    engine::Button* btnPhoto = nullptr;
    engine::RawImage* imgIcon = nullptr;
    std::array<engine::Button*, 3> btnState{};

private:
    void Wire();
    void ShowThumbnail(std::shared_ptr<engine::Texture> texture);

    const DetailsBackend* m_backend = nullptr;
    bool m_wired = false;
    bool m_hasData = false;
    bool m_faceAsked = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace hall
