#pragma once

#include "backend/ApiSend.h"

namespace hall {

// Sends through the registry's web-request service with the visit's token as it is when the
// request goes out (the host may hand over a new one meanwhile).
ApiSender VisitSender();

}  // namespace hall
