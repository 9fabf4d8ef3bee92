#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hall::test {

// A grid built as its template is: name on a plate, count, icon and the gift mark.
struct GridTree {
    GridTree() {
        auto& plate = root.CreateChild("nameBg");
        plate.AddComponent<engine::RectTransform>();
        plate.AddComponent<engine::RawImage>();
        plate.CreateChild("txtName").AddComponent<engine::Text>();
        root.CreateChild("txtCount").AddComponent<engine::Text>();
        root.CreateChild("zp");
        auto& timePar = root.CreateChild("timePar");
        timePar.CreateChild("txtTime").AddComponent<engine::Text>();
    }
    engine::Node parent{"GoodsPar"};
    engine::Node root{"GoodsGrid"};
};

}  // namespace hall::test
