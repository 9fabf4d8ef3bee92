/*
 * Sets up a memorial tablet from its HallTableArgs, fetches its photo for the worship row and
 * turns taps into calls on the House. OnInit must run first, since it keeps the arguments and
 * finds the child nodes that OnShow and ShowPhoto use. A tap is a touch down followed by a touch
 * up with no exit between, tracked in isClik. The tablet does not move itself between rows: the
 * House shows a new entity in the other row and hides this one.
 */
#include "hall/HallTable.h"

#include <algorithm>
#include <vector>

#include "backend/HallApi.h"
#include "core/GameEntry.h"
#include "core/VerticalName.h"
#include "engine/base/Log.h"
#include "engine/entity/EntityManager.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Node.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/SceneServices.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextMesh.h"
#include "engine/ui/EventSystem.h"
#include "hall/House.h"
#include "state/UserInfoCompoent.h"

namespace hall {

namespace {

// Null when the state registry is not filled or no hall is registered, so callers check the result
// before using it.
House* TheHouse() {
    return GameEntry::IsFilled() ? GameEntry::UserInfo().CHouse : nullptr;
}

}  // namespace

void HallTable::OnInit(const std::any& userData) {
    const auto* a = std::any_cast<HallTableArgs>(&userData);
    if (!a) {
        return;
    }
    txtShow = FindChild<engine::TextMesh>("txtName");
    args = *a;
    tabletData = a->tabletData;
    tableType = a->tableType;
    isClik = false;
    if (a->IsInit) {
        if (House* house = TheHouse(); house && GetNode().Parent()) {
            // The row's container is known only once a tablet stands in it, so each altar tablet
            // reports its parent here.
            house->SetBasePar(GetNode().Parent());
        }
    }
    pwIndex = a->PWIndex;
    SetName(tabletData.name);
    GetNode().SetLocalPosition(a->Position);
    GetNode().SetLocalScale(glm::vec3(kScale));
    MakeTouchable();
    // XK and imgShow are looked up for worship tablets only; ShowPhoto does nothing while either
    // is null.
    if (a->isEnter) {
        XK = XFinder::FindNode(GetNode(), "xiangkuang");
        if (!XK) {
            engine::Log::MissingChild("xiangkuang", GetNode().Name());
        }
        imgShow = FindChild<engine::SpriteRenderer>("txShow");
    }
}

void HallTable::MakeTouchable() {
    auto* box = GetNode().GetComponent<engine::BoxCollider>();
    if (!box) {
        box = &GetNode().AddComponent<engine::BoxCollider>();
        // The board of the tablet model, base included.
        box->center = glm::vec3(0, 0.35f, 0);
        box->size = glm::vec3(0.42f, 0.7f, 0.16f);
    }
    box->isTrigger = true;
    auto* body = GetNode().GetComponent<engine::Rigidbody>();
    if (!body) {
        body = &GetNode().AddComponent<engine::Rigidbody>();
    }
    // Kinematic and without gravity, the body leaves the tablet where its row placed it.
    body->isKinematic = true;
    body->useGravity = false;
}

std::string HallTable::PhotoUrl(const ImgInfo& img) {
    // A picture 300 high and 200 wide gives m 200 and k 0.5, so 150 by 100 is requested. A zero
    // side gives k 0 instead of a division by zero.
    const int m = std::min(img.height, img.width);
    const float k = m > 0 ? 100.0f / static_cast<float>(m) : 0.0f;
    const int h = static_cast<int>(k * static_cast<float>(img.height));
    const int w = static_cast<int>(k * static_cast<float>(img.width));
    return api::ResizedPictureUrl(img.imageUrl, h, w);
}

void HallTable::OnShow(const std::any& userData) {
    (void)userData;
    if (!args.isEnter) {
        return;
    }
    // Replaces the larger kScale that OnInit set for all rows.
    GetNode().SetLocalScale(glm::vec3(kWorshipScale));
    if (tabletData.images.empty()) {
        return;
    }
    House* house = TheHouse();
    if (!house) {
        return;
    }
    const ImgInfo& img = tabletData.images.front();
    if (img.width <= 0 || img.height <= 0) {
        return;  // no size to ask the picture service for
    }
    // The picture arrives later, so the callback holds a node reference and tests it before
    // touching this tablet.
    engine::NodeRef self = GetNode().Ref();
    house->Deps().getPic(PhotoUrl(img), [self, this](bool ok, std::shared_ptr<engine::Texture> texture) {
        // The tablet may have been hidden while the picture travelled.
        if (ok && texture && self) {
            ShowPhoto(std::move(texture));
        }
    });
}

void HallTable::OnHide() {
    // The selection row must never point at a tablet that is gone.
    if (House* house = TheHouse()) {
        // pwClicks holds raw pointers, and RemovePW calls SetPos through them.
        std::erase(house->pwClicks, this);
    }
}

void HallTable::ShowPhoto(std::shared_ptr<const engine::Texture> texture) {
    if (!imgShow || !XK || texture->Width() <= 0 || texture->Height() <= 0) {
        return;
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "photo";
    sprite->texture = texture;
    sprite->rect = glm::vec4(0, 0, texture->Width(), texture->Height());
    imgShow->sprite = sprite;
    const glm::vec2 natural(texture->Width() / kPixelsPerUnit, texture->Height() / kPixelsPerUnit);
    imgShow->size = natural;
    XK->SetActive(true);
    engine::Node* frameNode = imgShow->GetNode().Parent();
    auto* frame = frameNode ? frameNode->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!frame) {
        return;
    }
    // The larger ratio makes the photo cover the frame in both directions. A 100 by 200 pixel
    // photo is 1 by 2 units; in a 2 by 2 frame s is 2, and the photo becomes 2 by 4.
    const float s = std::max(frame->size.x / natural.x, frame->size.y / natural.y);
    imgShow->size = natural * s;
    imgShow->GetNode().SetLocalPosition(glm::vec3(0));
}

std::string HallTable::NameLayout(const std::string& pwname) {
    return VerticalName(pwname) + "之\n位";
}

void HallTable::SetName(const std::string& pwname) {
    if (txtShow) {
        txtShow->text = NameLayout(pwname);
    }
}

void HallTable::DesThis() {
    if (Manager()) {
        Manager()->HideEntity(Id());
    }
}

void HallTable::OnTouchDown(int pointerId) {
    engine::SceneServices* services = Services();
    // Only this press counts: another finger resting on a button must not refuse it.
    if (services && services->Input && services->Input->IsPointerOverGameObject(pointerId)) {
        engine::Log::Info("当前触摸在UI上");
        return;
    }
    engine::Log::Info("当前没有触摸在UI上");
    isClik = true;
}

void HallTable::OnTouchExit() {
    isClik = false;
}

void HallTable::OnTouchUp() {
    if (!isClik) {
        return;
    }
    // Cleared before the House is called, because that call can hide this tablet.
    isClik = false;
    House* house = TheHouse();
    if (!house) {
        return;
    }
    if (tableType == TableType::Choice) {
        // Worship tablets are of type Choice too; RemovePW ignores them once isEnter is set.
        house->RemovePW(tabletData.id, pwIndex, tabletData, this);
    } else {
        house->OnPWClick(this);
    }
}

}  // namespace hall
