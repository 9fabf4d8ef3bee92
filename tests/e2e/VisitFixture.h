#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/HallFlows.h"
#include "support/HallHarness.h"

namespace hall::testing {

// Where most end-to-end flows start: a returning user of the demo family against a hall-server of
// its own, both on a fresh folder of the test.
class VisitFixture : public ::testing::Test {
protected:
    explicit VisitFixture(const std::string& name) : dir(name) {}

    // The backend (extra arguments after the usual ones), and a data folder whose every first-use
    // guide has been seen.
    void Prepare(std::vector<std::string> backendArgs = {}) {
        backend = std::make_unique<BackendProcess>(BuiltContent(), dir.path, std::move(backendArgs));
        ASSERT_TRUE(backend->Started());
        SeenEveryGuide(dir.path / "data");
    }
    // A hall (a new one on every call) signed in with the token message, until the main procedure runs.
    void SignIn(const std::string& tokenMessage = DemoTokenMessage(), std::vector<std::string> hallArgs = {},
                double seconds = 30) {
        hall = std::make_unique<HallProcess>(BuiltContent(), dir.path / "data", std::move(hallArgs));
        hall->SignIn(backend->Url(), tokenMessage);
        ASSERT_TRUE(hall->WaitForProcedure("ProcedureMain", seconds)) << hall->Process().Errors();
    }
    // Until the main screen is open and the advertisement of the start has been closed.
    void ToTheMainScreen() {
        ASSERT_TRUE(Poll(*hall, "forms", [](const nlohmann::json& f) { return HasOpenForm(f, "UIMain"); }))
            << hall->Process().Errors();
        ASSERT_TRUE(CloseTheAdvertisement(*hall));
    }

    TempDir dir;
    std::unique_ptr<BackendProcess> backend;
    std::unique_ptr<HallProcess> hall;
};

}  // namespace hall::testing
