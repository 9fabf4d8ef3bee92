#pragma once

#include <string>

#include "screens/tablets/TabletNameRow.h"

namespace engine {
class Button;
}  // namespace engine

namespace hall {

// A tablet of the choice row: its name and a button that takes it out again.
class TabletChoiceGrid : public TabletNameRow {
public:
    const std::string& GetTabletID() const { return singleData.id; }

    engine::Button* btnDel = nullptr;

protected:
    void WireButtons() override;
};

}  // namespace hall
