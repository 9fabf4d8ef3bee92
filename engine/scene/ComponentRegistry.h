#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/FieldReader.h"

namespace engine {

// The one table from prefab component type names to factories and field readers. The engine's
// widgets and the system's own classes all register here before any prefab is loaded.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Reader = std::function<void(Component&, FieldReader&)>;
    struct Entry {
        Factory create;
        Reader read;
    };

    static ComponentRegistry& Global();

    template <class T>
    void Register(std::string name, std::function<void(T&, FieldReader&)> reader = {}) {
        Entry entry;
        entry.create = [] { return std::make_unique<T>(); };
        if (reader) {
            entry.read = [reader](Component& c, FieldReader& f) { reader(static_cast<T&>(c), f); };
        }
        m_entries[std::move(name)] = std::move(entry);
    }
    const Entry* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

private:
    std::map<std::string, Entry, std::less<>> m_entries;
};

}  // namespace engine
