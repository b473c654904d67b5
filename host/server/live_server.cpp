// HTTP and WebSocket connections of the live view with Boost.Beast and Asio.
#include "live_server.h"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <array>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "host/core/base/host_error.h"

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

struct LiveServer::Impl {
    LiveRoutes* routes = nullptr;  // set by run()
    LiveFeed& feed;
    ServerLimits limits;
    std::atomic<size_t> connections{0};
    asio::io_context io{};
    tcp::acceptor acceptor{io};
    std::optional<asio::signal_set> signals;

    Impl(LiveFeed& f, ServerLimits l) : feed(f), limits(l) {}
};

namespace {

constexpr size_t MAX_HEADER_BYTES = 8 * 1024;
// How long a refused request's unread body is read and dropped before the close, so that
// the client sees the answer rather than a reset.
constexpr std::chrono::seconds DRAIN_TIME{1};
constexpr std::chrono::seconds WEBSOCKET_HANDSHAKE_TIME{10};
// A page that answers no ping for this long is gone.
constexpr std::chrono::seconds WEBSOCKET_IDLE_TIME{20};

// One of the open connections, counted while it lives.
struct ConnectionSlot {
    std::atomic<size_t>& open;
    explicit ConnectionSlot(std::atomic<size_t>& count) : open(count) { ++open; }
    ~ConnectionSlot() { --open; }
    ConnectionSlot(const ConnectionSlot&) = delete;
    ConnectionSlot& operator=(const ConnectionSlot&) = delete;
};

std::string_view path_of(beast::string_view target) {
    std::string_view whole(target.data(), target.size());
    return whole.substr(0, whole.find('?'));
}

// The page's live feed: the newest picture and the newest state are sent as soon as the
// socket is free; older ones still waiting are dropped, so a slow page never piles up.
class LiveSocket : public std::enable_shared_from_this<LiveSocket> {
public:
    LiveSocket(LiveServer::Impl& server, tcp::socket&& socket, std::unique_ptr<ConnectionSlot> slot)
        : server_(server), ws_(std::move(socket)), slot_(std::move(slot)) {}
    ~LiveSocket() {
        if (subscription_ != 0) server_.feed.unsubscribe(subscription_);
    }

    void accept(const http::request<http::string_body>& request) {
        ws_.set_option(websocket::stream_base::timeout{WEBSOCKET_HANDSHAKE_TIME, WEBSOCKET_IDLE_TIME, true});
        ws_.binary(true);
        ws_.async_accept(request, beast::bind_front_handler(&LiveSocket::on_accept, shared_from_this()));
    }

private:
    void on_accept(error_code ec) {
        if (ec) return;
        auto executor = ws_.get_executor();
        std::weak_ptr<LiveSocket> weak = weak_from_this();
        // Called on the feed's thread: only hands the message over to this socket's strand.
        subscription_ = server_.feed.subscribe([weak, executor](std::shared_ptr<const LiveMessage> message) {
            asio::post(executor, [weak, message] {
                if (auto self = weak.lock()) self->queue(message);
            });
        });
        read();
    }

    // The page sends nothing but pongs and its close; whatever else comes is dropped.
    void read() {
        ws_.async_read(incoming_, [self = shared_from_this()](error_code ec, size_t) {
            if (ec) return;
            self->incoming_.clear();
            self->read();
        });
    }

    void queue(std::shared_ptr<const LiveMessage> message) {
        if (message->has_image) {
            if (pending_state_ && pending_state_->number < message->number) pending_state_.reset();
            pending_image_ = std::move(message);
        } else {
            pending_state_ = std::move(message);
        }
        if (!writing_) write_next();
    }

    void write_next() {
        std::shared_ptr<const LiveMessage> next;
        if (pending_image_) next.swap(pending_image_);
        else next.swap(pending_state_);
        if (!next) return;
        writing_ = true;
        ws_.async_write(asio::buffer(next->bytes), [self = shared_from_this(), next](error_code ec, size_t) {
            self->writing_ = false;
            if (!ec) self->write_next();
        });
    }

    LiveServer::Impl& server_;
    websocket::stream<beast::tcp_stream> ws_;
    std::unique_ptr<ConnectionSlot> slot_;
    beast::flat_buffer incoming_;
    uint64_t subscription_ = 0;
    bool writing_ = false;
    std::shared_ptr<const LiveMessage> pending_image_;
    std::shared_ptr<const LiveMessage> pending_state_;
};

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(LiveServer::Impl& server, tcp::socket&& socket)
        : server_(server), stream_(std::move(socket)), slot_(std::make_unique<ConnectionSlot>(server.connections)) {}

    void start() {
        asio::dispatch(stream_.get_executor(), beast::bind_front_handler(&HttpConnection::read, shared_from_this()));
    }

private:
    using Response = http::response<http::string_body>;

