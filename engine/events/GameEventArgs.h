#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Base of every event payload. Instances come from a per-class pool and go back to it
// (cleared) once the bus has delivered them.
class GameEventArgs {
public:
    virtual ~GameEventArgs() = default;
    virtual int32_t Id() const = 0;
    // Resets the payload to its empty values; called when the instance returns to its pool.
    virtual void Clear() = 0;
    // Clears the instance and hands it back to the pool of its class.
    virtual void Release() = 0;
};

namespace detail {
int32_t NextEventId();
}

// CRTP helper: a unique per-class EventID and the pool of the class.
//   class FooEventArgs : public PooledEventArgs<FooEventArgs> { ... static FooEventArgs* Create(...); };
template <class Derived>
class PooledEventArgs : public GameEventArgs {
public:
    static int32_t EventID() {
        static const int32_t id = detail::NextEventId();
        return id;
    }
    int32_t Id() const override { return EventID(); }

    void Release() override {
        Clear();
        Pool().push_back(std::unique_ptr<Derived>(static_cast<Derived*>(this)));
    }

    // Takes an instance from the pool, allocating only when the pool is empty. The caller owns it
    // until it is fired (the bus then owns it) or released.
    static Derived* Acquire() {
        auto& pool = Pool();
        if (pool.empty()) {
            return new Derived();
        }
        Derived* args = pool.back().release();
        pool.pop_back();
        return args;
    }

    static size_t PooledCount() { return Pool().size(); }

private:
    static std::vector<std::unique_ptr<Derived>>& Pool() {
        static std::vector<std::unique_ptr<Derived>> pool;
        return pool;
    }
};

}  // namespace engine
