/*
 * Loads the data tables and the main font and waits until all of them have reported in.
 * m_LoadedFlag holds one entry for each asset: it is set to false before the load starts and to
 * true by the matching success handler. OnUpdate goes through the map and, once no flag is down,
 * names the next scene and changes to ProcedureChangeScene. The subscriptions must stand before
 * the first table load starts.
 */
#include "procedures/ProcedurePreLoad.h"

#include "core/AssetUtility.h"
#include "core/DataTableExtension.h"
#include "core/GameEntry.h"
#include "engine/base/Log.h"
#include "engine/data/DataTableEvents.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/ui/text/Font.h"
#include "procedures/ProcedureChangeScene.h"
#include "ui/XUIForm.h"

namespace hall {

// Each name here adds one flag to the wait, so a new table needs no other change in this class.
const std::vector<std::string> ProcedurePreLoad::DataTableNames = {"Item", "UIForm"};

void ProcedurePreLoad::OnEnter(engine::ProcedureManager&) {
    m_LoadedFlag.clear();
    m_subscriptions.emplace_back(GameEntry::Event(), engine::LoadDataTableSuccessEventArgs::EventID(),
                                 [this](const void*, const engine::GameEventArgs& e) {
                                     const auto& args =
                                         static_cast<const engine::LoadDataTableSuccessEventArgs&>(e);
                                     // Tables loaded for someone else must not add entries to the
                                     // map.
                                     if (args.UserData != this) {
                                         return;
                                     }
                                     m_LoadedFlag[args.DataTableAssetName] = true;
                                 });
    // A failed table leaves its flag down and start-up waits here; the store has logged why.
    m_subscriptions.emplace_back(GameEntry::Event(), engine::LoadDataTableFailureEventArgs::EventID(),
                                 [](const void*, const engine::GameEventArgs&) {});
    for (const auto& name : DataTableNames) {
        // The same asset name is the key here and in the success handler, which takes it from the
        // event. If the two differed, this flag would never rise.
        std::string assetName = AssetUtility::GetDataTableAsset(name, true);
        // Lowered before the load is requested; done afterwards, it could wipe out a success that
        // had already been reported.
        m_LoadedFlag[assetName] = false;
        DataTableExtension::LoadDataTable(GameEntry::DataTable(), name, assetName, this);
    }
    LoadFont("SIMHEI");
}

// Adds the font to the same wait as the tables, under a key with its own prefix, such as
// "Font.SIMHEI".
void ProcedurePreLoad::LoadFont(const std::string& fontName) {
    const std::string key = "Font." + fontName;
    m_LoadedFlag[key] = false;
    engine::AssetDatabase::LoadCallbacks callbacks;
    // The key is captured by value, because the callback may run after this method has returned.
    callbacks.success = [this, key](const std::shared_ptr<engine::Asset>& asset) {
        // The font arrived: start-up goes on whether or not it can be read, rather than the hall
        // never opening over a damaged file.
        m_LoadedFlag[key] = true;
        // The cast gives null for an asset of another type, which is logged instead of being read
        // as a font.
        auto* file = dynamic_cast<const engine::FontAsset*>(asset.get());
        if (file == nullptr) {
            engine::Log::Error("the main font asset is no font, going on without it: " + asset->Key());
            return;
        }
        auto loaded = engine::Font::FromMemory(asset, file->View());
        if (!loaded.font) {
            engine::Log::Error("cannot read the main font, going on without it: " + loaded.error);
            return;
        }
        // Reached only with a font that was read; on the two error paths above the main font stays
        // as it was.
        XUIForm::SetMainFont(std::shared_ptr<engine::Font>(std::move(loaded.font)));
    };
    callbacks.failure = [](const std::string& assetKey, const std::string& error) {
        engine::Log::Error("cannot load the main font " + assetKey + ": " + error);
    };
    GameEntry::Resource().LoadAsset(AssetUtility::GetFontAsset(fontName), std::move(callbacks));
}

void ProcedurePreLoad::OnUpdate(engine::ProcedureManager& procedures, const engine::FrameTime&) {
    // One flag that is still down ends the check until the next update. With Item and the font
    // loaded but UIForm pending, start-up stays here.
    for (const auto& [key, loaded] : m_LoadedFlag) {
        if (!loaded) {
            return;
        }
    }
    // ProcedureChangeScene compares this value with its MainSceneID, which is also 1.
    procedures.SetData("nextSceneID", int16_t{1});
    procedures.ChangeState<ProcedureChangeScene>();
}

void ProcedurePreLoad::OnLeave(engine::ProcedureManager&, bool) {
    m_subscriptions.clear();
}

}  // namespace hall
