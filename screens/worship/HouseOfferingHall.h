#pragma once

#include "screens/worship/OfferingHall.h"

namespace hall {

class UserInfoCompoent;

// The hall of the loaded scene as the worship screens see it: places come from PlaceFor,
// placing goes to the visit's CHouse with the anchors of its placement grid. Without a hall (the
// scene is not loaded) there is no free place and nothing is placed.
class HouseOfferingHall : public OfferingHall {
public:
    explicit HouseOfferingHall(UserInfoCompoent& user) : m_user(user) {}
    std::optional<glm::vec3> FreePlace(const DRItem& item) override;
    void Place(PlacementKind kind, int32_t id, const glm::vec3& pos, int32_t timeRemaining,
               bool needAnim) override;
    void LeaveWorship() override;

private:
    UserInfoCompoent& m_user;
};

}  // namespace hall
