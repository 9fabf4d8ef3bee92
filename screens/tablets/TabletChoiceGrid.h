#pragma once

#include <string>

#include "backend/records/TabletRecords.h"
#include "ui/XUIItemBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace hall {

class TabletUI;

// A tablet of the choice row: its name written top to bottom and a button that takes it out again.
class TabletChoiceGrid : public XUIItemBase {
public:
    // userData: the UISingleGridData shown.
    void Init(engine::Node& parent, const std::any& userData) override;
    const std::string& GetTabletID() const { return singleData.id; }

    UISingleGridData singleData;
    TabletUI* tabletUI = nullptr;
    engine::Text* txtShow = nullptr;
    engine::Button* btnDel = nullptr;

private:
    bool m_wired = false;
};

}  // namespace hall
