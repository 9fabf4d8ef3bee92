/*
 * Builds a small engine around a stepped frame loop so that tests can open forms from layouts and
 * table rows they write themselves. The constructor hooks the bus, routines, assets, forms and
 * scene into the loop and publishes the services through GameEntry. A test then writes files with
 * Layout, adds table rows with Row and moves time on with Frames. GameEntry is static state, so
 * the destructor empties it before the members it was filled with are destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/DRUIForm.h"
#include "core/GameEntry.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/Routine.h"
#include "engine/data/DataTableManager.h"
#include "engine/events/EventBus.h"
#include "engine/forms/UIFormManager.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EngineComponents.h"
#include "ui/UIComponents.h"
#include "ui/XUIGroupHelper.h"

namespace hall::testing {

// A running frame loop with the services forms need, a content folder of layouts written by the
// test, and a form table filled row by row.
class FormsFixture : public ::testing::Test {
protected:
    FormsFixture() {
        engine::RegisterEngineComponents(registry);
        RegisterUIComponents(registry);
        // The process id keeps test programs that run side by side in separate folders. Later
        // fixtures in the same process get the same name again, after the destructor has removed
        // the folder.
        dir = std::filesystem::path(::testing::TempDir()) / ("forms_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        assets.AddRoot(dir);
        loop.Add(engine::FramePhase::Events, [this](const engine::FrameTime&) { bus.Update(); });
        loop.Add(engine::FramePhase::Routines, [this](const engine::FrameTime& t) { routines.Update(t); });
        loop.Add(engine::FramePhase::EndOfFrame, [this](const engine::FrameTime&) { routines.EndOfFrame(); });
        assets.Attach(loop);
        ui.Attach(loop);
        scene.Attach(loop);
        ui.SetGroupHelperFactory([](engine::Node& n) { return &n.AddComponent<XUIGroupHelper>(); });
        formTable = tables.CreateDataTable<DRUIForm>("UIForm");
        Refill(FormServices(), {});
    }
    // The services every form test has; fixtures built on this one add theirs and refill.
    GameEntry::PlatformServices FormServices() {
        GameEntry::PlatformServices services;
        services.Loop = &loop;
        services.Event = &bus;
        services.Routines = &routines;
        services.DataTable = &tables;
        services.Resource = &assets;
        services.UI = &ui;
        return services;
    }
    // Replaces the registry's content instead of adding to it, so a caller has to pass every
    // service it still needs, usually FormServices() with more fields set.
    static void Refill(const GameEntry::PlatformServices& services,
                       const GameEntry::CustomComponents& components) {
        GameEntry::ResetForTests();
        GameEntry::Fill(services, components);
    }
    ~FormsFixture() override {
        GameEntry::ResetForTests();
        std::filesystem::remove_all(dir);
    }
    void Layout(const std::string& key, const std::string& json) {
        // The key may contain folders, and ofstream does not create them. The temporary stream
        // closes at the end of its statement, so the file is complete on return.
        std::filesystem::create_directories((dir / key).parent_path());
        std::ofstream(dir / key) << json;
    }
    // A row in the table's text form: id, asset name, group, multi-instance, pause-covered.
    void Row(int id, const std::string& asset, const std::string& group, bool multi = false,
             bool pause = false) {
        m_rows += "\t" + std::to_string(id) + "\tdesign\t" + asset + "\t" + group + "\t" +
                  (multi ? "True" : "False") + "\t" + (pause ? "True" : "False") + "\n";
        // The whole text gathered so far is parsed again, not just the new line. On an error the
        // ASSERT leaves only this method; the caller carries on.
        const auto error = formTable->ParseText(m_rows);
        ASSERT_FALSE(error.has_value()) << *error;
    }
    void Frames(int n) { loop.Advance(n, 0.1f); }

    engine::ComponentRegistry registry;
    std::filesystem::path dir;
    engine::FrameLoop loop;
    engine::EventBus bus;
    engine::RoutineRunner routines;
    engine::DataTableManager tables{bus,
                                    [](const std::string&, std::function<void(engine::AssetBytes)> done) {
                                        // Answers at once, inside the call, with a false flag and
                                        // a message, so rows come from Row alone.
                                        done(engine::AssetBytes{false, "", "no tables in tests"});
                                    }};
    engine::DataTable<DRUIForm>* formTable = nullptr;
    engine::AssetDatabase assets{&registry};
    engine::Scene scene;
    // The declaration order matters here: root refers into scene, and ui takes both assets and
    // root.
    engine::Node& root = scene.CreateRoot("UI Form Instances");
    engine::UIFormManager ui{assets, root};

private:
    std::string m_rows;
};

}  // namespace hall::testing
