#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "ui/XUIItemBase.h"

namespace engine {
class RawImage;
class Text;
class Texture;
}  // namespace engine

namespace hall {

class UIWishes;

// One wish hanging as a lantern in the wishes sky: the author's name and the start of the wish on
// the picture; a tap opens the wish's details.
class UILantern : public XUIItemBase {
public:
    // Characters of the wish the lantern has room for; the details show the whole of it.
    static constexpr size_t kShownChars = 16;

    // Hangs the lantern under par at pos (the box's top-left is the origin) with the picture at its
    // natural size.
    void SetUIWishes(UIWishes* uIWishes, std::shared_ptr<const engine::Texture> texture2D,
                     const glm::vec3& pos, engine::Node& par);
    void Show(const std::string& keyword, const std::string& str, const std::string& usrName);
    void OnBtnDown();
    const std::string& GetWordID() const { return _keyWord; }
    void DesThis();

    // The text the lantern shows for a wish: its first kShownChars characters, then "…".
    static std::string Shortened(const std::string& str);

    UIWishes* _UIWishes = nullptr;
    engine::Text* _txtContent = nullptr;
    engine::Text* _txtName = nullptr;
    engine::RawImage* _Img = nullptr;
    std::string _keyWord;

private:
    void Wire();
    bool m_wired = false;
};

}  // namespace hall
