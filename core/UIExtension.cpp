/*
 * Opens, finds, refreshes and closes screens by form id, and fades canvas groups. For the id-based
 * calls GetFormRow finds the row in the "UIForm" table, AssetUtility turns its asset name into an
 * asset key, and the form manager is then asked by that key. The table is fetched anew for each
 * lookup and no state is kept here, so GameEntry must already hold the data table service.
 */
#include "core/UIExtension.h"

#include <algorithm>

#include "core/AssetUtility.h"
#include "core/DRUIForm.h"
#include "core/GameEntry.h"
#include "core/RefreshableForm.h"
#include "engine/base/FrameLoop.h"
#include "engine/data/DataTableManager.h"
#include "engine/forms/UIFormManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace hall {

const DRUIForm* UIExtension::GetFormRow(int uiFormId) {
    auto* table = GameEntry::DataTable().GetDataTable<DRUIForm>("UIForm");
    return table ? table->GetDataRow(uiFormId) : nullptr;
}

// Goes the reverse way by building each row's key and comparing it, so the cost grows with the
// table; if two rows share a layout, the first in GetAllDataRows order wins.
std::optional<int> UIExtension::FormIdOf(const std::string& assetKey) {
    auto* table = GameEntry::DataTable().GetDataTable<DRUIForm>("UIForm");
    if (!table) {
        return std::nullopt;
    }
    for (const DRUIForm& row : table->GetAllDataRows()) {
        if (AssetUtility::GetUIFormAsset(row.AssetName) == assetKey) {
            return row.Id;
        }
    }
    return std::nullopt;
}

std::optional<int> UIExtension::OpenUIForm(engine::UIFormManager& ui, UIFormId uiFormId, std::any userData) {
    return OpenUIForm(ui, static_cast<int>(uiFormId), std::move(userData));
}

std::optional<int> UIExtension::OpenUIForm(engine::UIFormManager& ui, int uiFormId, std::any userData) {
    const DRUIForm* row = GetFormRow(uiFormId);
    if (!row) {
        return std::nullopt;
    }
    const std::string key = AssetUtility::GetUIFormAsset(row->AssetName);
    // A form still loading counts as open, so a second request during the load does not create
    // another instance.
    if (!row->AllowMultiInstance && (ui.IsLoadingUIForm(key) || ui.HasUIForm(key))) {
        return std::nullopt;
    }
    const int serial =
        ui.OpenUIForm(key, row->UIGroupName, OpenLoadPriority, row->PauseCoveredUIForm, std::move(userData));
    // Only a negative serial becomes an empty result; 0 is passed on as valid.
    return serial < 0 ? std::nullopt : std::optional<int>(serial);
}

void UIExtension::OpenXUIForm(engine::UIFormManager& ui, UIFormId uiFormId, std::any userData) {
    const DRUIForm* row = GetFormRow(static_cast<int>(uiFormId));
    if (!row) {
        return;
    }
    const std::string key = AssetUtility::GetUIFormAsset(row->AssetName);
    if (engine::UIFormLogic* open = ui.GetUIForm(key)) {
        // An open form that is not a RefreshableForm gets nothing: userData is dropped, and no
        // second instance is opened even if the row has AllowMultiInstance.
        if (auto* refreshable = dynamic_cast<RefreshableForm*>(open)) {
            refreshable->RefreshData(userData);
        }
        return;
    }
    if (ui.IsLoadingUIForm(key)) {
        return;
    }
    ui.OpenUIForm(key, row->UIGroupName, OpenLoadPriority, row->PauseCoveredUIForm, std::move(userData));
}

void UIExtension::CloseUIForm(engine::UIFormManager& ui, engine::UIFormLogic& uiForm) {
    ui.CloseUIForm(uiForm);
}

void UIExtension::CloseUIForm(engine::UIFormManager& ui, UIFormId uiFormId) {
    if (engine::UIFormLogic* form = GetUIForm(ui, uiFormId)) {
        ui.CloseUIForm(*form);
    }
}

engine::UIFormLogic* UIExtension::GetUIForm(engine::UIFormManager& ui, UIFormId uiFormId,
                                            std::string_view uiGroupName) {
    const DRUIForm* row = GetFormRow(static_cast<int>(uiFormId));
    if (!row) {
        return nullptr;
    }
    const std::string key = AssetUtility::GetUIFormAsset(row->AssetName);
    if (uiGroupName.empty()) {
        return ui.GetUIForm(key);
    }
    engine::UIGroup* group = ui.GetUIGroup(uiGroupName);
    return group ? group->GetUIForm(key) : nullptr;
}

engine::Routine UIExtension::FadeToAlpha(engine::CanvasGroup& canvasGroup, float alpha, float duration,
                                         CallBack<> callBack) {
    // The group may go away while the fade runs; look it up again after every wait.
    engine::NodeRef node = canvasGroup.GetNode().Ref();
    engine::CanvasGroup* group = &canvasGroup;
    const float start = group->Alpha();
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += GameEntry::Loop().Time().deltaTime;
        // The clamp keeps a long last frame from overshooting: going from 1 to 0 over 0.5 s, an
        // elapsed 0.2 gives 0.6, and an elapsed 0.7 gives 0 instead of -0.4.
        group->SetAlpha(start + std::clamp(elapsed / duration, 0.0f, 1.0f) * (alpha - start));
        co_await engine::WaitForEndOfFrame{};
        // When the node or its group is gone the routine ends here without running callBack, so
        // callers cannot count on being called back.
        if (!node.Get() || !(group = node.Get()->GetComponent<engine::CanvasGroup>())) {
            co_return;
        }
    }
    group->SetAlpha(alpha);
    Invoke(callBack);
}

}  // namespace hall
