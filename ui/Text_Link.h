#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"
#include "ui/TextLinkParser.h"

namespace hall {

// A label whose text may hold links, `<a text=NAME>shown text</a>`. It shows the text without the
// link wrappers; a click on a link's shown text reports the link's name, a click anywhere else fires
// TextClickEventArgs "click". The owner keeps reading and writing the raw text. Link boxes come
// from the glyphs of the last build, so a click between a text change and the next build tests the
// text the user still sees.
class Text_Link : public engine::Text, public engine::IPointerClickHandler {
public:
    Text_Link();

    // The owner's handler, called with the name of a clicked link.
    std::function<void(const std::string&)> CallBack;
    void RegisterCallBack(std::function<void(const std::string&)> callBack) {
        CallBack = std::move(callBack);
    }
    // The internal link action; at creation it forwards to CallBack.
    void Set_TextLinkFuncCB(std::function<void(const std::string&)> linkFunc_Cb) {
        m_linkFunc_Cb = std::move(linkFunc_Cb);
    }

    void SetText(const std::string& text) override;
    // The text actually laid out and drawn.
    const std::string& OutputText() const { return m_OutputText; }
    // The links of the last build, with their boxes in layout space (see engine::Text::Mesh).
    const std::vector<HrefInfo_>& HrefInfos() const { return m_HrefInfos; }
    // The parent's rectangle, or the label's own without a parent; found once and kept.
    engine::RectTransform* Rect_Parent();

    void OnPointerClick(engine::PointerEventData& data) override;

protected:
    std::string_view LayoutMarkup() const override { return m_OutputText; }
    void OnMeshBuilt(const engine::LayoutResult& mesh) override;

private:
    std::string m_OutputText;
    std::vector<HrefInfo_> m_parsedLinks;  // the links of the current text, without boxes yet
    std::vector<HrefInfo_> m_HrefInfos;    // the links of the last build, boxes included
    std::function<void(const std::string&)> m_linkFunc_Cb;
    engine::NodeRef m_rectParent;
    bool m_rectParentFound = false;
};

}  // namespace hall
