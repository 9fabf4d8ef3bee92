#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/records/TabletRecords.h"
#include "engine/base/Routine.h"
#include "engine/events/EventBus.h"
#include "screens/tablets/UIBtnName.h"
#include "screens/tablets/UIBtnRelation.h"
#include "ui/ItemTemplate.h"
#include "ui/XUIForm.h"

namespace engine {
class Animator;
class Button;
class Node;
class Text;
}  // namespace engine

namespace hall {

// Creates one memorial tablet: the relation from the backend's list, then a family-tree member of
// that relation or a typed name, and for grandchildren a father (a son of the tree or a typed name,
// created as a member first). The new tablet ends up selected in the hall.
class UISingleWorshipCreate : public XUIForm, public INameChoice {
public:
    static constexpr float kListDelay = 0.1f;
    static constexpr int kMaxInput = 10;

    UISingleWorshipCreate();

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnDestroy() override;

    void OnBtnRelation();
    void GetRelation();
    void OnRelationChoice(const GetRelationGrid& relationGrid);
    void GetSons();
    void GetName();
    void OnBtnName();
    void OnBtnFather();
    void OnBtnShowList();
    void OnBtnFatherShowList();
    void ReceiveInputContent(const std::string& content);
    void OnNameChoice(const NameChoiceData& userData) override;
    void OnBtnOK();
    void CreateFather();
    void CreateTablet();
    void GetTabletDetails(const std::string& id);
    void OnBtnQuit();

    // The relation chosen is one whose tablet takes a father.
    bool IsGrandchild() const;

    std::optional<TabletCreateRoot> tabletCreateRoot;
    bool isFatherInput = false;
    bool needCreateFather = false;
    std::string cFatherName;
    int NameCount = -1;
    int SonCount = -1;
    bool canOKDown = true;
    ItemTemplate<UIBtnRelation> btnRelationPerfab;
    ItemTemplate<UIBtnName> btnNamePerfab;

    engine::Button* btn_ok = nullptr;
    engine::Button* btn_quit = nullptr;
    engine::Node* svRelation = nullptr;
    engine::Node* svName = nullptr;
    engine::Node* svFather = nullptr;
    engine::Node* BtnsRelation = nullptr;
    engine::Node* BtnsName = nullptr;
    engine::Node* BtnsFather = nullptr;
    engine::Button* btn_name = nullptr;
    engine::Text* txtName = nullptr;
    engine::Button* btnNameShowList = nullptr;
    engine::Button* btn_father = nullptr;
    engine::Text* txtFather = nullptr;
    engine::Node* fatherRow = nullptr;
    engine::Button* btnFatherShowList = nullptr;
    engine::Button* inp_relation = nullptr;
    engine::Text* txtRelation = nullptr;
    engine::Node* MaskGuide = nullptr;
    engine::Node* MaskGuide02 = nullptr;

private:
    using Later = std::function<void()>;
    void After(Later action);
    static bool IsOpen(const engine::Node* panel);
    static void SetArrow(engine::Button* arrow, bool open);
    // Arrow closed and the panel hidden a moment later.
    void CloseList(engine::Node* panel, engine::Button* arrow);
    void OpenList(engine::Node* panel, engine::Button* arrow);
    void ShowPlaceholder(engine::Text* text, const std::string& placeholder);
    void ShowValue(engine::Text* text, const std::string& value);
    // The father field back to its placeholder: no father chosen or typed.
    void ResetFather();
    void OpenKeyboard(bool forFather);
    void StartRelationGuide();
    void FinishRelationGuide();
    void StartNameGuide();
    void FinishNameGuide();
    void AcceptOK() { canOKDown = true; }
    TabletCreateRoot& Record();

    engine::EventSubscription m_input;
    engine::NodeRef m_relationHome;
    engine::NodeRef m_nameHome;
    bool m_relationRaised = false;
    bool m_nameRaised = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Owner of the list-making routines: the form's own routines stop when it opens and closes.
    int m_builders = 0;
};

}  // namespace hall
