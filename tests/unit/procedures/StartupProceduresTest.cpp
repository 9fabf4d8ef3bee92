/*
 * Drives the start-up procedures one step at a time and watches what they do from outside. A test
 * starts one procedure, fires the web or resource events it waits for, runs some frames, and then
 * looks at the current procedure's name, the shared data slots and the calls recorded by the host.
 * Data slots carry values from one procedure to the next, so a test that enters in the middle of
 * the chain must fill them before the start.
 */
#include <gtest/gtest.h>

#include "bridge/BridgeEvents.h"
#include "engine/net/WebRequestEvents.h"
#include "engine/resource/ResourceUpdateEvents.h"
#include "procedures/ProcedureCheckResources.h"
#include "procedures/ProcedureCheckVersion.h"
#include "procedures/ProcedureInitResources.h"
#include "procedures/ProcedureLaunch.h"
#include "procedures/ProcedurePreLoad.h"
#include "procedures/ProcedureUpdateResources.h"
#include "procedures/ProcedureUpdateVersion.h"
#include "procedures/ProcedureVerifyResources.h"
#include "support/StartupFixture.h"

namespace {

using hall::testing::StartupFixture;

struct Startup : ::testing::Test {
    std::unique_ptr<StartupFixture> f;
    void SetUp() override {
        f = std::make_unique<StartupFixture>(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Registering does not start anything, so a test may enter the chain at the step it
        // examines, while the later steps are there to be changed to.
        f->procedures.Add<hall::ProcedureLaunch>();
        f->procedures.Add<hall::ProcedureCheckVersion>();
        f->procedures.Add<hall::ProcedureUpdateVersion>();
        f->procedures.Add<hall::ProcedureInitResources>();
        f->procedures.Add<hall::ProcedureVerifyResources>();
        f->procedures.Add<hall::ProcedureCheckResources>();
        f->procedures.Add<hall::ProcedureUpdateResources>();
    }
    void TearDown() override { f.reset(); }

    // Answers as the web request component would: the body travels as raw bytes and the requester
    // as user data. That pointer is how a procedure tells its own answer from somebody else's.
    void AnswerVersionCheck(const void* requester, const std::string& body) {
        std::vector<uint8_t> bytes(body.begin(), body.end());
        f->events.Fire(nullptr,
                       engine::WebRequestSuccessEventArgs::Create(1, "uri", bytes, std::any(requester)));
    }
    // Searches from the newest call backwards, so earlier toasts and other host calls do not
    // matter. The result is an empty string when nothing was toasted.
    std::string LastToast() const {
        for (auto it = f->host.calls.rbegin(); it != f->host.calls.rend(); ++it) {
            if (it->method == "CallTocast") {
                return std::get<std::string>(it->args.at(0));
            }
        }
        return {};
    }
};

TEST_F(Startup, ATokenThatArrivedBeforeTheChainIsHonouredOnTheFirstFrame) {
    f->user.SetToken("tok,g,s,,false");
    f->procedures.Start<hall::ProcedureLaunch>();
    f->Frames(1);
    EXPECT_EQ(f->procedures.CurrentName(), "ProcedureCheckVersion");
    // A request counts whether it still waits or an agent already took it: waiting tasks plus busy
    // agents, which are the total minus the free ones.
    EXPECT_EQ(f->webRequests.WaitingTaskCount() +
                  (f->webRequests.TotalAgentCount() - f->webRequests.FreeAgentCount()),
              1u)
        << "the version check was sent";
}

TEST_F(Startup, WithoutATokenLaunchWaits) {
    f->procedures.Start<hall::ProcedureLaunch>();
    f->Frames(5);
    EXPECT_EQ(f->procedures.CurrentName(), "ProcedureLaunch");
}

TEST_F(Startup, VersionCheckIgnoresOtherRequestersAndHandlesItsAnswers) {
    f->procedures.Start<hall::ProcedureCheckVersion>();
    auto* check = f->procedures.Get<hall::ProcedureCheckVersion>();
    // Just the address matters here: it differs from the procedure's own, so the refusal below
    // must neither toast nor change the procedure.
    int other = 0;
    AnswerVersionCheck(&other, R"({"success":false,"message":"not for you"})");
    f->Frames(3);
    EXPECT_EQ(f->procedures.CurrentName(), "ProcedureCheckVersion");
    EXPECT_EQ(f->CallsOf("CallTocast"), 0u);

    // The answer reports success but has no latestGameVersion, which is treated as a failed
    // conversion and not as a version without updates.
    AnswerVersionCheck(check, R"({"success":true,"result":{"internalResourceVersion":3}})");
    f->Frames(3);
    EXPECT_EQ(LastToast(), "更新文件转换失败");
    EXPECT_EQ(f->procedures.CurrentName(), "ProcedureCheckVersion") << "without a version it stays";

    // std::any remembers the exact type it was given, so the pointer is cast to const void*, the
    // same type AnswerVersionCheck stores.
    f->events.Fire(nullptr, engine::WebRequestFailureEventArgs::Create(
                                1, "uri", "connection refused", std::any(static_cast<const void*>(check))));
    f->Frames(2);
    EXPECT_EQ(LastToast(), "检查版本出错,错误信息connection refused");
    EXPECT_EQ(f->procedures.CurrentName(), "ProcedureCheckVersion");

    AnswerVersionCheck(check, R"({"success":false,"message":"维护中"})");
    f->Frames(2);
    EXPECT_EQ(LastToast(), "维护中");
    EXPECT_NE(f->procedures.CurrentName(), "ProcedureCheckVersion") << "a refusal goes on as if no update";
}

TEST_F(Startup, AVersionAnswerSetsThePrefixAndAsksForTheList) {
    f->procedures.Start<hall::ProcedureCheckVersion>();
    auto* check = f->procedures.Get<hall::ProcedureCheckVersion>();
    // In the prefix {1} stands for the platform folder and {0} for the version folder, here
    // Android and 0_4_7 from 0.4 and 7. The raw string holds JSON escapes, so each double
    // backslash is a single one after decoding and becomes a forward slash in the final prefix.
    AnswerVersionCheck(check,
                       R"({"success":true,"result":{"latestGameVersion":"0.4","internalResourceVersion":7,
        "updatePrefixUri":"http://127.0.0.1:1\\game\\resources/{1}/{0}","versionListLength":10,
        "versionListHashCode":11,"versionListCompressedLength":12,"versionListCompressedHashCode":13}})");
    f->Frames(2);
    EXPECT_EQ(f->resources.UpdatePrefixUri(), "http://127.0.0.1:1/game/resources/Android/0_4_7");
    EXPECT_EQ(LastToast(), "需要更新资源文件");
    EXPECT_EQ(f->procedures.CurrentName(), "ProcedureUpdateVersion");
    EXPECT_FALSE(f->procedures.HasData("VersionListLength")) << "the update takes the slots";
}

