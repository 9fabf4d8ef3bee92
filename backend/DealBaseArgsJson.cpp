#include "backend/DealBaseArgsJson.h"

#include "engine/base/Log.h"

namespace hall::deal_detail {

void ReportUndecodable() {
    // The answer itself is not logged: it is the backend's data, not a diagnostic.
    engine::Log::Warning("an answer does not match the envelope it was read as");
}

}  // namespace hall::deal_detail
