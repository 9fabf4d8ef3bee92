/*
 * Downloads the resources that the check found outdated and reports count, size and speed to the
 * host. OnEnter takes the totals from the data slots, subscribes to the download events and then
 * starts the download, or first asks the user when on mobile data. The event handlers keep one
 * byte count for each resource in m_UpdateLengthData, and RefreshProgress adds these up. OnUpdate
 * paces the reports and moves to ProcedurePreLoad once the download has succeeded.
 */
#include "procedures/ProcedureUpdateResources.h"

#include <algorithm>

#include "bridge/BridgeEvents.h"
#include "bridge/NativateCall.h"
#include "core/GameEntry.h"
#include "engine/base/BaseService.h"
#include "engine/resource/ResourceUpdateEvents.h"
#include "engine/resource/ResourceUpdateManager.h"
#include "procedures/ByteLengthText.h"
#include "procedures/ProcedurePreLoad.h"

namespace hall {
namespace {

// An unchecked downcast: T must be the event type whose EventID the handler was subscribed with.
template <class T>
const T& As(const engine::GameEventArgs& e) {
    return static_cast<const T&>(e);
}

}  // namespace

void ProcedureUpdateResources::OnEnter(engine::ProcedureManager& procedures) {
    m_UpdateResourcesComplete = false;
    // ProcedureCheckResources filled both slots. They are removed once read, and a missing one
    // counts as 0.
    m_UpdateCount = static_cast<int32_t>(procedures.GetInteger("UpdateResourceCount").value_or(0));
    procedures.RemoveData("UpdateResourceCount");
    m_UpdateTotalCompressedLength = procedures.GetInteger("UpdateResourceTotalCompressedLength").value_or(0);
    procedures.RemoveData("UpdateResourceTotalCompressedLength");
    m_UpdateSuccessCount = 0;
    m_UpdateLengthData.clear();
    timer = 0;
    canSend = false;

    auto& events = GameEntry::Event();
    m_subscriptions.emplace_back(events, engine::ResourceUpdateStartEventArgs::EventID(),
                                 [this](const void*, const engine::GameEventArgs& e) {
                                     const auto& args = As<engine::ResourceUpdateStartEventArgs>(e);
                                     if (UpdateLengthData* entry = Find(args.Name)) {
                                         // A retry starts its count again.
                                         entry->Length = 0;
                                         RefreshProgress(true);
                                     } else {
                                         // The first start of a resource adds its entry with a
                                         // length of 0.
                                         m_UpdateLengthData.emplace_back(args.Name);
                                     }
                                 });
    m_subscriptions.emplace_back(events, engine::ResourceUpdateChangedEventArgs::EventID(),
                                 [this](const void*, const engine::GameEventArgs& e) {
                                     const auto& args = As<engine::ResourceUpdateChangedEventArgs>(e);
                                     if (UpdateLengthData* entry = Find(args.Name)) {
                                         // The event carries the bytes received so far, not the
                                         // increase, so the value is assigned rather than added.
                                         entry->Length = static_cast<int32_t>(args.CurrentLength);
                                     }
                                     RefreshProgress(false);
                                 });
    m_subscriptions.emplace_back(events, engine::ResourceUpdateSuccessEventArgs::EventID(),
                                 [this](const void*, const engine::GameEventArgs& e) {
                                     const auto& args = As<engine::ResourceUpdateSuccessEventArgs>(e);
                                     if (UpdateLengthData* entry = Find(args.Name)) {
                                         // Sets the entry to the full compressed size, in case the
                                         // last change event reported less.
                                         entry->Length = static_cast<int32_t>(args.CompressedLength);
                                     }
                                     ++m_UpdateSuccessCount;
                                     RefreshProgress(true);
                                 });
    m_subscriptions.emplace_back(events, engine::ResourceUpdateFailureEventArgs::EventID(),
                                 [this](const void*, const engine::GameEventArgs& e) {
                                     const auto& args = As<engine::ResourceUpdateFailureEventArgs>(e);
                                     // With a TotalRetryCount of 3, failures with a RetryCount of
                                     // 0 to 2 go on below, and 3 returns here.
                                     if (args.RetryCount >= args.TotalRetryCount) {
                                         return;  // the resource manager gives up on it
                                     }
                                     // Takes the partial bytes of the failed try out of the sum.
                                     // The start event of the next try then finds no entry and
                                     // adds a new one.
                                     std::erase_if(m_UpdateLengthData, [&](const UpdateLengthData& d) {
                                         return d.Name() == args.Name;
                                     });
                                     RefreshProgress(false);
                                 });
    // Carries the user's answer to the mobile data question. If IsStart is false, nothing is
    // downloaded and the procedure stays here.
    m_subscriptions.emplace_back(events, StartUpdateResourcesArgs::EventID(),
                                 [this](const void*, const engine::GameEventArgs& e) {
                                     if (As<StartUpdateResourcesArgs>(e).IsStart) {
                                         StartUpdateResources();
                                     }
                                 });

    // The download does not start on this path; it waits for the StartUpdateResourcesArgs event,
    // whose handler is already subscribed.
    if (GameEntry::Base().IsOnMobileData()) {
        GameEntry::NativateCall().NetworkFlowTipFromUlvar(GetByteLengthString(m_UpdateTotalCompressedLength),
                                                          "当前为非WiFi环境,\n是否使用流量进行下载更新");
        return;
    }
    StartUpdateResources();
}

// Called directly from OnEnter or after the user's consent. A false result leaves the flag down,
// so OnUpdate does not move on.
void ProcedureUpdateResources::StartUpdateResources() {
    GameEntry::ResourceUpdate().UpdateResources([this](bool result) {
        if (result) {
            m_UpdateResourcesComplete = true;
        }
    });
}

void ProcedureUpdateResources::OnUpdate(engine::ProcedureManager& procedures, const engine::FrameTime& time) {
    // Uses unscaled time, so the pace of the reports does not follow the game's time scale.
    timer += time.unscaledDeltaTime;
    // With frames of 0.06 s the sum passes 0.2 on the fourth frame, at 0.24. The timer then
    // restarts from 0, and the extra 0.04 s is dropped.
    if (timer > timeSend) {
        canSend = true;
        timer = 0;
    }
    if (m_UpdateResourcesComplete) {
        procedures.ChangeState<ProcedurePreLoad>();
    }
}

void ProcedureUpdateResources::OnLeave(engine::ProcedureManager&, bool) {
    m_subscriptions.clear();
}

// Searches the entries in order and returns null for an unknown name. The pointer leads into the
// vector, so it must not be kept across an insertion or removal.
UpdateLengthData* ProcedureUpdateResources::Find(const std::string& name) {
    for (auto& entry : m_UpdateLengthData) {
        if (entry.Name() == name) {
            return &entry;
        }
    }
    return nullptr;
}

// Builds the progress text from the current entries. Callers force it on starts over and
// successes, which should show at once; the frequent change events pass false and get through only
// while canSend is up.
void ProcedureUpdateResources::RefreshProgress(bool force) {
    // Summed in 64 bits, because several 32-bit lengths together can exceed the 32-bit range.
    int64_t received = 0;
    for (const auto& entry : m_UpdateLengthData) {
        received += entry.Length;
    }
    // Guards against division by zero when the total is 0. For example, 1 048 576 of 4 194 304
    // bytes gives 0.25, shown as "25.00%".
    float fraction = m_UpdateTotalCompressedLength > 0
                         ? static_cast<float>(received) / static_cast<float>(m_UpdateTotalCompressedLength)
                         : 0.0f;
    std::string progressTotal = FormatPercent(fraction);
    std::string description =
        "资源数量:" + std::to_string(m_UpdateSuccessCount) + "/" + std::to_string(m_UpdateCount) +
        "\t资源大小:" + GetByteLengthString(received) + "/" +
        GetByteLengthString(m_UpdateTotalCompressedLength) +
        "\t当前速度:" + GetByteLengthString(static_cast<int64_t>(GameEntry::ResourceUpdate().CurrentSpeed()));
    auto& bridge = GameEntry::NativateCall();
    if (force) {
        bridge.SetProgress(progressTotal, description);
    }
    if (canSend) {
        bridge.SetProgress(progressTotal, description);
        // Stays down until OnUpdate has counted the next interval.
        canSend = false;
    }
}

}  // namespace hall
