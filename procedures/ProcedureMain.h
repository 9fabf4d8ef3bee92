#pragma once

#include <string>
#include <vector>

#include "backend/records/HallRecords.h"
#include "backend/records/WalletRecords.h"
#include "engine/fsm/ProcedureManager.h"

namespace hall {

// The last step of start-up, active for the rest of the visit: initialises the hall from the
// backend, opens the main hall screen or the shop at a shared group tablet, pops up the first
// activity that asks for it, and turns the back key into the host's Back.
class ProcedureMain : public engine::ProcedureBase {
public:
    std::string Name() const override { return "ProcedureMain"; }
    void OnEnter(engine::ProcedureManager& procedures) override;
    void OnUpdate(engine::ProcedureManager& procedures, const engine::FrameTime& time) override;

private:
    void OnHallInit(HallInitResult result);
    void LoadHouseGrid();
    void OnActivityList(const std::vector<TypeListResultItem>& activities);
    void OpenMainUI();
};

}  // namespace hall
