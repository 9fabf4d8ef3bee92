/*
 * Serves HTTP with Boost.Beast on a pool of threads that share one io_context. Accept passes each
 * connection through ConnectionCounter and gives it to a Session, which goes from head to route,
 * admission, body, handler and answer, then starts over or closes. Handlers see httplib's request
 * and response types, which the session fills from Beast's and copies back. A session lives as
 * long as a pending callback holds it. Call Bind, then Start; Stop joins the threads before the
 * shared state is destroyed.
 */
#include "server/http/HttpServer.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "server/http/Multipart.h"

namespace hall::server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = net::ip::tcp;

namespace {

using Milliseconds = std::chrono::milliseconds;

constexpr int kLingerMs = 1000;
constexpr std::size_t kMaxDrainBytes = 1024 * 1024;

// Open connections overall and per client address; a connection past either cap is closed at once.
class ConnectionCounter {
public:
    ConnectionCounter(std::size_t total, std::size_t perAddress)
        : m_MaxTotal(total), m_MaxPerAddress(perAddress) {}

    bool Admit(const std::string& address) {
        std::lock_guard guard(m_Mutex);
        // Looking up a new address creates an entry with count 0, which the refusal below has to
        // take back.
        std::size_t& mine = m_PerAddress[address];
        if (m_Total >= m_MaxTotal || mine >= m_MaxPerAddress) {
            // A count of 0 here means the total cap refused a new address. Without the erase, each
            // such address would stay in the map for good.
            if (mine == 0) {
                m_PerAddress.erase(address);
            }
            return false;
        }
        ++mine;
        ++m_Total;
        return true;
    }

    // Call exactly once for each Admit that returned true: the counts are unsigned, and one
    // release too many would wrap the total and block every later connection.
    void Release(const std::string& address) {
        std::lock_guard guard(m_Mutex);
        auto found = m_PerAddress.find(address);
        if (found != m_PerAddress.end() && --found->second == 0) {
            m_PerAddress.erase(found);
        }
        --m_Total;
    }

private:
    std::mutex m_Mutex;
    std::size_t m_MaxTotal;
    std::size_t m_MaxPerAddress;
    std::size_t m_Total = 0;
    std::map<std::string, std::size_t> m_PerAddress;
};

// The head of a Beast request as the handlers' request type.
void FillHead(const bhttp::request<bhttp::string_body>& head, httplib::Request& req) {
    req.method = std::string(head.method_string());
    req.target = std::string(head.target());
    req.version = head.version() == 10 ? "HTTP/1.0" : "HTTP/1.1";
    std::string_view target(head.target().data(), head.target().size());
    std::size_t question = target.find('?');
    // The target is split before decoding, so an encoded question mark stays part of the path.
    // "/a%20b?x=1" gives the path "/a b" and the parameter x = "1"; with no question mark the
    // whole target is the path. The false keeps a plus sign as it is.
    req.path = httplib::detail::decode_url(std::string(target.substr(0, question)), false);
    if (question != std::string_view::npos) {
        httplib::detail::parse_query_text(std::string(target.substr(question + 1)), req.params);
    }
    for (const auto& field : head) {
        // The header map allows repeated names, so emplace keeps every occurrence of a field.
        req.headers.emplace(std::string(field.name_string()), std::string(field.value()));
    }
}

// One connection, serving its requests one after another. One asynchronous step is pending at a
// time, and its callback holds a shared pointer to the session; when a callback ends without
// starting another step, the session is destroyed.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, const Router& router, const HttpOptions& options, ConnectionCounter& counter,
            std::string address)
        : m_Stream(std::move(socket)),
          m_Router(router),
          m_Options(options),
          m_Counter(counter),
          m_Address(std::move(address)) {}
    // Releasing here covers every way a connection can end. It also means a Session may be created
    // only after Admit has returned true.
    ~Session() { m_Counter.Release(m_Address); }

    void Run() {
        // Moves the work onto the socket's strand. This cannot happen in the constructor, because
        // shared_from_this needs a shared pointer that already owns the object.
        net::dispatch(m_Stream.get_executor(), [self = shared_from_this()] { self->ReadHead(); });
    }

