#pragma once

#include <memory>
#include <string>

#include "backend/records/TabletRecords.h"
#include "ui/XUIItemBase.h"

namespace engine {
class Button;
class Node;
class RawImage;
class Text;
class Texture;
}  // namespace engine

namespace hall {

class UIDes;
struct DetailsBackend;

// A role card of the tablet details: one person of the group with picture, name and years. It
// fetches its own details; a tap hands them to the screen.
class DesRole : public XUIItemBase {
public:
    // Before Init: the screen that hears the taps and how the backend is reached (both outlive the card).
    void Bind(UIDes& screen, const DetailsBackend& backend);
    // userData: the tablet's id (text).
    void Init(engine::Node& parent, const std::any& userData) override;
    void GetTabletInfo();
    // Fetches the details again, refreshes the texts and selects the card.
    void OnClickInit();
    // needLoad: also fetch the card's picture.
    void RefreshInfo(bool needLoad);
    void OnBtnClick();
    std::string GetRoleBioraphy() const;
    void SetBg(const std::shared_ptr<const engine::Texture>& picture);
    void SetSelect(const std::shared_ptr<const engine::Texture>& picture);
    void SetUnSelect();
    bool HasDetails() const { return m_hasDetails; }

    std::string tabletID;
    TabletDetatilsResult tabletDetatils;
    hall::UIDes* uIDes = nullptr;
    std::string birTime;
    std::string deaTime;
    engine::Text* txtName = nullptr;
    engine::Text* txtTime = nullptr;
    engine::RawImage* imgIcon = nullptr;
    engine::Node* outLine = nullptr;
    engine::Button* btnClick = nullptr;
    engine::RawImage* imgBg = nullptr;

private:
    void RequestDetails(CallBack<> then);
    void ShowPicture(const std::shared_ptr<engine::Texture>& picture);

    const DetailsBackend* m_backend = nullptr;
    bool m_hasDetails = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace hall
