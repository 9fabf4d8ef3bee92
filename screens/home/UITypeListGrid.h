#pragma once

#include <any>

#include "backend/records/WalletRecords.h"
#include "ui/XUIItemBase.h"

namespace engine {
class FieldReader;
class RectTransform;
class Text;
}  // namespace engine

namespace hall {

class UIActivity;

// One activity's tab on the activities screen. The selected tab shows its highlight, grows to the
// highlight's height and writes its label in black; the others in white at their own height.
class UITypeListGrid : public XUIItemBase {
public:
    // Layout fields, paths from the tab's root: "tgMask" (the highlight) and "txtShow" (the label).
    static void ReadFields(UITypeListGrid& grid, engine::FieldReader& f);

    // userData: a TypeListResultItem.
    void Init(engine::Node& parent, const std::any& userData) override;
    void OnBtnDown();
    void ShowG();
    void HideG();
    void SetUIActivity(UIActivity* activity) { uIActivity = activity; }

    engine::Node* tgMask = nullptr;
    engine::Text* txtShow = nullptr;
    UIActivity* uIActivity = nullptr;
    TypeListResultItem item;
    float Cheight = 0;
    float Ghegiht = 0;
    engine::RectTransform* cRectTran = nullptr;

private:
    void SetHeight(float height);
    bool m_wired = false;
};

}  // namespace hall