private:
    void ReadHead() {
        // A parser handles a single message, so each request gets a new one. m_Buffer is
        // deliberately not cleared: it may already hold the start of the next request.
        m_Parser.emplace();
        m_Parser->header_limit(static_cast<std::uint32_t>(m_Options.maxHeaderBytes));
        m_Parser->body_limit(m_Options.maxBodyBytes);
        m_Request = httplib::Request();
        m_Response = httplib::Response();
        m_Route = nullptr;
        m_Stream.expires_after(Milliseconds(m_Options.headerTimeoutMs));
        bhttp::async_read_header(
            m_Stream, m_Buffer, *m_Parser,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHead(ec); });
    }

    // A read that failed. A body over the cap (declared so by the head, or a chunked one grown past
    // it) is refused without reading the rest; anything else (timed out, closed, an oversized or
    // unreadable head) is not worth answering.
    bool Failed(beast::error_code ec) {
        if (ec == bhttp::error::body_limit) {
            m_Router.AnswerTooLarge(m_Request, m_Response);
            Answer();
            return true;
        }
        if (ec) {
            Close();
            return true;
        }
        return false;
    }

    void OnHead(beast::error_code ec) {
        if (Failed(ec)) {
            return;
        }
        const auto& head = m_Parser->get();
        FillHead(head, m_Request);
        m_Request.remote_addr = m_Address;
        // The route is found from the head alone, so an unknown path is answered without waiting
        // for its body.
        m_Route = m_Router.Find(m_Request);
        if (!m_Route) {
            m_Router.AnswerNotFound(m_Request, m_Response);
            Answer();
            return;
        }
        // With no body to hold back, a handler that repeats the admission check can run it itself,
        // which avoids doing the same check twice. With a body, the early check below still
        // applies.
        if (m_Parser->is_done() && m_Route->handleRepeatsAdmission) {
            Handle();
            return;
        }
        // The token (or whatever the route checks) decides before a byte of the body is read.
        if (m_Route->admit && !m_Route->admit(m_Request, m_Response)) {
            Answer();
            return;
        }
        // A chunked body declares no length and passes here; the parser's own limit stops it
        // during ReadBody.
        if (auto length = m_Parser->content_length(); length && *length > m_Options.maxBodyBytes) {
            m_Router.AnswerTooLarge(m_Request, m_Response);
            Answer();
            return;
        }
        if (m_Parser->is_done()) {
            Handle();
            return;
        }
        // Such a client waits for a go-ahead before sending its body. It comes after the admission
        // and size checks, so a refused client gets the final answer instead and need not send the
        // body. The message is a member because it must outlive the asynchronous write.
        if (beast::iequals(head[bhttp::field::expect], "100-continue")) {
            m_Continue.emplace(bhttp::status::continue_, head.version());
            m_Stream.expires_after(Milliseconds(m_Options.bodyTimeoutMs));
            bhttp::async_write(m_Stream, *m_Continue,
                               [self = shared_from_this()](beast::error_code error, std::size_t) {
                                   if (error) {
                                       self->Close();
                                   } else {
                                       self->ReadBody();
                                   }
                               });
            return;
        }
        ReadBody();
    }

    void ReadBody() {
        // One deadline for the whole body, not for each piece, so a client cannot prolong it by
        // sending slowly.
        m_Stream.expires_after(Milliseconds(m_Options.bodyTimeoutMs));
        bhttp::async_read(
            m_Stream, m_Buffer, *m_Parser,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnBody(ec); });
    }

    void OnBody(beast::error_code ec) {
        if (!Failed(ec)) {
            Handle();
        }
    }

    void Handle() {
        m_Request.body = std::move(m_Parser->get().body());
        ReadMultipartForm(m_Request);
        try {
            m_Route->handle(m_Request, m_Response);
        } catch (const std::exception&) {
            // Starts from a fresh response so that nothing the handler had set before it threw
            // goes out with the 500.
            m_Response = httplib::Response();
            m_Response.status = 500;
        }
        // A bare 404 gets the router's standard answer; one with its own body, such as
        // ResourceFile's "not found", is left alone.
        if (m_Response.status == 404 && m_Response.body.empty()) {
            m_Router.AnswerNotFound(m_Request, m_Response);
        }
        Answer();
    }

    // Sends m_Response; the connection stays open only when the client wants that and its whole
    // request was read.
    void Answer() {
        // After an early refusal the body is still unread, and on a kept connection its bytes
        // would be taken for the head of the next request. Hence is_done() is required as well as
        // the client's wish.
        bool keepAlive = m_Parser->is_header_done() && m_Parser->keep_alive() && m_Parser->is_done();
        m_Reply.emplace();
        m_Reply->version(m_Parser->get().version());
        // A status of -1 is httplib's mark for a handler that set none, and counts as 200.
        const int status = m_Response.status == -1 ? 200 : m_Response.status;
        m_Router.LogAnswer(m_Request, status);
        m_Reply->result(static_cast<unsigned>(status));
        for (const auto& [name, value] : m_Response.headers) {
            // insert keeps headers that share a name, where set would leave just the last one.
            m_Reply->insert(name, value);
        }
        m_Reply->body() = std::move(m_Response.body);
        m_Reply->keep_alive(keepAlive);
        // Works out the Content-Length from the body, so it must come after the body is in place.
        m_Reply->prepare_payload();
        m_Stream.expires_after(Milliseconds(m_Options.bodyTimeoutMs));
        bhttp::async_write(m_Stream, *m_Reply,
                           [self = shared_from_this(), keepAlive](beast::error_code ec, std::size_t) {
                               if (ec) {
                                   self->Close();
                               } else if (!keepAlive) {
                                   self->Linger();
                               } else {
                                   self->ReadHead();
                               }
                           });
    }

    // After a last answer: stop sending, and read (and drop) what the client still sends for a
    // moment, so that closing does not reset the connection before the answer is read.
    void Linger() {
        beast::error_code ignored;
        m_Stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        m_Discard.resize(16 * 1024);
        m_Stream.expires_after(Milliseconds(kLingerMs));
        Drain(0);
    }

    // Carries the count of dropped bytes from read to read. The deadline is set once in Linger and
    // not renewed here, so draining ends after one second or one mebibyte, whichever comes first.
    void Drain(std::size_t drained) {
        m_Stream.async_read_some(net::buffer(m_Discard),
                                 [self = shared_from_this(), drained](beast::error_code ec, std::size_t n) {
                                     if (ec || drained + n > kMaxDrainBytes) {
                                         self->Close();
                                     } else {
                                         self->Drain(drained + n);
                                     }
                                 });
    }

    // Errors are ignored because the client may already be gone. No new step is started, so the
    // session ends once the current callback returns.
    void Close() {
        beast::error_code ignored;
        m_Stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        m_Stream.close();
    }

    beast::tcp_stream m_Stream;
    beast::flat_buffer m_Buffer;
    // The router, options and counter are borrowed, so they must outlive every session.
    const Router& m_Router;
    const HttpOptions& m_Options;
    ConnectionCounter& m_Counter;
    // Kept from the moment of admission: Release needs the same key, and a closed socket can no
    // longer supply it.
    std::string m_Address;
    std::vector<char> m_Discard;
    std::optional<bhttp::request_parser<bhttp::string_body>> m_Parser;
    std::optional<bhttp::response<bhttp::empty_body>> m_Continue;
    // Held here because the asynchronous write reads from it until it completes.
    std::optional<bhttp::response<bhttp::string_body>> m_Reply;
    httplib::Request m_Request;
    httplib::Response m_Response;
    const Route* m_Route = nullptr;
};

}  // namespace

