/*
 * A label whose links can be clicked. SetText parses the links, OnMeshBuilt gives them boxes from
 * the finished layout, and OnPointerClick looks the point up in those boxes, so a click is tested
 * against the text as last built.
 */
#include "ui/Text_Link.h"

#include "core/GameEntry.h"
#include "engine/events/EventBus.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "ui/TextClickEventArgs.h"

namespace hall {

Text_Link::Text_Link() {
    // CallBack is looked up at click time, so it may be set or replaced after construction.
    Set_TextLinkFuncCB([this](const std::string& name) {
        if (CallBack) {
            CallBack(name);
        }
    });
}

void Text_Link::SetText(const std::string& text) {
    if (text == GetText()) {
        return;
    }
    // The links are stored before the base class takes the text, so a build that follows finds
    // them ready.
    TextLinkParser::Output parsed = TextLinkParser::Parse(text);
    m_OutputText = std::move(parsed.outputText);
    m_parsedLinks = std::move(parsed.links);
    Text::SetText(text);
}

engine::RectTransform* Text_Link::Rect_Parent() {
    // The search runs once, even if the node found is later destroyed; the result is then null. A
    // parent without a rect makes the label's own node the owner.
    if (!m_rectParentFound) {
        m_rectParentFound = true;
        engine::Node* parent = GetNode().Parent();
        engine::Node& owner = parent && parent->Rect() ? *parent : GetNode();
        m_rectParent = owner.Ref();
    }
    engine::Node* node = m_rectParent.Get();
    return node ? node->Rect() : nullptr;
}

void Text_Link::OnMeshBuilt(const engine::LayoutResult& mesh) {
    m_HrefInfos = m_parsedLinks;
    TextLinkParser::BuildBoxes(m_HrefInfos, mesh);
    // The label's new size reaches the layout around it in the next layout step.
    if (engine::RectTransform* parent = Rect_Parent(); parent && IsActiveAndEnabled()) {
        engine::LayoutRebuilder::MarkLayoutForRebuild(*parent);
    }
}

void Text_Link::OnPointerClick(engine::PointerEventData& data) {
    engine::RectTransform* rect = GetNode().Rect();
    if (!rect) {
        return;
    }
    const glm::vec2 point = LocalToLayout(rect->WorldToLocal(data.position));
    if (const HrefInfo_* link = TextLinkParser::LinkAt(m_HrefInfos, point.x, point.y)) {
        if (m_linkFunc_Cb) {
            m_linkFunc_Cb(link->name);
        }
        return;
    }
    // Reached only when no link was hit; a link click returns above without firing this event.
    GameEntry::Event().Fire(this, TextClickEventArgs::Create("click"));
}

}  // namespace hall
