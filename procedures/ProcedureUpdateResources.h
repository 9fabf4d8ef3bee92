#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/events/EventBus.h"
#include "engine/fsm/ProcedureManager.h"

namespace hall {

// Bytes received so far of one resource being downloaded.
class UpdateLengthData {
public:
    explicit UpdateLengthData(std::string name) : m_Name(std::move(name)) {}
    const std::string& Name() const { return m_Name; }
    int32_t Length = 0;

private:
    std::string m_Name;
};

// Downloads the outdated resources, asking first when on mobile data, and keeps the host's
// start-up display informed of the progress.
class ProcedureUpdateResources : public engine::ProcedureBase {
public:
    std::string Name() const override { return "ProcedureUpdateResources"; }
    void OnEnter(engine::ProcedureManager& procedures) override;
    void OnUpdate(engine::ProcedureManager& procedures, const engine::FrameTime& time) override;
    void OnLeave(engine::ProcedureManager& procedures, bool isShutdown) override;

    // Exposed for the progress display and tests.
    const std::vector<UpdateLengthData>& LengthData() const { return m_UpdateLengthData; }
    int32_t SuccessCount() const { return m_UpdateSuccessCount; }

private:
    void StartUpdateResources();
    void RefreshProgress(bool force);
    UpdateLengthData* Find(const std::string& name);

    bool m_UpdateResourcesComplete = false;
    int32_t m_UpdateCount = 0;
    int64_t m_UpdateTotalCompressedLength = 0;
    int32_t m_UpdateSuccessCount = 0;
    std::vector<UpdateLengthData> m_UpdateLengthData;
    float timeSend = 0.2f;
    float timer = 0;
    bool canSend = false;
    std::vector<engine::EventSubscription> m_subscriptions;
};

}  // namespace hall
