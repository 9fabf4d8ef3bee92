#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/FrameHook.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequestAgentHelperBase.h"

namespace engine {

class EventBus;

// The pooled web-request service: requests wait in a queue until one of the agents is free; each
// outcome is fired on the event bus (WebRequestSuccessEventArgs / WebRequestFailureEventArgs) with
// the request's serial id, address and user data. Without an agent, requests wait. The service
// disposes its agents when it goes, so whatever they use (the HTTP client) must outlive it.
class WebRequestService {
public:
    explicit WebRequestService(EventBus& events);
    ~WebRequestService();
    WebRequestService(const WebRequestService&) = delete;
    WebRequestService& operator=(const WebRequestService&) = delete;

    void AddWebRequestAgentHelper(std::unique_ptr<WebRequestAgentHelperBase> helper);

    // Each returns the serial id that the request's events carry.
    int32_t AddWebRequest(std::string uri, std::any userData = {});
    int32_t AddWebRequest(std::string uri, std::vector<uint8_t> postData, std::any userData = {});
    int32_t AddWebRequest(std::string uri, WebForm form, std::any userData = {});

    // Once a frame: lets the busy agents report, then hands waiting requests to free agents.
    void Update();
    // Updates in the network step of every frame, after the HTTP client's poll (order 1).
    void Attach(FrameLoop& loop, int order = 1);
    void Detach() { m_hook.Detach(); }

    size_t TotalAgentCount() const { return m_agents.size(); }
    size_t FreeAgentCount() const;
    size_t WaitingTaskCount() const { return m_waiting.size(); }

private:
    struct Task {
        int32_t SerialId = 0;
        std::string Uri;
        std::optional<std::vector<uint8_t>> PostData;
        std::optional<WebForm> Form;
        std::any UserData;
    };
    struct Agent {
        std::unique_ptr<WebRequestAgentHelperBase> Helper;
        std::optional<Task> Current;
    };

    int32_t Enqueue(Task task);
    void Start(Agent& agent, Task task);
    // Frees the agent and hands back the task it was running, if any.
    std::optional<Task> Finish(Agent& agent);
    void OnComplete(Agent& agent, WebRequestAgentHelperCompleteEventArgs& args);
    void OnError(Agent& agent, WebRequestAgentHelperErrorEventArgs& args);

    EventBus& m_events;
    std::vector<std::unique_ptr<Agent>> m_agents;  // stable addresses: the handlers point at them
    std::deque<Task> m_waiting;
    int32_t m_nextSerial = 1;
    FrameHook m_hook;
};

}  // namespace engine