    void read() {
        parser_.emplace();
        parser_->header_limit(MAX_HEADER_BYTES);
        parser_->body_limit(LiveRoutes::MAX_BODY_BYTES);
        stream_.expires_after(server_.limits.request_deadline);
        http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&HttpConnection::on_read, shared_from_this()));
    }

    void on_read(error_code ec, size_t) {
        if (ec == http::error::body_limit)
            return refuse(413, "the body is longer than " + std::to_string(LiveRoutes::MAX_BODY_BYTES) + " bytes");
        if (ec == http::error::header_limit) return refuse(431, "the request's head is too long");
        if (ec) return close();  // gone, too slow, or no HTTP
        http::request<http::string_body> request = parser_->release();
        if (websocket::is_upgrade(request)) {
            if (path_of(request.target()) != "/live") return refuse(404, "no WebSocket here; the live feed is /live");
            stream_.expires_never();
            auto socket = std::make_shared<LiveSocket>(server_, stream_.release_socket(), std::move(slot_));
            socket->accept(request);
            return;
        }
        bool head = request.method() == http::verb::head;
        LiveReply reply = server_.routes->answer(std::string_view(request.method_string().data(), request.method_string().size()),
                                                std::string_view(request.target().data(), request.target().size()),
                                                request.body());
        auto response = std::make_shared<Response>(http::status(reply.status), request.version());
        if (!reply.content_type.empty()) response->set(http::field::content_type, reply.content_type);
        response->set(http::field::cache_control, reply.cacheable ? "max-age=60" : "no-store");
        response->body() = std::move(reply.body);
        response->keep_alive(request.keep_alive());
        response->prepare_payload();
        if (head) response->body().clear();
        write(response);
    }

    void write(const std::shared_ptr<Response>& response) {
        stream_.expires_after(server_.limits.request_deadline);
        http::async_write(stream_, *response, [self = shared_from_this(), response](error_code ec, size_t) {
            if (ec) return self->close();
            if (!response->keep_alive()) return self->close();
            self->read();
        });
    }

    // Answers and closes; the rest of the request is read and dropped meanwhile.
    void refuse(unsigned status, const std::string& reason) {
        auto response = std::make_shared<Response>(http::status(status), 11);
        response->set(http::field::content_type, "text/plain; charset=utf-8");
        response->body() = reason + "\n";
        response->keep_alive(false);
        response->prepare_payload();
        stream_.expires_after(server_.limits.request_deadline);
        http::async_write(stream_, *response, [self = shared_from_this(), response](error_code ec, size_t) {
            if (ec) return;
            self->close();
            self->stream_.expires_after(DRAIN_TIME);
            self->drain();
        });
    }

    void drain() {
        stream_.async_read_some(asio::buffer(scratch_), [self = shared_from_this()](error_code ec, size_t) {
            if (!ec) self->drain();
        });
    }

    void close() {
        error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    LiveServer::Impl& server_;
    beast::tcp_stream stream_;
    std::unique_ptr<ConnectionSlot> slot_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::array<char, 4096> scratch_{};
};

void accept_next(LiveServer::Impl& server) {
    server.acceptor.async_accept(asio::make_strand(server.io), [&server](error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted) return;
        if (!ec) {
            if (server.connections >= server.limits.max_connections) {
                socket.close(ec);
            } else {
                socket.set_option(tcp::no_delay(true), ec);  // small answers go out at once
                std::make_shared<HttpConnection>(server, std::move(socket))->start();
            }
        }
        accept_next(server);
    });
}

}  // namespace

LiveServer::LiveServer(LiveFeed& feed, ServerLimits limits) : impl_(std::make_unique<Impl>(feed, limits)) {}

LiveServer::~LiveServer() {
    // No more pushes into connections that are about to go.
    impl_->feed.unsubscribe_all();
}

int LiveServer::listen(const std::string& host, int port) {
    const std::string where = host + ":" + std::to_string(port);
    error_code ec;
    tcp::resolver resolver(impl_->io);
    auto endpoints = resolver.resolve(host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec || endpoints.empty()) throw HostError("cannot listen on " + where + ": " + ec.message());
    tcp::endpoint endpoint = endpoints.begin()->endpoint();
    tcp::acceptor& acceptor = impl_->acceptor;
    acceptor.open(endpoint.protocol(), ec);
    // Only SO_REUSEADDR, for a quick restart: without SO_REUSEPORT no other socket may listen here.
    if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (ec == asio::error::address_in_use)
        throw HostError("port " + std::to_string(port) + " on " + host +
                        " is in use (another panel serve?); choose another with --port");
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) throw HostError("cannot listen on " + where + ": " + ec.message());
    return acceptor.local_endpoint().port();
}

void LiveServer::run(LiveRoutes& routes, std::initializer_list<int> stop_signals) {
    impl_->routes = &routes;
    if (stop_signals.size() > 0) {
        impl_->signals.emplace(impl_->io);
        for (int signal : stop_signals) impl_->signals->add(signal);
        impl_->signals->async_wait([this](error_code ec, int) {
            if (!ec) stop();
        });
    }
    accept_next(*impl_);
    std::vector<std::thread> helpers;
    for (int i = 1; i < impl_->limits.threads; ++i) helpers.emplace_back([this] { impl_->io.run(); });
    impl_->io.run();
    for (auto& helper : helpers) helper.join();
}

void LiveServer::stop() { impl_->io.stop(); }
