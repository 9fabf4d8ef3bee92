#pragma once

#include <any>

#include "screens/worship/GoodsGridData.h"
#include "ui/XUIItemBase.h"

namespace engine {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace hall {

// One item or gift in a cabinet: name on its plate, icon, and for a gift the count held.
class GoodsGrid : public XUIItemBase {
public:
    // userData: a GoodsGridData.
    void Init(engine::Node& parent, const std::any& userData) override;
    // Fires the choice of this grid.
    void OnGoodsClick();
    // The name again and, for num > 0, "x" and the count.
    void RefreshShow(int num);
    void DesThis();
    int32_t GetID() const { return gridData.Id; }
    bool IsZP() const { return gridData.isZP; }

    GoodsGridData gridData;
    engine::Text* txtName = nullptr;
    engine::Text* txtCount = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Node* zp = nullptr;
    engine::RawImage* nameBg = nullptr;
    engine::Button* btnClick = nullptr;

private:
    void FitNamePlate();
    bool m_wired = false;
};

}  // namespace hall
