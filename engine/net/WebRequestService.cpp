/*
 * Feeds queued web requests to a set of agents and turns each agent's report into an event. A
 * request enters through Enqueue, waits in order of arrival, and is moved by Update into a free
 * agent's Current, which also marks that agent as busy. The agent's handlers lead back through
 * Finish, which empties Current before the success or failure event is fired. Update must run
 * repeatedly, since nothing starts or reports without it.
 */
#include "engine/net/WebRequestService.h"

#include <algorithm>

#include "engine/events/EventBus.h"
#include "engine/net/WebRequestEvents.h"

namespace engine {

WebRequestService::WebRequestService(EventBus& events) : m_events(events) {}

WebRequestService::~WebRequestService() {
    for (auto& agent : m_agents) {
        agent->Helper->Dispose();
    }
}

void WebRequestService::AddWebRequestAgentHelper(std::unique_ptr<WebRequestAgentHelperBase> helper) {
    if (!helper) {
        return;
    }
    auto agent = std::make_unique<Agent>();
    // The handlers capture the Agent itself, which lives on the heap, so growth of m_agents does
    // not invalidate the reference.
    Agent& ref = *agent;
    agent->Helper = std::move(helper);
    agent->Helper->SetCompleteHandler(
        [this, &ref](WebRequestAgentHelperCompleteEventArgs& args) { OnComplete(ref, args); });
    agent->Helper->SetErrorHandler(
        [this, &ref](WebRequestAgentHelperErrorEventArgs& args) { OnError(ref, args); });
    m_agents.push_back(std::move(agent));
}

int32_t WebRequestService::AddWebRequest(std::string uri, std::any userData) {
    // The 0 is a placeholder; Enqueue assigns the real serial id.
    return Enqueue(Task{0, std::move(uri), std::nullopt, std::nullopt, std::move(userData)});
}

int32_t WebRequestService::AddWebRequest(std::string uri, std::vector<uint8_t> postData, std::any userData) {
    return Enqueue(Task{0, std::move(uri), std::move(postData), std::nullopt, std::move(userData)});
}

int32_t WebRequestService::AddWebRequest(std::string uri, WebForm form, std::any userData) {
    return Enqueue(Task{0, std::move(uri), std::nullopt, std::move(form), std::move(userData)});
}

int32_t WebRequestService::Enqueue(Task task) {
    task.SerialId = m_nextSerial++;
    // Read before the task is moved into the queue.
    const int32_t serial = task.SerialId;
    m_waiting.push_back(std::move(task));
    return serial;
}

size_t WebRequestService::FreeAgentCount() const {
    return static_cast<size_t>(
        std::count_if(m_agents.begin(), m_agents.end(), [](const auto& agent) { return !agent->Current; }));
}

// Reports come first, so an agent that finishes in this pass can take a waiting request in the
// same frame.
void WebRequestService::Update() {
    for (auto& agent : m_agents) {
        if (agent->Current) {
            agent->Helper->Update();
        }
    }
    for (auto& agent : m_agents) {
        if (m_waiting.empty()) {
            break;
        }
        if (!agent->Current) {
            Task task = std::move(m_waiting.front());
            m_waiting.pop_front();
            Start(*agent, std::move(task));
        }
    }
}

void WebRequestService::Start(Agent& agent, Task task) {
    agent.Current = std::move(task);
    const Task& t = *agent.Current;
    // Presence decides, not size: an empty PostData still goes out as a post.
    if (t.PostData) {
        agent.Helper->Request(t.Uri, *t.PostData, t.UserData);
    } else if (t.Form) {
        // The form travels to the helper inside the user data. Both are copied, so the task keeps
        // the requester's own data for the final event.
        agent.Helper->Request(t.Uri, std::any(WebRequestFormInfo{*t.Form, t.UserData}));
    } else {
        agent.Helper->Request(t.Uri, t.UserData);
    }
}

std::optional<WebRequestService::Task> WebRequestService::Finish(Agent& agent) {
    std::optional<Task> task = std::move(agent.Current);
    // Moving from an optional leaves it engaged, so without this reset the agent would still count
    // as busy.
    agent.Current.reset();
    if (task) {
        agent.Helper->Reset();
    }
    return task;
}

// With no current task Finish returns nothing and the report is dropped, so a task yields at most
// one event. The agent is already free when the event is fired.
void WebRequestService::OnComplete(Agent& agent, WebRequestAgentHelperCompleteEventArgs& args) {
    if (auto task = Finish(agent)) {
        m_events.Fire(this,
                      WebRequestSuccessEventArgs::Create(task->SerialId, std::move(task->Uri),
                                                         std::move(args.Bytes), std::move(task->UserData)));
    }
}

void WebRequestService::OnError(Agent& agent, WebRequestAgentHelperErrorEventArgs& args) {
    if (auto task = Finish(agent)) {
        m_events.Fire(this, WebRequestFailureEventArgs::Create(task->SerialId, std::move(task->Uri),
                                                               std::move(args.ErrorMessage),
                                                               std::move(task->UserData)));
    }
}

void WebRequestService::Attach(FrameLoop& loop, int order) {
    m_hook.Attach(
        loop, FramePhase::Network, [this](const FrameTime&) { Update(); }, order);
}

}  // namespace engine
