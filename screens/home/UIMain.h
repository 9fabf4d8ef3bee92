#pragma once

#include <string>

#include "backend/records/HallRecords.h"
#include "engine/events/EventBus.h"
#include "ui/XUIForm.h"

namespace engine {
class Button;
class Node;
class RawImage;
class Text;
class Toggle;
}  // namespace engine

namespace hall {

class WorshipListShow;

// The screen laid over the hall while the user browses it: picks tablets to worship, opens the
// creation, tablet, activity and bag screens, shares, switches music, quits, shows the first-use
// guides and the family-tree card of a name tapped in the embedded worship feed.
class UIMain : public XUIForm {
public:
    // Hint panels, children of guidePWWarn.
    static constexpr int kHintNoPick = 0;
    static constexpr int kHintMayNotCreate = 1;
    static constexpr int kHintNoTablet = 2;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnBtnQuit();
    void OnBtnNewToWorship();
    void OnBtnCreate();
    void OnBtnChoice();
    void OnBtnShare();
    void OnBtnActivity();
    void OnBtnBag();
    void OnMusicChanged(bool value);
    void OnTextNameClick(const std::string& userID);
    void ShowGuidePWWarn(int index);

    engine::Button* btn_Leave = nullptr;
    engine::Button* btn_activity = nullptr;
    engine::Node* MaskGuide = nullptr;
    engine::Node* MaskGuideCreate = nullptr;
    engine::Node* MaskGuideToWoroship = nullptr;
    engine::Node* guidePWWarn = nullptr;
    engine::Button* btn_toWorship = nullptr;
    engine::Button* btn_create = nullptr;
    engine::Button* btn_choice = nullptr;
    engine::Button* btn_share = nullptr;
    engine::Button* btn_bag = nullptr;
    WorshipListShow* itemBase = nullptr;
    engine::Toggle* g_music = nullptr;
    engine::Node* musicWarn = nullptr;
    engine::Text* txtPopName = nullptr;
    engine::Text* txtPopDes = nullptr;
    engine::RawImage* imgPopRole = nullptr;
    engine::Node* traPop = nullptr;
    int guideShowIndex = 1;

private:
    // Shows the create or the to-worship guide when it is due: the button moves into the mask so
    // that it stands above it.
    void ShowDueGuide();
    void ShowTreeInfo(const TabletUserInfo& info);

    engine::EventSubscription m_nameClick;
    // Answers that arrive after the form went away are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace hall
