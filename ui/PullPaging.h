#pragma once

namespace hall {

// A pull past the bottom of a paged list: the next page is cPage + 1 when it exists (true: fetch
// it); on the last page cPage stays at pages and nothing is fetched.
inline bool AdvancePage(int& cPage, int pages) {
    ++cPage;
    if (cPage <= pages) {
        return true;
    }
    cPage = pages;
    return false;
}

}  // namespace hall
