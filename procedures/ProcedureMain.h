#pragma once

#include <string>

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
    void OnHallInit(const std::string& text);
    void LoadHouseGrid();
    void OnSharedTablet(bool isSuccess, const std::string& text);
    void OnActivityList(const std::string& text);
    void OpenMainUI();
};

}  // namespace hall
