#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

// Holds an animation controller's parameters: bools and triggers. A trigger stays set until
// something consumes it (the animation that reacts, or ResetTrigger).
class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value) { m_bools[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name) { m_triggers.insert(name); }
    void ResetTrigger(const std::string& name) { m_triggers.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return m_triggers.count(name) > 0; }
    // Returns whether the trigger was set and clears it.
    bool ConsumeTrigger(const std::string& name) { return m_triggers.erase(name) > 0; }
    const std::string& Controller() const { return m_controller; }
    void SetController(std::string name) { m_controller = std::move(name); }

private:
    std::map<std::string, bool> m_bools;
    std::set<std::string> m_triggers;
    std::string m_controller;
};

}  // namespace engine
