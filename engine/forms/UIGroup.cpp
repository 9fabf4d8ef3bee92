/*
 * Keeps a stack of forms, front first, and tells each one when its place changes. Adding, removing
 * and refocusing only edit the list; a Refresh must follow, and it compares the wanted state with
 * each form's paused and covered flags and calls hooks just for the differences. Update relies on
 * those flags being current.
 */
#include "engine/forms/UIGroup.h"

#include <algorithm>

namespace engine {

UIGroup::UIGroup(std::string name, int depth, Node& node, IUIGroupHelper* helper)
    : m_name(std::move(name)), m_depth(depth), m_node(&node), m_helper(helper) {
    // Goes through the setter so that the helper, if there is one, receives the initial depth too.
    SetDepth(depth);
}

void UIGroup::SetDepth(int depth) {
    m_depth = depth;
    if (m_helper) {
        m_helper->SetDepth(depth);
    }
    Refresh();
}

UIFormLogic* UIGroup::GetUIForm(int serialId) const {
    for (auto* f : m_forms) {
        if (f->SerialId() == serialId) {
            return f;
        }
    }
    return nullptr;
}

UIFormLogic* UIGroup::GetUIForm(std::string_view assetName) const {
    for (auto* f : m_forms) {
        if (f->UIFormAssetName() == assetName) {
            return f;
        }
    }
    return nullptr;
}

std::vector<UIFormLogic*> UIGroup::GetUIForms(std::string_view assetName) const {
    std::vector<UIFormLogic*> found;
    for (auto* f : m_forms) {
        if (f->UIFormAssetName() == assetName) {
            found.push_back(f);
        }
    }
    return found;
}

// Sets the flags without calling hooks, so that the next Refresh sees a change and sends OnResume
// and OnReveal.
void UIGroup::AddUIForm(UIFormLogic& form) {
    form.m_paused = true;
    form.m_covered = true;
    m_forms.insert(m_forms.begin(), &form);
}

void UIGroup::RemoveUIForm(UIFormLogic& form) {
    if (!form.m_covered) {
        form.m_covered = true;
        form.OnCover();
    }
    if (!form.m_paused) {
        form.m_paused = true;
        form.OnPause();
    }
    std::erase(m_forms, &form);
}

void UIGroup::RefocusUIForm(UIFormLogic& form) {
    auto it = std::find(m_forms.begin(), m_forms.end(), &form);
    if (it != m_forms.end()) {
        m_forms.erase(it);
        m_forms.insert(m_forms.begin(), &form);
    }
}

// Walks from the top with two switches: cover turns on after the first form, pause after the first
// that pauses what it covers. For A, B, C from the top, with B pausing, the depths are 3, 2, 1; A
// is revealed, B is covered but runs, C is covered and paused.
void UIGroup::Refresh() {
    bool pause = false;
    bool cover = false;
    int depth = static_cast<int>(m_forms.size());
    // Hooks may open or close forms, which changes m_forms, so the walk uses a copy. Flags are set
    // before their hook for the same reason: a nested Refresh then won't send it twice.
    auto forms = m_forms;
    for (UIFormLogic* f : forms) {
        f->OnDepthChanged(m_depth, depth--);
        if (pause) {
            if (!f->m_covered) {
                f->m_covered = true;
                f->OnCover();
            }
            if (!f->m_paused) {
                f->m_paused = true;
                f->OnPause();
            }
            continue;
        }
        if (f->m_paused) {
            f->m_paused = false;
            f->OnResume();
        }
        if (f->PauseCoveredUIForm()) {
            pause = true;
        }
        if (cover) {
            if (!f->m_covered) {
                f->m_covered = true;
                f->OnCover();
            }
        } else {
            if (f->m_covered) {
                f->m_covered = false;
                f->OnReveal();
            }
            cover = true;
        }
    }
}

void UIGroup::Update(const FrameTime& time) {
    auto forms = m_forms;
    for (UIFormLogic* f : forms) {
        // Refresh pauses everything below a pausing form, so all forms after the first paused one
        // are paused as well.
        if (f->m_paused) {
            break;
        }
        f->OnUpdate(time);
    }
}

}  // namespace engine
