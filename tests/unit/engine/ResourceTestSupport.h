#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/AtomicFile.h"

namespace restest {

namespace fs = std::filesystem;

// A fresh folder below the system temp folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "hall_res_XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    ASSERT_FALSE(engine::WriteFileAtomically(path, bytes).has_value()) << path;
}

inline std::string ReadFile(const fs::path& path) {
    return engine::ReadWholeFile(path).value_or("<missing>");
}

// Serves the files below root on 127.0.0.1 under /res/, through a hook that may change a body
// (or answer 404 by returning false) to play a broken backend.
class FileServer {
public:
    using Tamper = std::function<bool(const std::string& path, std::string& body)>;

    explicit FileServer(fs::path root) : m_root(std::move(root)) {
        m_server.Get(R"(/res/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string rel = req.matches[1];
            auto body = engine::ReadWholeFile(m_root / rel);
            Tamper tamper;
            {
                std::lock_guard lock(m_mutex);
                ++m_requests;
                tamper = m_tamper;
            }
            if (body && (!tamper || tamper(rel, *body))) {
                res.set_content(*body, "application/octet-stream");
            } else {
                res.status = 404;
            }
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() does nothing to a server that is not running yet, so wait for it.
        for (int i = 0; i < 2000 && !m_server.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~FileServer() {
        m_server.stop();
        m_thread.join();
    }
    FileServer(const FileServer&) = delete;
    FileServer& operator=(const FileServer&) = delete;

    std::string Prefix(const std::string& below) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/res/" + below;
    }
    void SetTamper(Tamper tamper) {
        std::lock_guard lock(m_mutex);
        m_tamper = std::move(tamper);
    }
    int Requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    fs::path m_root;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    Tamper m_tamper;
    int m_requests = 0;
};

// Runs frames until done() holds, at most for a few seconds of loopback traffic.
inline bool PumpUntil(const std::function<void()>& frame, const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
        frame();
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace restest
