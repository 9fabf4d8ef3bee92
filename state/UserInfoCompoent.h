#pragma once

#include <string>

#include "state/LocalKey.h"

namespace hall {

// The user and hall state of the visit. This part holds the visit's identity, handed over once by
// the host's token message.
class UserInfoCompoent {
public:
    // Stores the five fields of the token message: token, group id, viewer id, shared group tablet
    // id, share flag. canIn is set first, whatever the message holds.
    void SetToken(const std::string& token);
    // Whether the view was opened on a shared group tablet that is still to be shown.
    bool IsShareTable() const;

    // A flag never written reads true (every guide shows once, music starts on); the first read
    // writes it without saving. Setting a flag saves the store at once.
    bool GetLocalGuideValue(LocalKey key) const;
    void SetLocalGuideValue(LocalKey key, bool kvalue) const;

    bool canIn = false;
    std::string Token;
    std::string GroupID;
    std::string StID;
    std::string ShareGroupTabletID;
    bool ShareFlag = false;
    bool shareEnter = false;
};

}  // namespace hall
