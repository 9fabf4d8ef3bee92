#pragma once

#include <cstdint>

#include "engine/events/GameEventArgs.h"
#include "engine/scene/Node.h"

namespace hall {

class GoodsGrid;

// A goods or lamp grid was chosen. The grid is held by a link that tells when it has gone (a
// cabinet may be rebuilt before the event arrives).
class GoodsChoiceEventArgs : public engine::PooledEventArgs<GoodsChoiceEventArgs> {
public:
    static GoodsChoiceEventArgs* Create(int32_t gid, GoodsGrid* goodsGrid, bool iszp);
    void Clear() override {
        GoodsID = -1;
        IsZP = false;
        m_grid = nullptr;
        m_gridNode = {};
    }
    // The clicked goods grid; none for a lamp or a grid that has been destroyed.
    GoodsGrid* Grid() const { return m_gridNode ? m_grid : nullptr; }

    int32_t GoodsID = -1;
    bool IsZP = false;

private:
    GoodsGrid* m_grid = nullptr;
    engine::NodeRef m_gridNode;
};

}  // namespace hall
