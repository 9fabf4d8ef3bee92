/*
 * Fills a cloned lantern with a picture, a position, a shortened wish and an author, and passes
 * taps on it to the wishes screen. The screen calls SetUIWishes first, then Show; either one wires
 * the child widgets, once per lantern. The word id stored by Show is what the screen later
 * requests the details with.
 */
#include "screens/worship/UILantern.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Utf8.h"
#include "screens/worship/UIWishes.h"

namespace hall {

void UILantern::Wire() {
    if (m_wired) {
        return;
    }
    m_wired = true;
    _txtContent = FindChild<engine::Text>("_txtContent");
    _txtName = FindChild<engine::Text>("_txtName");
    _Img = GetNode().GetComponent<engine::RawImage>();
    RegisterBtnListener(GetNode().GetComponent<engine::Button>(), [this] { OnBtnDown(); });
}

void UILantern::SetUIWishes(UIWishes* uIWishes, std::shared_ptr<const engine::Texture> texture2D,
                            const glm::vec3& pos, engine::Node& par) {
    Wire();
    _UIWishes = uIWishes;
    Init(par, {});
    if (_Img && texture2D) {
        _Img->SetTexture(std::move(texture2D));
        _Img->SetNativeSize();
    }
    GetNode().SetLocalPosition(pos);
}

// offset counts bytes while shown counts decoded characters, so the cut falls between characters.
// A wish of 17 characters becomes 16 plus the ellipsis; one of exactly 16 comes back unchanged.
std::string UILantern::Shortened(const std::string& str) {
    size_t offset = 0;
    for (size_t shown = 0; shown < kShownChars && offset < str.size(); ++shown) {
        offset += engine::DecodeUtf8At(str, offset).length;
    }
    return offset < str.size() ? str.substr(0, offset) + "…" : str;
}

void UILantern::Show(const std::string& keyword, const std::string& str, const std::string& usrName) {
    Wire();
    _keyWord = keyword;
    if (_txtContent) {
        _txtContent->SetText(Shortened(str));
    }
    if (_txtName) {
        _txtName->SetText(usrName + ":");
    }
}

void UILantern::OnBtnDown() {
    if (_UIWishes) {
        _UIWishes->WishesGridShow(*this);
    }
}

void UILantern::DesThis() {
    GetNode().Destroy();
}

}  // namespace hall
