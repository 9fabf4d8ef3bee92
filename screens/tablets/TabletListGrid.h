#pragma once

#include "screens/tablets/TabletNameRow.h"

namespace engine {
class Button;
}  // namespace engine

namespace hall {

// A row of the single-tablet list: the name, and buttons to add the tablet to the choice row, to
// worship it at once and, where the viewer may, to delete it.
class TabletListGrid : public TabletNameRow {
public:
    engine::Button* btnAdd = nullptr;
    engine::Button* btnWorship = nullptr;
    engine::Button* btnDel = nullptr;

protected:
    void WireButtons() override;
    void ShowData() override;
};

}  // namespace hall
