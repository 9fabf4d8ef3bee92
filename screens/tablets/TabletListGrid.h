#pragma once

#include "backend/records/TabletRecords.h"
#include "ui/XUIItemBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace hall {

class TabletUI;

// A row of the single-tablet list: the name written top to bottom, and buttons to add the tablet
// to the choice row, to worship it at once and, where the viewer may, to delete it.
class TabletListGrid : public XUIItemBase {
public:
    // userData: the UISingleGridData shown.
    void Init(engine::Node& parent, const std::any& userData) override;

    UISingleGridData singleData;
    TabletUI* tabletUI = nullptr;
    engine::Text* txtShow = nullptr;
    engine::Button* btnAdd = nullptr;
    engine::Button* btnWorship = nullptr;
    engine::Button* btnDel = nullptr;

private:
    bool m_wired = false;
};

}  // namespace hall
