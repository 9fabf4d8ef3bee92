#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "core/GameEntry.h"
#include "engine/base/Log.h"
#include "engine/fsm/ProcedureManager.h"
#include "procedures/ProcedurePreLoad.h"

namespace hall {
namespace {

// The preload against content files: both tables load (empty), the font file is what the case
// says.
class PreLoadTest : public testing::FormsFixture {
protected:
    PreLoadTest() {
        GameEntry::PlatformServices services = FormServices();
        services.DataTable = &loadingTables;
        Refill(services, {});
        loop.Add(engine::FramePhase::Network, [this](const engine::FrameTime&) { loadingTables.Update(); });
        procedures.Add<ProcedurePreLoad>();
    }
    ~PreLoadTest() override { procedures.Shutdown(); }
    // Runs the preload for a number of frames; true once it handed on to the scene change.
    bool Finishes() {
        procedures.Start<ProcedurePreLoad>();
        for (int i = 0; i < 20 && !procedures.HasData("nextSceneID"); ++i) {
            Frames(1);
            procedures.Update(engine::FrameTime{});
        }
        return procedures.HasData("nextSceneID");
    }

    engine::DataTableManager loadingTables{
        bus, [](const std::string&, std::function<void(engine::AssetBytes)> done) {
            done(engine::AssetBytes{true, "", ""});
        }};
    engine::ProcedureManager procedures;
};

TEST_F(PreLoadTest, AFontThatArrivesButCannotBeReadIsLoggedAndStartUpGoesOn) {
    Layout("Assets/GameMain/Fonts/SIMHEI.ttf", "<html>not a font</html>");
    engine::ScopedLogCapture log;
    EXPECT_TRUE(Finishes());
    EXPECT_TRUE(log.Contains("cannot read the main font")) << log.Text();
}

TEST_F(PreLoadTest, AFontThatFailsToLoadKeepsStartUpWaiting) {
    EXPECT_FALSE(Finishes());
}

}  // namespace
}  // namespace hall
