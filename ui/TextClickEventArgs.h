#pragma once

#include <string>

#include "engine/events/GameEventArgs.h"

namespace hall {

// A rich-text label was clicked; Name is "click" when no link was under the pointer.
class TextClickEventArgs : public engine::PooledEventArgs<TextClickEventArgs> {
public:
    static TextClickEventArgs* Create(std::string name) {
        auto* args = Acquire();
        args->Name = std::move(name);
        return args;
    }
    void Clear() override { Name.clear(); }
    std::string Name;
};

}  // namespace hall
