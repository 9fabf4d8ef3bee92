#pragma once

#include <any>
#include <optional>
#include <string_view>

#include "core/CallBack.h"
#include "core/UIFormId.h"
#include "engine/base/Routine.h"

namespace engine {
class CanvasGroup;
class UIFormLogic;
class UIFormManager;
}  // namespace engine

namespace hall {

struct DRUIForm;

// Screen operations by form id, through the "UIForm" table: a missing row means nothing happens.
struct UIExtension {
    static constexpr int OpenLoadPriority = 50;

    // The form table's row for an id; null when the table is not loaded or has no such row.
    static const DRUIForm* GetFormRow(int uiFormId);
    // The form id of the row whose layout has this asset key; none when no row has it.
    static std::optional<int> FormIdOf(const std::string& assetKey);

    static std::optional<int> OpenUIForm(engine::UIFormManager& ui, UIFormId uiFormId,
                                         std::any userData = {});
    static std::optional<int> OpenUIForm(engine::UIFormManager& ui, int uiFormId, std::any userData = {});
    // An open form gets the data through RefreshData; one still loading is left alone.
    static void OpenXUIForm(engine::UIFormManager& ui, UIFormId uiFormId, std::any userData = {});
    static void CloseUIForm(engine::UIFormManager& ui, engine::UIFormLogic& uiForm);
    static void CloseUIForm(engine::UIFormManager& ui, UIFormId uiFormId);
    // With a non-empty group name the form is looked for in that group only.
    static engine::UIFormLogic* GetUIForm(engine::UIFormManager& ui, UIFormId uiFormId,
                                          std::string_view uiGroupName = {});
    template <class T>
    static T* GetUIForm(engine::UIFormManager& ui, UIFormId uiFormId, std::string_view uiGroupName = {}) {
        return dynamic_cast<T*>(GetUIForm(ui, uiFormId, uiGroupName));
    }

    // Fades a canvas group to alpha over duration seconds, then calls callBack. A duration of 0 or
    // less sets the alpha and calls back at once, in the same frame.
    static engine::Routine FadeToAlpha(engine::CanvasGroup& canvasGroup, float alpha, float duration,
                                       CallBack<> callBack = {});
};

}  // namespace hall
