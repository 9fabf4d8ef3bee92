#pragma once

#include "backend/records/TabletRecords.h"
#include "ui/XUIItemBase.h"

namespace engine {
class Text;
}  // namespace engine

namespace hall {

class UISingleWorshipCreate;

// An entry of the relation list; pressing it chooses the relation on the bound screen.
class UIBtnRelation : public XUIItemBase {
public:
    // userData: the GetRelationGrid shown.
    void Init(engine::Node& parent, const std::any& userData) override;
    void SetUISingleWorship(UISingleWorshipCreate* form) { m_form = form; }
    // Wired to the item's button in the template; an item never bound does nothing.
    void OnBtnRelationDown();

    GetRelationGrid relationArgs;
    engine::Text* txtShow = nullptr;

private:
    UISingleWorshipCreate* m_form = nullptr;
    bool m_wired = false;
};

}  // namespace hall
