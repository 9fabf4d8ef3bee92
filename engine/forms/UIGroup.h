#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/forms/UIFormLogic.h"

namespace engine {

class Node;

// A named layer of forms with a depth. Forms are kept front first: the most recently opened (or
// refocused) is on top.
class UIGroup {
public:
    UIGroup(std::string name, int depth, Node& node, IUIGroupHelper* helper);

    const std::string& Name() const { return m_name; }
    int Depth() const { return m_depth; }
    void SetDepth(int depth);
    Node& GetNode() const { return *m_node; }
    IUIGroupHelper* Helper() const { return m_helper; }

    size_t UIFormCount() const { return m_forms.size(); }
    UIFormLogic* CurrentUIForm() const { return m_forms.empty() ? nullptr : m_forms.front(); }
    UIFormLogic* GetUIForm(int serialId) const;
    UIFormLogic* GetUIForm(std::string_view assetName) const;
    std::vector<UIFormLogic*> GetUIForms(std::string_view assetName) const;
    const std::vector<UIFormLogic*>& AllUIForms() const { return m_forms; }
    bool HasUIForm(std::string_view assetName) const { return GetUIForm(assetName) != nullptr; }

    void AddUIForm(UIFormLogic& form);
    void RemoveUIForm(UIFormLogic& form);
    void RefocusUIForm(UIFormLogic& form);
    // Hands out depths (top form = count) and pauses / covers what lies below.
    void Refresh();
    // Updates the forms from the top down to the first paused one.
    void Update(const FrameTime& time);

private:
    std::string m_name;
    int m_depth;
    Node* m_node;
    IUIGroupHelper* m_helper;
    std::vector<UIFormLogic*> m_forms;
};

}  // namespace engine
