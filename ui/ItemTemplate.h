#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/AwaitableExtension.h"
#include "engine/base/Routine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefab.h"

namespace hall {

// A list-row template loaded on first use and kept: rows are copies of it, made in the order of
// their data. Whoever starts Create stops its routines before the template goes away.
template <class T>
class ItemTemplate {
public:
    explicit ItemTemplate(std::string assetKey) : m_key(std::move(assetKey)) {}

    // Makes one row per entry under parent and hands it to init(row, parent, entry). A failed load or
    // a parent that went away ends the making quietly.
    template <class Data, class Init>
    engine::Routine Create(std::vector<Data> entries, engine::NodeRef parent, Init init) {
        for (const Data& entry : entries) {
            if (!m_perfab) {
                m_perfab = co_await AwaitableExtension::AwaitLoadCompoent<T>(m_key);
            }
            engine::Node* par = parent.Get();
            engine::Node* node = m_perfab && par ? engine::Prefab::Clone(m_perfab->GetNode(), *par) : nullptr;
            T* row = node ? node->GetComponent<T>() : nullptr;
            if (!row) {
                co_return;
            }
            init(*row, *par, entry);
        }
    }

private:
    std::string m_key;
    std::shared_ptr<T> m_perfab;
};

}  // namespace hall
