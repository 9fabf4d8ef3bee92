#pragma once

#include "backend/records/TabletRecords.h"
#include "ui/XUIItemBase.h"

namespace engine {
class Text;
}  // namespace engine

namespace hall {

// What a name entry stands for: a family-tree member of the chosen relation, or a son offered as
// the father of a grandchild. Both lists answer the same record shape.
struct NameChoiceData {
    SonItem record;
    bool isSon = false;
};

// Receives the entry pressed in a name or father list.
class INameChoice {
public:
    virtual void OnNameChoice(const NameChoiceData& userData) = 0;

protected:
    ~INameChoice() = default;
};

// An entry of the name or father list, showing the person's name.
class UIBtnName : public XUIItemBase {
public:
    // userData: the NameChoiceData shown.
    void Init(engine::Node& parent, const std::any& userData) override;
    // Wired to the item's button in the template.
    void OnBtnNameDown();

    NameChoiceData record;
    INameChoice* nameChoice = nullptr;
    engine::Text* txtShow = nullptr;

private:
    bool m_wired = false;
};

}  // namespace hall
