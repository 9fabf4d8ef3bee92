/*
 * Implements the clickable widgets. Pointer clicks are ignored unless IsInteractable holds, while
 * the setters work regardless. A toggle and its group point at each other without ownership:
 * SetGroup keeps both sides in step, and either one's OnDestroy breaks the link. Turning a toggle
 * on makes the group switch the others off through SetIsOn, so their listeners hear of it before
 * those of the new one.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetNode());
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowState();
}

void Toggle::SetGraphic(Node* graphic) {
    m_graphic = graphic ? graphic->Ref() : NodeRef();
    ShowState();
}

void Toggle::ShowState() {
    if (Node* graphic = m_graphic.Get()) {
        graphic->SetActive(m_isOn);
    }
}

void Toggle::SetIsOn(bool on) {
    if (m_isOn == on) {
        return;
    }
    // The state has to be set before the group is told, so that AnyTogglesOn already counts this
    // toggle while the others' listeners run.
    m_isOn = on;
    ShowState();
    if (on && m_group) {
        m_group->NotifyToggleOn(*this);
    }
    onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (m_group) {
        m_group->Unregister(*this);
    }
    m_group = group;
    if (m_group) {
        m_group->Register(*this);
        // A toggle that joins while on wins over the one that was on before.
        if (m_isOn) {
            m_group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    // Only clicks are held back here; code can still switch the last toggle off with SetIsOn.
    if (m_isOn && m_group && !m_group->AllowSwitchOff()) {
        return;
    }
    SetIsOn(!m_isOn);
}

void Toggle::OnDestroy() {
    SetGroup(nullptr);
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(m_toggles.begin(), m_toggles.end(), &toggle) == m_toggles.end()) {
        m_toggles.push_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase(m_toggles, &toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Iterates over a copy, because listeners called from SetIsOn may change the membership.
    // Passing false does not lead back here, so there is no recursion.
    auto toggles = m_toggles;
    for (Toggle* t : toggles) {
        if (t != &toggle && t->IsOn()) {
            t->SetIsOn(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(), [](Toggle* t) { return t->IsOn(); });
}

void ToggleGroup::OnDestroy() {
    // SetGroup(nullptr) calls Unregister, which erases from m_toggles, so the loop needs a copy.
    auto toggles = m_toggles;
    for (Toggle* t : toggles) {
        t->SetGroup(nullptr);
    }
}

std::string InputField::Limited(const std::string& text) const {
    if (m_characterLimit <= 0) {
        return text;
    }
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted. The cut falls on
        // the first byte of the character past the limit, so none is split: limit 2 turns "aéb"
        // into its first 3 bytes, "aé".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == m_characterLimit) {
            return text.substr(0, i);
        }
    }
    return text;
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    m_text = Limited(text);
}

void InputField::SetText(const std::string& text) {
    const std::string limited = Limited(text);
    // Compared after limiting, so text added beyond a full field raises no event.
    if (limited == m_text) {
        return;
    }
    m_text = limited;
    onValueChanged.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        onSelect.Invoke();
    }
}

}  // namespace engine
