#pragma once

namespace engine {

// How the device reaches the internet, as the platform reports it.
enum class InternetReachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

// The platform's base service: the few facts about the running platform that start-up reads.
struct BaseService {
    // Resources are read straight from the shipped content folder (development).
    bool EditorResourceMode = false;
    InternetReachability Reachability = InternetReachability::ViaLocalAreaNetwork;
    bool IsOnMobileData() const { return Reachability == InternetReachability::ViaCarrierData; }
};

}  // namespace engine