// Members are built in the order they are declared, so io has to stay ahead of the acceptor and
// the timer that use it.
struct HttpServer::Impl {
    Impl(const Router& r, HttpOptions o)
        : router(r),
          options(o),
          counter(o.maxConnections, o.maxConnectionsPerAddress),
          io(std::max(1, o.threads)),
          acceptor(io),
          retry(io) {}

    // One accept is pending at a time, and its callback arranges the next. Each socket gets a
    // strand of its own, so the callbacks of one session never overlap although several threads
    // run the io_context.
    void Accept() {
        acceptor.async_accept(net::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
            // A closed acceptor ends the chain: no retry and no further accept.
            if (!acceptor.is_open()) {
                return;
            }
            if (ec) {
                // Out of descriptors, most likely: try again shortly instead of spinning.
                retry.expires_after(Milliseconds(20));
                retry.async_wait([this](beast::error_code) { Accept(); });
                return;
            }
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(options.tcpNoDelay), ignored);
            // A client that has already disconnected makes this lookup fail without throwing; the
            // connection is then counted under the default address.
            std::string address = socket.remote_endpoint(ignored).address().to_string();
            if (counter.Admit(address)) {
                std::make_shared<Session>(std::move(socket), router, options, counter, std::move(address))
                    ->Run();
            } else {
                socket.close(ignored);
            }
            Accept();
        });
    }

    const Router& router;
    HttpOptions options;
    // Before the io_context: sessions it still holds release their count when it goes.
    ConnectionCounter counter;
    net::io_context io;
    tcp::acceptor acceptor;
    net::steady_timer retry;
    std::vector<std::thread> threads;
};

