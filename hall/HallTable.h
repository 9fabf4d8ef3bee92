#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/scene/ITouchable.h"
#include "hall/EntityBase.h"
#include "hall/HallTableArgs.h"

namespace engine {
class Node;
class SpriteRenderer;
class TextMesh;
class Texture;
}  // namespace engine

namespace hall {

// A memorial tablet standing in one of the hall's rows. Tapping an altar tablet selects it,
// tapping a selected one puts it back.
class HallTable : public EntityBase, public engine::ITouchable {
public:
    engine::TextMesh* txtShow = nullptr;
    UISingleGridData tabletData;
    TableType tableType = TableType::Base;
    int pwIndex = -1;
    engine::Node* XK = nullptr;
    engine::SpriteRenderer* imgShow = nullptr;
    HallTableArgs args;
    bool isClik = false;

    // Pixels of a fetched photo per local unit of the photo frame.
    static constexpr float kPixelsPerUnit = 100;
    static constexpr float kScale = 7;
    static constexpr float kWorshipScale = 3.3f;

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide() override;

    // The name top to bottom, then "之\n位", as a tablet inscription reads.
    void SetName(const std::string& pwname);
    static std::string NameLayout(const std::string& pwname);
    const UISingleGridData& GetTabletData() const { return tabletData; }
    void DesThis();

    void OnTouchDown(int pointerId) override;
    void OnTouchExit() override;
    void OnTouchUp() override;

    // Shows the texture in the photo frame, covering the frame.
    void ShowPhoto(std::shared_ptr<const engine::Texture> texture);
    // The photo URL asking for a picture whose shorter side is 100 pixels.
    static std::string PhotoUrl(const ImgInfo& img);

private:
    void MakeTouchable();
};

}  // namespace hall
