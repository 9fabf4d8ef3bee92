#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

// A widget the user can operate; it takes input only while interactable (itself and every canvas
// group above it).
class Selectable : public Component {
public:
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool v) { m_interactable = v; }
    bool IsInteractable() const;

private:
    bool m_interactable = true;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& data) override;
    // What a click does, for callers that press it without a pointer.
    void Press();
};

// A switch with two states. Its graphic (a mark, the "on" picture) is shown exactly while it is
// on, so the state can be seen.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;
    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on);
    // Changes the state without telling the listeners.
    void SetIsOnWithoutNotify(bool on);
    Node* Graphic() const { return m_graphic.Get(); }
    void SetGraphic(Node* graphic);
    ToggleGroup* Group() const { return m_group; }
    void SetGroup(ToggleGroup* group);
    void OnPointerClick(PointerEventData& data) override;
    void OnDestroy() override;

private:
    void ShowState();

    bool m_isOn = false;
    ToggleGroup* m_group = nullptr;
    NodeRef m_graphic;
};

// At most one toggle of the group is on; with allowSwitchOff false, the one that is on stays on.
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool v) { m_allowSwitchOff = v; }
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle);
    bool AnyTogglesOn() const;
    void OnDestroy() override;

private:
    std::vector<Toggle*> m_toggles;
    bool m_allowSwitchOff = false;
};

// A one-line text field. The text comes from the host keyboard or from code.
class InputField : public Selectable, public IPointerClickHandler {
public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<> onSelect;
    const std::string& Text() const { return m_text; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    // 0 = no limit; counted in characters (UTF-8 code points).
    int CharacterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit) { m_characterLimit = limit; }
    void OnPointerClick(PointerEventData& data) override;

private:
    std::string Limited(const std::string& text) const;
    std::string m_text;
    int m_characterLimit = 0;
};

}  // namespace engine
