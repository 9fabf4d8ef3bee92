#include "state/UserInfoCompoent.h"

#include "core/GameEntry.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/settings/Settings.h"

namespace hall {

void UserInfoCompoent::SetToken(const std::string& token) {
    canIn = true;
    auto fields = engine::Split(token, ',');
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    Token = field(0);
    GroupID = field(1);
    StID = field(2);
    ShareGroupTabletID = field(3);
    auto flag = fields.size() > 4 ? engine::ParseBool(fields[4]) : std::nullopt;
    ShareFlag = flag.value_or(false);
    shareEnter = ShareFlag;
    // Never log the message itself: its first field is the access token.
    if (fields.size() < 5) {
        engine::Log::Warning("token message has " + std::to_string(fields.size()) +
                             " of 5 fields; the missing ones stay empty");
    } else if (!flag) {
        engine::Log::Warning("token message share flag is neither true nor false; taken as false");
    }
}

bool UserInfoCompoent::IsShareTable() const {
    if (ShareGroupTabletID == "null") {
        return false;
    }
    if (ShareFlag) {
        return !ShareGroupTabletID.empty();
    }
    return false;
}

bool UserInfoCompoent::GetLocalGuideValue(LocalKey key) const {
    auto& settings = GameEntry::Setting();
    const std::string name = LocalKeyName(key);
    if (!settings.HasSetting(name)) {
        settings.SetBool(name, true);
    }
    return settings.GetBool(name, true);
}

void UserInfoCompoent::SetLocalGuideValue(LocalKey key, bool kvalue) const {
    auto& settings = GameEntry::Setting();
    settings.SetBool(LocalKeyName(key), kvalue);
    settings.Save();
}

}  // namespace hall
