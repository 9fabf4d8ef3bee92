#pragma once

#include <any>
#include <memory>

#include "engine/ui/Color.h"
#include "screens/worship/GoodsGridData.h"
#include "screens/worship/LampCountdown.h"
#include "ui/XUIItemBase.h"

namespace engine {
class Image;
class RawImage;
class Text;
class Texture;
}  // namespace engine

namespace hall {

// One lamp of the shop with its live countdown.
class LampGrid : public XUIItemBase {
public:
    // userData: a LampGridData.
    void Init(engine::Node& parent, const std::any& userData) override;
    void Update(const engine::FrameTime& time) override;
    void OnBtnGoodsDown();
    void ShowTime(int cTime);
    void ShowETime(int cTime);
    void SetCTime();
    void RefreshTime();
    void HideTime();
    void Clear() override;
    int32_t GetID() const { return gridData.Id; }
    int GetTime() const { return countdown.Time(); }
    int32_t GetCont() const { return gridData.Cont; }
    void SetNameBg(std::shared_ptr<const engine::Texture> tex, const engine::Color& color);

    LampGridData gridData;
    LampCountdown countdown;
    engine::Text* txtName = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtTime = nullptr;
    engine::Node* zp = nullptr;
    engine::Node* txtTimePar = nullptr;
    engine::RawImage* nameBg = nullptr;

private:
    // Mirrors the countdown's text and visibility on the widgets.
    void Show();
};

}  // namespace hall
