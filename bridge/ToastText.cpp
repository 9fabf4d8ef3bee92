/*
 * Lets callers raise a toast without including the bridge header.
 */
#include "bridge/ToastText.h"

#include "bridge/NativateCall.h"
#include "core/GameEntry.h"

namespace hall {

void ToastText(const std::string& text) {
    GameEntry::NativateCall().CallTocast(text);
}

}  // namespace hall
