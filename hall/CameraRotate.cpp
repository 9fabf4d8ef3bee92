/*
 * Places the hall camera from a list of prepared views and moves it between them by events, tweens
 * and touches. Awake subscribes to four events whose handlers pick the current view, allow
 * touches, switch offering mode or start a flight to an offered item. Update runs the countdown
 * that brings such a flight home and passes touches to CheckMouse only while canMove is set and
 * isTweenAction is clear. Size and position changes go through SetSize and SetPosition, which
 * replace their own running tween, while DealCamInfo writes a view directly.
 */
#include "hall/CameraRotate.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/input/PointerInput.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Euler.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/SceneServices.h"
#include "engine/ui/EventSystem.h"
#include "hall/CameraEvents.h"

namespace hall {

namespace {

// Screens name views; the list holds them as centre, tablet, fire, offering, fire offering.
int ViewIndex(CamPos pos) {
    // The enum and the list are ordered differently: Fire is 1 in the enum but sits at index 2,
    // and Tablet is 2 but sits at index 1. A plain cast would swap the two views.
    switch (pos) {
        case CamPos::Center:
            return 0;
        case CamPos::Fire:
            return 2;
        case CamPos::Tablet:
            return 1;
        case CamPos::BuyGoods:
            return 3;
        case CamPos::BuyFire:
            return 4;
    }
    return -1;
}

constexpr float kDoubleTapSeconds = 0.2f;
constexpr float kMinPanPixels = 5;
constexpr float kPinchPixelsPerUnit = 200;

}  // namespace

// An absent camInfos keeps the present list; a given one replaces it. The first bad view ends the
// reading, with the views before it already stored and the later fields unread.
void CameraRotate::ReadFields(CameraRotate& c, engine::FieldReader& f) {
    if (const auto* list = f.Raw("camInfos")) {
        if (!list->is_array()) {
            f.Fail("camInfos must be a list of views");
            return;
        }
        c.camInfos.clear();
        for (const auto& v : *list) {
            engine::FieldReader view(v);
            CamInfo info;
            view.Vec3("Pos", info.Pos);
            view.Vec3("Tra", info.Tra);
            view.Bool("isOrthographic", info.isOrthographic);
            view.Float("viewSize", info.viewSize);
            view.CheckUnknown();
            if (!view.Ok()) {
                f.Fail("camInfos: " + view.Error());
                return;
            }
            c.camInfos.push_back(info);
        }
    }
    f.Int("cCamInd", c.cCamInd);
    f.Float("m_sensitivityX", c.m_sensitivityX);
    f.Float("m_sensitivityY", c.m_sensitivityY);
    f.Float("_maxSize", c._maxSize);
    f.Float("_minSize", c._minSize);
}

// The handlers capture this, so the subscriptions are kept in the component. Each static_cast
// relies on its event ID belonging to exactly that argument class.
void CameraRotate::Awake() {
    cCam = GetNode().GetComponent<engine::Camera>();
    engine::SceneServices* services = Services();
    if (!services || !services->Events) {
        return;
    }
    engine::EventBus& bus = *services->Events;
    m_subscriptions.emplace_back(bus, CameraPosEventArgs::EventID(), [this](const void*, const auto& a) {
        OnCamPosEvent(static_cast<const CameraPosEventArgs&>(a).CamPos);
    });
    m_subscriptions.emplace_back(bus, CameraTweenEventArgs::EventID(), [this](const void*, const auto& a) {
        const auto& e = static_cast<const CameraTweenEventArgs&>(a);
        OnCameraTween(e.Target, e.IsDown, e.GoodsID);
    });
    m_subscriptions.emplace_back(bus, CameraAcionEventArgs::EventID(), [this](const void*, const auto& a) {
        OnCamAcionEvent(static_cast<const CameraAcionEventArgs&>(a).CanAction);
    });
    m_subscriptions.emplace_back(bus, CameraBuyEventArgs::EventID(), [this](const void*, const auto& a) {
        OnCameraBuy(static_cast<const CameraBuyEventArgs&>(a).IsBuy);
    });
}

void CameraRotate::Start() {
    // The body is optional. Freezing its rotation keeps physics from turning the camera away from
    // the angles set here.
    if (auto* body = GetNode().GetComponent<engine::Rigidbody>()) {
        body->freezeRotation = true;
    }
}

// Returns null when the index lies outside the list, including an empty list, so callers must test
// it. The pointer is into camInfos and lasts only until that list changes.
const CamInfo* CameraRotate::Current() const {
    if (cCamInd < 0 || static_cast<size_t>(cCamInd) >= camInfos.size()) {
        return nullptr;
    }
    return &camInfos[static_cast<size_t>(cCamInd)];
}

void CameraRotate::DealCurrent() {
    if (const CamInfo* info = Current()) {
        DealCamInfo(*info);
    }
}

// viewSize feeds one of two camera fields, depending on the projection. Running tweens are not
// stopped here, so OnCameraTween calls StopAllTweens before it applies a view.
void CameraRotate::DealCamInfo(const CamInfo& camInfo) {
    engine::Node& node = GetNode();
    node.SetLocalPosition(camInfo.Pos);
    node.SetLocalEulerAngles(camInfo.Tra);
    if (!cCam) {
        return;
    }
    cCam->orthographic = camInfo.isOrthographic;
    if (camInfo.isOrthographic) {
        cCam->orthographicSize = camInfo.viewSize;
    } else {
        cCam->fieldOfView = camInfo.viewSize;
    }
}

// The previous size tween is dropped where it stands, so the new one starts from the size now on
// screen. The result is null without a camera or tween manager, and only orthographicSize is
// changed.
engine::TweenHandle CameraRotate::SetSize(float size, float time) {
    if (_sizeChange) {
        _sizeChange->Kill(false);
    }
    engine::SceneServices* services = Services();
    if (!cCam || !services || !services->Tweens) {
        return nullptr;
    }
    engine::Camera* cam = cCam;
    _sizeChange = services->Tweens->DOFloat(
        cam, [cam] { return cam->orthographicSize; }, [cam](float v) { cam->orthographicSize = v; }, size,
        time);
    return _sizeChange;
}

engine::TweenHandle CameraRotate::SetPosition(const glm::vec3& position, float time) {
    if (_posChange) {
        _posChange->Kill(false);
    }
    engine::SceneServices* services = Services();
    if (!services || !services->Tweens) {
        return nullptr;
    }
    _posChange = services->Tweens->DOLocalMove(GetNode(), position, time);
    return _posChange;
}

// True only when size and position both match the view; the squared limit of 1e-10 allows a
// distance of 0.00001. CheckMouse uses this to refuse panning at rest and to choose the double
// tap's direction.
bool CameraRotate::IsStartPosOrSize() const {
    const CamInfo* info = Current();
    if (!info || !cCam) {
        return false;
    }
    const glm::vec3 d = GetNode().LocalPosition() - info->Pos;
    return cCam->orthographicSize == info->viewSize && glm::dot(d, d) < 1e-10f;
}

void CameraRotate::OnCamPosEvent(CamPos camPos) {
    // A value ViewIndex does not know keeps the current index, and the camera still jumps back to
    // that view.
    const int index = ViewIndex(camPos);
    if (index >= 0) {
        cCamInd = index;
    }
    DealCurrent();
}

void CameraRotate::OnCamAcionEvent(bool canAction) {
    canMove = canAction;
    if (!canMove) {
        DealCurrent();
    }
}

void CameraRotate::OnCameraBuy(bool isBuy) {
    isBuyType = isBuy;
    if (const CamInfo* info = Current()) {
        // The limit for zooming out comes from the view current at this moment, so the view has to
        // be chosen before this event for the limit to be its own.
        _maxSize = info->viewSize;
    }
}

void CameraRotate::StopAllTweens() {
    m_returnWait = -1;
    if (engine::SceneServices* services = Services(); services && services->Tweens) {
        // Finishing the position tween can run the callback that sets m_returnWait to 2, which is
        // why the wait is cleared again after the kills.
        services->Tweens->Kill(&GetNode(), true);
        if (cCam) {
            services->Tweens->Kill(cCam, true);
        }
    }
    // A flight cut short hands the touches back at once instead of after its return.
    m_returnWait = -1;
    isTweenAction = false;
}

void CameraRotate::OnCameraTween(const glm::vec3& target, int isDown, int id) {
    // A 2 does not return here but runs through the checks below; with a zero target it ends
    // there, having only switched following on.
    if (isDown == 2) {
        isEnterCameraAction = true;
    }
    if (isDown == 3) {
        isEnterCameraAction = false;
        // Stopping comes first because it leaves the tweens at their end values; DealCurrent then
        // overwrites those with the view.
        StopAllTweens();
        DealCurrent();
        return;
    }
    if (!isEnterCameraAction) {
        StopAllTweens();
        DealCurrent();
        return;
    }
    // A zero vector counts as no target, so even a starting item needs another position for its id
    // to be remembered.
    if (target == glm::vec3(0)) {
        return;
    }
    if (isDown == 0) {
        StopAllTweens();
        DealCurrent();
        goodsID = id;
        return;
    }
    // Only the item whose show-off started last may pull the camera along; arrivals of others are
    // ignored.
    if (id != goodsID) {
        return;
    }
    engine::SceneServices* services = Services();
    if (!services || !services->Tweens || !cCam) {
        return;
    }
    engine::TweenManager& tweens = *services->Tweens;
    const float h = isDown == -1 ? 5.0f : 4.0f;
    isTweenAction = true;
    m_returnWait = -1;
    SetSize(1, 2);
    tweens.DOLocalRotate(GetNode(), glm::vec3(45, 0, 0), 2);
    // A target of (1, 2, 3) with isDown 1 gives (1, 6, -1). The move ends after 1.2 seconds and
    // the wait adds 2, so the return starts at about 3.2 seconds, when the 2 second size and
    // rotation tweens are over. SetPosition can return null, but the check for Tweens above rules
    // that out.
    SetPosition(glm::vec3(target.x, target.y + h, target.z - 4), 1.2f)->OnComplete([this] {
        m_returnWait = 2;
    });
}

glm::vec2 CameraRotate::Viewport() const {
    if (engine::SceneServices* services = Services(); services && services->Input) {
        return services->Input->ScreenSize();
    }
    return {1920, 1080};
}

void CameraRotate::Update(const engine::FrameTime& time) {
    if (m_returnWait >= 0) {
        // The wait runs on unscaled time. Once below zero it is set to -1, so the return starts
        // once, and touches stay blocked until its rotation ends.
        m_returnWait -= time.unscaledDeltaTime;
        if (m_returnWait < 0) {
            m_returnWait = -1;
            engine::SceneServices* services = Services();
            const CamInfo* info = Current();
            if (info && services && services->Tweens) {
                SetPosition(info->Pos, 1.2f);
                SetSize(info->viewSize, 1.2f);
                services->Tweens->DOLocalRotate(GetNode(), info->Tra, 1.2f)->OnComplete([this] {
                    isTweenAction = false;
                });
            } else {
                // With nothing to fly back to, no callback would clear the flag, so it is cleared
                // here or touches would stay blocked.
                isTweenAction = false;
            }
        }
    }
    if (canMove && !isTweenAction) {
        CheckMouse(time);
    }
}

void CameraRotate::CheckMouse(const engine::FrameTime& time) {
    engine::SceneServices* services = Services();
    if (!services || !services->Touches) {
        return;
    }
    const std::vector<engine::Touch>& touches = services->Touches->State().touches;
    if (touches.size() == 1) {
        const engine::Touch& touch = touches[0];
        if (services->Input && services->Input->RaycastTop(services->Input->WindowToWorld(touch.position))) {
            return;
        }
        // Window pixels grow downwards; the view's "up" is the other way.
        const glm::vec2 move(touch.delta.x, -touch.delta.y);
        if (!isBuyType) {
            if (touch.phase == engine::TouchPhase::Moved) {
                engine::Node& node = GetNode();
                // Multiplying from the left turns about the world's vertical axis, so a tilted
                // camera keeps its tilt. At a sensitivity of 0.1, a 20 pixel drag turns it by 2
                // degrees.
                const glm::quat turn =
                    glm::angleAxis(glm::radians(move.x * m_sensitivityX), glm::vec3(0, 1, 0));
                node.SetEulerAngles(engine::QuatToEuler(turn * node.Rotation()));
            }
            return;
        }
        if (touch.phase == engine::TouchPhase::Moved && glm::length(move) >= kMinPanPixels &&
            !IsStartPosOrSize()) {
            const glm::vec3 local = GetNode().LocalPosition();
            const CamInfo* info = Current();
            // The camera moves against the finger, so the picture follows it. At a sensitivity of
            // 0.01, a 50 pixel drag to the right takes x from 1 to 0.5. The ranges bound the
            // camera's local position, and z comes from the view.
            const float x = std::clamp(local.x - move.x * m_sensitivityY, -5.0f, 5.0f);
            const float y = std::clamp(local.y - move.y * m_sensitivityY, 6.0f, 12.0f);
            SetPosition(glm::vec3(x, y, info ? info->Pos.z : local.z), 0);
        }
        if (touch.phase == engine::TouchPhase::Began) {
            t2 = static_cast<float>(time.realtimeSinceStartup);
            // Touches beginning at 10.00 and 10.15 seconds are 0.15 apart and count as a double
            // tap. Since t1 takes every new touch's time, a quick third one pairs with the second.
            if (t2 - t1 < kDoubleTapSeconds) {
                const CamInfo* info = Current();
                if (IsStartPosOrSize() && cCam) {
                    const glm::vec3 p = cCam->ScreenToWorldPoint(touch.position, 0, Viewport());
                    SetPosition(glm::vec3(p.x, p.y, GetNode().Position().z), 0.2f);
                    SetSize(1, 0.2f);
                } else if (info) {
                    SetPosition(info->Pos, 0.2f);
                    SetSize(info->viewSize, 0.2f);
                }
            }
            t1 = t2;
        }
        return;
    }
    if (touches.size() == 2 && isBuyType && cCam) {
        const engine::Touch& a = touches[0];
        const engine::Touch& b = touches[1];
        // The second finger's first frame only stores both positions; otherwise the distance would
        // be compared with that of an earlier pinch.
        if (b.phase == engine::TouchPhase::Began) {
            oldTouch1 = a.position;
            oldTouch2 = b.position;
            return;
        }
        const float oldDistance = glm::distance(oldTouch1, oldTouch2);
        const float newDistance = glm::distance(a.position, b.position);
        oldTouch1 = a.position;
        oldTouch2 = b.position;
        // Fingers spreading from 300 to 400 pixels apart lower the size by 0.5, which zooms in.
        // The lower limit is applied last, so it wins if _maxSize is below _minSize.
        float size = cCam->orthographicSize - (newDistance - oldDistance) / kPinchPixelsPerUnit;
        size = std::min(size, _maxSize);
        size = std::max(size, _minSize);
        SetSize(size, 0);
    }
}

}  // namespace hall
