#pragma once

#include <any>

namespace hall {

// A screen that can be handed new user data while it is open (OpenXUIForm).
class RefreshableForm {
public:
    virtual ~RefreshableForm() = default;
    virtual void RefreshData(const std::any& userData) = 0;
};

}  // namespace hall