HttpServer::HttpServer(const Router& router, HttpOptions options)
    : m_Impl(std::make_unique<Impl>(router, options)) {}

// Stopping first keeps worker threads from using Impl while it is freed, and destroying a
// std::thread that was not joined would end the process.
HttpServer::~HttpServer() {
    Stop();
}

// Returns the port actually bound, which matters for port 0, where the system picks one. On
// failure it returns -1, fills error if given, and closes the acceptor so that Bind can be tried
// again.
int HttpServer::Bind(const std::string& host, int port, std::string* error) {
    Impl& s = *m_Impl;
    beast::error_code ec;
    auto address = net::ip::make_address(host, ec);
    if (!ec) {
        tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
        s.acceptor.open(endpoint.protocol(), ec);
        if (!ec) {
            s.acceptor.set_option(net::socket_base::reuse_address(true), ec);
            s.acceptor.bind(endpoint, ec);
        }
        if (!ec) {
            s.acceptor.listen(net::socket_base::max_listen_connections, ec);
        }
    }
    if (ec) {
        if (error) {
            *error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + ec.message();
        }
        beast::error_code ignored;
        s.acceptor.close(ignored);
        return -1;
    }
    return s.acceptor.local_endpoint().port();
}

void HttpServer::Start() {
    Impl& s = *m_Impl;
    // The first accept must be queued before the threads start: run() returns at once when there
    // is no work, and the threads would end immediately.
    s.Accept();
    for (int i = 0; i < std::max(1, s.options.threads); ++i) {
        s.threads.emplace_back([&io = s.io] { io.run(); });
    }
}

void HttpServer::Stop() {
    Impl& s = *m_Impl;
    // No threads means never started or already stopped, so the destructor can call this after an
    // explicit Stop.
    if (s.threads.empty()) {
        return;
    }
    // Makes each run() return without waiting for open connections. Stop must not be called from a
    // handler, since a worker thread cannot join itself.
    s.io.stop();
    for (std::thread& thread : s.threads) {
        thread.join();
    }
    s.threads.clear();
    beast::error_code ignored;
    // Closed after the joins, when no worker can be using the acceptor any more.
    s.acceptor.close(ignored);
}

}  // namespace hall::server
