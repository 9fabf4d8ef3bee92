#pragma once

#include <glm/vec3.hpp>

#include "engine/events/GameEventArgs.h"
#include "hall/CamInfo.h"

namespace hall {

// A screen names the view the camera jumps to.
class CameraPosEventArgs : public engine::PooledEventArgs<CameraPosEventArgs> {
public:
    hall::CamPos CamPos = hall::CamPos::Center;
    static CameraPosEventArgs* Create(hall::CamPos camPos) {
        auto* a = Acquire();
        a->CamPos = camPos;
        return a;
    }
    void Clear() override { CamPos = hall::CamPos::Center; }
};

// Touches on or off.
class CameraAcionEventArgs : public engine::PooledEventArgs<CameraAcionEventArgs> {
public:
    bool CanAction = false;
    static CameraAcionEventArgs* Create(bool canAc) {
        auto* a = Acquire();
        a->CanAction = canAc;
        return a;
    }
    void Clear() override { CanAction = false; }
};

// Following offered items: IsDown 2 on, 3 off, 0 an item starts its show-off, 1 / -1 it arrived.
class CameraTweenEventArgs : public engine::PooledEventArgs<CameraTweenEventArgs> {
public:
    glm::vec3 Target{0};
    int IsDown = 0;
    int GoodsID = 0;
    static CameraTweenEventArgs* Create(const glm::vec3& tar, int isdown, int goodid) {
        auto* a = Acquire();
        a->Target = tar;
        a->IsDown = isdown;
        a->GoodsID = goodid;
        return a;
    }
    void Clear() override {
        Target = glm::vec3(0);
        IsDown = 0;
        GoodsID = 0;
    }
};

// Offering mode on or off.
class CameraBuyEventArgs : public engine::PooledEventArgs<CameraBuyEventArgs> {
public:
    bool IsBuy = false;
    static CameraBuyEventArgs* Create(bool isbuy) {
        auto* a = Acquire();
        a->IsBuy = isbuy;
        return a;
    }
    void Clear() override { IsBuy = false; }
};

// The number of offering rows after each placement; nobody listens to it yet.
class CameraInitSizeEventArgs : public engine::PooledEventArgs<CameraInitSizeEventArgs> {
public:
    int Size = 0;
    bool IsDown = false;
    static CameraInitSizeEventArgs* Create(int size, bool isDown) {
        auto* a = Acquire();
        a->Size = size;
        a->IsDown = isDown;
        return a;
    }
    void Clear() override {
        Size = 0;
        IsDown = false;
    }
};

}  // namespace hall
