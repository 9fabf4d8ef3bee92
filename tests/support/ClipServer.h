/*
 * Runs an httplib server on a free loopback port in a thread of its own, for as long as the object
 * lives. Put and the request handler meet at m_bodies from different threads, which is why both
 * take m_mutex.
 */
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

namespace engine::testing {

// Serves fixed bodies on loopback: GET /<name> answers the body put under that name, else 404.
class ClipServer {
public:
    ClipServer() {
        m_server.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            auto it = m_bodies.find(req.matches[1]);
            if (it == m_bodies.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "video/mp4");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // The constructor returns once the server is running, so a test can fetch from Url right
        // away.
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~ClipServer() {
        // listen_after_bind returns only when the server stops, so joining before stop() would
        // wait forever.
        m_server.stop();
        m_thread.join();
    }
    void Put(const std::string& name, std::string body) {
        std::lock_guard lock(m_mutex);
        m_bodies[name] = std::move(body);
    }
    std::string Url(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/" + name;
    }

private:
    httplib::Server m_server;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_bodies;
    std::thread m_thread;
    int m_port = 0;
};

}  // namespace engine::testing
