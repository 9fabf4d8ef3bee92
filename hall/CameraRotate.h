#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/events/EventBus.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"
#include "hall/CamInfo.h"

namespace engine {
class Camera;
class FieldReader;
}  // namespace engine

namespace hall {

// Drives the hall camera: jumps to the views screens name, turns with one finger, zooms and pans in
// the offering views, and follows each newly offered item while the shop is open.
class CameraRotate : public engine::Component {
public:
    std::vector<CamInfo> camInfos;
    int cCamInd = 0;
    engine::Camera* cCam = nullptr;
    bool isBuyType = false;
    bool isEnterCameraAction = true;
    int goodsID = 0;
    bool isTweenAction = false;
    float m_sensitivityX = 10;
    float m_sensitivityY = 10;
    bool canMove = false;
    engine::TweenHandle _sizeChange;
    engine::TweenHandle _posChange;
    glm::vec2 oldTouch1{0};
    glm::vec2 oldTouch2{0};
    float t1 = 0;
    float t2 = 0;
    std::array<float, 5> camSize{2.5f, 3.2f, 3.9f, 4.3f, 4.8f};
    float _maxSize = 6;
    float _minSize = 1;

    void Awake() override;
    void Start() override;
    void Update(const engine::FrameTime& time) override;

    void DealCamInfo(const CamInfo& camInfo);
    engine::TweenHandle SetSize(float size, float time);
    engine::TweenHandle SetPosition(const glm::vec3& position, float time);
    bool IsStartPosOrSize() const;
    void CheckMouse(const engine::FrameTime& time);

    void OnCamPosEvent(CamPos camPos);
    void OnCamAcionEvent(bool canAction);
    void OnCameraBuy(bool isBuy);
    void OnCameraTween(const glm::vec3& target, int isDown, int id);

    static void ReadFields(CameraRotate& c, engine::FieldReader& f);

private:
    const CamInfo* Current() const;
    void DealCurrent();
    // Ends every tween of the camera node and the camera at its end value, and any pending return
    // of a follow flight.
    void StopAllTweens();
    glm::vec2 Viewport() const;

    std::vector<engine::EventSubscription> m_subscriptions;
    float m_returnWait = -1;  // seconds until a follow flight returns; negative when none waits
};

}  // namespace hall
