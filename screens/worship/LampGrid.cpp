/*
 * Shows a lamp of the shop and keeps its widgets in step with a LampCountdown. Calls that change
 * the countdown go to it first and then to Show, which copies the result to the widgets. The frame
 * Update does so only when a second has passed or the countdown has ended. A click fires the same
 * event type as a goods grid.
 */
#include "screens/worship/LampGrid.h"

#include "core/GameEntry.h"
#include "engine/events/EventBus.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/worship/GoodsChoiceEventArgs.h"
#include "screens/worship/OfferingCatalog.h"
#include "screens/worship/OfferingIcons.h"

namespace hall {

void LampGrid::Init(engine::Node& parent, const std::any& userData) {
    XUIItemBase::Init(parent, userData);
    if (const auto* data = std::any_cast<LampGridData>(&userData)) {
        gridData = *data;
    }
    txtName = FindChild<engine::Text>("txtName");
    imgIcon = FindChild<engine::Image>("GoodsGrid");
    txtTime = FindChild<engine::Text>("txtTime");
    zp = XFinder::FindNode(GetNode(), "zp");
    // The plate is not looked up by name: it is the parent of the name text.
    if (txtName && txtName->GetNode().Parent()) {
        nameBg = txtName->GetNode().Parent()->GetComponent<engine::RawImage>();
    }
    txtTimePar = txtTime ? txtTime->GetNode().Parent() : nullptr;
    if (zp) {
        zp->SetActive(false);
    }
    // The time stays hidden until ShowTime or ShowETime starts the countdown.
    if (txtTimePar) {
        txtTimePar->SetActive(false);
    }
    if (txtName) {
        // Only the label is cut to two characters; gridData keeps the full name.
        txtName->SetText(FirstChars(gridData.Name, 2));
    }
    if (imgIcon && !gridData.iconSpr.empty()) {
        if (auto sprite = OfferingIcons::Small(gridData.iconSpr)) {
            imgIcon->SetSprite(sprite);
            imgIcon->SetNativeSize();
        }
    }
    RegisterBtnListener(GetNode().GetComponent<engine::Button>(), [this] { OnBtnGoodsDown(); });
}

void LampGrid::OnBtnGoodsDown() {
    // No grid is passed, so the receiver has only the id to go by and Grid() returns nullptr.
    GameEntry::Event().Fire(this, GoodsChoiceEventArgs::Create(gridData.Id, nullptr, false));
}

void LampGrid::Update(const engine::FrameTime& time) {
    if (!countdown.Running()) {
        return;
    }
    const int before = countdown.Time();
    countdown.Update(time.deltaTime);
    // The second test catches the last tick: time goes from 0 to -1 and RefreshTime sets it back
    // to 0, so the total looks unchanged although the text must now be hidden.
    if (countdown.Time() != before || !countdown.Running()) {
        Show();
    }
}

// Adds to what is left, whereas ShowETime replaces it: 100 seconds left and 50 more give 150.
void LampGrid::ShowTime(int cTime) {
    countdown.ShowTime(cTime);
    Show();
}

void LampGrid::ShowETime(int cTime) {
    countdown.ShowETime(cTime);
    Show();
}

void LampGrid::SetCTime() {
    countdown.SetCTime();
    Show();
}

void LampGrid::RefreshTime() {
    countdown.RefreshTime();
    Show();
}

void LampGrid::HideTime() {
    countdown.HideTime();
    Show();
}

void LampGrid::Clear() {
    countdown.Clear();
    Show();
}

void LampGrid::SetNameBg(std::shared_ptr<const engine::Texture> tex, const engine::Color& color) {
    if (nameBg) {
        nameBg->SetTexture(std::move(tex));
    }
    if (txtName) {
        txtName->SetColor(color);
    }
}

void LampGrid::Show() {
    if (txtTimePar) {
        txtTimePar->SetActive(countdown.Shown());
    }
    // The text is left alone while hidden; the next Show after a restart writes it anew.
    if (txtTime && countdown.Shown()) {
        txtTime->SetText(countdown.Text());
    }
}

}  // namespace hall