TEST_F(Startup, OnMobileDataTheVersionCheckDoesNotToast) {
    // Set before the start, so the procedure sees carrier data from its first moment. The same
    // kind of answer brings a toast in the test above.
    f->base.Reachability = engine::InternetReachability::ViaCarrierData;
    f->procedures.Start<hall::ProcedureCheckVersion>();
    AnswerVersionCheck(
        f->procedures.Get<hall::ProcedureCheckVersion>(),
        R"({"success":true,"result":{"latestGameVersion":"0.4","internalResourceVersion":7}})");
    f->Frames(2);
    EXPECT_EQ(f->CallsOf("CallTocast"), 0u);
}

// Enters the update directly with two resources of 2048 compressed bytes in total. The events
// built here describe files of 1024 bytes, so one finished file is half of the work.
struct ResourceUpdate : Startup {
    hall::ProcedureUpdateResources* Enter(bool mobile) {
        f->base.Reachability = mobile ? engine::InternetReachability::ViaCarrierData
                                      : engine::InternetReachability::ViaLocalAreaNetwork;
        // The slots are taken on entering, so they have to be filled before Start.
        f->procedures.SetData("UpdateResourceCount", int32_t{2});
        f->procedures.SetData("UpdateResourceTotalCompressedLength", int64_t{2048});
        f->procedures.Start<hall::ProcedureUpdateResources>();
        return f->procedures.Get<hall::ProcedureUpdateResources>();
    }
    void Fire(engine::GameEventArgs* args) { f->events.Fire(nullptr, args); }
    static engine::GameEventArgs* Started(const std::string& name) {
        return engine::ResourceUpdateStartEventArgs::Create(name, "", "", 0, 1024, 0);
    }
    static engine::GameEventArgs* Changed(const std::string& name, int64_t length) {
        return engine::ResourceUpdateChangedEventArgs::Create(name, "", "", length, 1024);
    }
};

