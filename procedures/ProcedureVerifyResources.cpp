/*
 * Passes control straight to ProcedureCheckResources as soon as it is entered, after clearing its
 * own flag.
 */
#include "procedures/ProcedureVerifyResources.h"

#include "procedures/ProcedureCheckResources.h"

namespace hall {

void ProcedureVerifyResources::OnEnter(engine::ProcedureManager& procedures) {
    m_VerifyResourcesComplete = false;
    procedures.ChangeState<ProcedureCheckResources>();
}

}  // namespace hall
