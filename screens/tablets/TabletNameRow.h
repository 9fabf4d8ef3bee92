#pragma once

#include <any>

#include "backend/records/TabletRecords.h"
#include "ui/XUIItemBase.h"

namespace engine {
class Text;
}  // namespace engine

namespace hall {

class TabletUI;

// A row of the tablet panel that shows one tablet by its name written top to bottom. Its buttons
// are looked up and bound on the first Init only: a reused row keeps its listeners.
class TabletNameRow : public XUIItemBase {
public:
    // userData: the UISingleGridData shown.
    void Init(engine::Node& parent, const std::any& userData) override;

    UISingleGridData singleData;
    TabletUI* tabletUI = nullptr;
    engine::Text* txtShow = nullptr;

protected:
    virtual void WireButtons() = 0;
    // After every Init, with the new data in place.
    virtual void ShowData() {}

private:
    bool m_wired = false;
};

}  // namespace hall
