/*
 * Chooses which message goes on which line at each beat, using two counters that wrap
 * independently, one over the lines and one over the messages.
 */
#include "screens/worship/WorshipTicker.h"

#include "ui/PullPaging.h"

namespace hall {

std::optional<WorshipTickerStep> WorshipTicker::Next(int messageCount, int lineCount) {
    if (messageCount <= 0) {
        return std::nullopt;
    }
    if (getIndex >= showCount) {
        getIndex = 0;
    }
    // A refresh may have brought fewer messages than the position reached on the last page.
    if (cWorshipGridIndex >= messageCount) {
        cWorshipGridIndex = 0;
    }
    WorshipTickerStep step;
    step.line = getIndex;
    step.message = cWorshipGridIndex;
    step.newLine = getIndex >= lineCount;
    const int lines = step.newLine ? getIndex + 1 : lineCount;
    if (lines >= showCount) {
        hideIndex = getIndex + 1 > showCount - 1 ? 0 : getIndex + 1;
        step.hide = hideIndex;
    }
    ++cWorshipGridIndex;
    ++getIndex;
    if (cWorshipGridIndex >= messageCount) {
        cWorshipGridIndex = 0;
    }
    return step;
}

void WorshipTicker::Reset() {
    cWorshipGridIndex = 0;
    getIndex = 0;
    hideIndex = 0;
}

bool WorshipPaging::NextPage() {
    return AdvancePage(cPage, Pagemax);
}

}  // namespace hall
