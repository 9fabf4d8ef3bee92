#pragma once

#include <functional>
#include <utility>

namespace hall {

// Completion callbacks of zero to five arguments. An empty callback is allowed everywhere and is
// simply not called; Invoke is the one place that checks.
template <class... Args>
using CallBack = std::function<void(Args...)>;

template <class... Args, class... Values>
void Invoke(const CallBack<Args...>& callBack, Values&&... values) {
    if (callBack) {
        callBack(std::forward<Values>(values)...);
    }
}

}  // namespace hall
