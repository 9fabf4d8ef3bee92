#pragma once

#include <optional>

namespace hall {

// What one beat of the feed's ticker does: show message `message` on ticker line `line` (creating
// that line first when `newLine`), and fade out line `hide` when all lines exist.
struct WorshipTickerStep {
    int line = 0;
    int message = 0;
    bool newLine = false;
    std::optional<int> hide;
};

// The ticker's rotation over its lines and the current page's messages, apart from the widgets so
// that the order can be checked on its own.
class WorshipTicker {
public:
    // The next beat, or nothing while there is no message (the ticker keeps waiting).
    // lineCount is the number of ticker lines that exist before this beat.
    std::optional<WorshipTickerStep> Next(int messageCount, int lineCount);
    void Reset();

    int showCount = 4;
    int cWorshipGridIndex = 0;
    int getIndex = 0;
    int hideIndex = 0;
};

// Paging of the full list: the page asked for last and the number of pages the server reported.
struct WorshipPaging {
    // A pull past the bottom: true when the next page exists and should be fetched; on the last
    // page cPage stays at Pagemax.
    bool NextPage();

    int cPage = 1;
    int Pagemax = 0;
};

}  // namespace hall
