#pragma once

#include <string>

#include "engine/events/GameEventArgs.h"

namespace hall {

// A feed line's clickable user name was tapped; the main hall screen opens that user's card.
class TextNameClickEventArgs : public engine::PooledEventArgs<TextNameClickEventArgs> {
public:
    std::string UserID;
    static TextNameClickEventArgs* Create(std::string userID) {
        auto* args = Acquire();
        args->UserID = std::move(userID);
        return args;
    }
    void Clear() override { UserID.clear(); }
};

}  // namespace hall