TEST_F(ResourceUpdate, OnMobileDataItAsksFirstAndStartsOnlyWhenTheUserAgrees) {
    Enter(true);
    ASSERT_EQ(f->CallsOf("NetworkFlowTipFromUlvar"), 1u);
    // The assertion above ends the test if the question was not asked, so back() has a call to
    // return. 2048 bytes show as 2.00 KB.
    const auto& ask = f->host.calls.back();
    EXPECT_EQ(std::get<std::string>(ask.args[0]), "2.00 KB");
    EXPECT_EQ(std::get<std::string>(ask.args[1]), "当前为非WiFi环境,\n是否使用流量进行下载更新");
    // Nobody answers the question, so the frames must pass without the procedure moving on.
    f->Frames(3);
    EXPECT_EQ(f->procedures.CurrentName(), "ProcedureUpdateResources");
    EXPECT_FALSE(f->procedures.HasData("UpdateResourceCount")) << "the slots are taken on entering";
}

TEST_F(ResourceUpdate, ProgressIsForcedOnRetriesAndSuccessesAndTickedForChanges) {
    auto* update = Enter(false);
    EXPECT_EQ(f->CallsOf("NetworkFlowTipFromUlvar"), 0u) << "on Wi-Fi nothing is asked";
    Fire(Started("a"));
    f->Frames(1);
    EXPECT_EQ(f->CallsOf("SetProgressFromUlvar"), 0u) << "a first start reports nothing";
    // The second start for a name already being counted is what marks a retry.
    Fire(Started("a"));
    f->Frames(1);
    EXPECT_EQ(f->CallsOf("SetProgressFromUlvar"), 1u) << "a retry restarts its count and reports";

    f->Frames(12);  // past the 0.2 s tick
    // The lengths are running totals and not increments: after 10, 20 and so on up to 100 the
    // entry holds 100, not their sum of 550.
    for (int i = 1; i <= 10; ++i) {
        Fire(Changed("a", i * 10));
    }
    f->Frames(1);
    EXPECT_EQ(f->CallsOf("SetProgressFromUlvar"), 2u) << "many changes within a tick give one report";
    EXPECT_EQ(update->LengthData().at(0).Length, 100);

    // The finished file counts with 1024 bytes, replacing the 100 seen so far. The argument 1000
    // is not what gets reported, as that would read 1000 Bytes instead of 1.00 KB. 1024 of 2048
    // gives 50.00%.
    Fire(engine::ResourceUpdateSuccessEventArgs::Create("a", "", "", 1000, 1024));
    f->Frames(1);
    EXPECT_EQ(f->CallsOf("SetProgressFromUlvar"), 3u) << "a success reports at once";
    EXPECT_EQ(update->SuccessCount(), 1);
    const auto& report = f->host.calls.back();
    EXPECT_EQ(std::get<std::string>(report.args[0]), "50.00%");
    EXPECT_EQ(std::get<std::string>(report.args[1]),
              "资源数量:1/2\t资源大小:1.00 KB/2.00 KB\t当前速度:0 Bytes");
}

TEST_F(ResourceUpdate, AFailureWithRetriesLeftDropsItsBytesAndAFinalOneChangesNothing) {
    auto* update = Enter(false);
    Fire(Started("a"));
    Fire(Changed("a", 512));
    f->Frames(1);
    // The final failure, 3 of 3, comes first so that the entry is still there for the second one.
    // With 1 of 3 a further try follows, and the 512 bytes must go or they would be counted twice.
    Fire(engine::ResourceUpdateFailureEventArgs::Create("a", "uri", 3, 3, "gave up"));
    f->Frames(1);
    ASSERT_EQ(update->LengthData().size(), 1u) << "the manager gave up on it: nothing is done";
    Fire(engine::ResourceUpdateFailureEventArgs::Create("a", "uri", 1, 3, "bad hash"));
    f->Frames(1);
    EXPECT_TRUE(update->LengthData().empty());
}

}  // namespace
