/*
 * Picks the text for an unsuccessful request: transport error, else status line, else a number, as
 * in "HTTP error 404".
 */
#include "engine/net/HttpResponse.h"

namespace engine {

std::string HttpResponse::ErrorText() const {
    if (!Completed()) {
        return TransportError;
    }
    if (Succeeded()) {
        return {};
    }
    if (!StatusLine.empty()) {
        return StatusLine;
    }
    return "HTTP error " + std::to_string(Status);
}

}  // namespace engine
