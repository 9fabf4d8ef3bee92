#pragma once

#include <memory>

namespace engine {

// A token that awaits and loads check; the source that made it can cancel them all at once.
class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return m_flag && *m_flag; }
    bool CanBeCanceled() const { return m_flag != nullptr; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<bool> flag) : m_flag(std::move(flag)) {}
    std::shared_ptr<bool> m_flag;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : m_flag(std::make_shared<bool>(false)) {}
    void Cancel() { *m_flag = true; }
    bool IsCancellationRequested() const { return *m_flag; }
    CancellationToken Token() const { return CancellationToken(m_flag); }

private:
    std::shared_ptr<bool> m_flag;
};

}  // namespace engine
