#include "serve/serve_server.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "serve/serve_files.h"

namespace zohost {

namespace fs = std::filesystem;

namespace {

std::string fileText(const fs::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ok = static_cast<bool>(in) || in.eof();
    return text.str();
}

// An event stream waits this long before it says it is still there.
constexpr auto kKeepAlive = std::chrono::seconds(10);

}  // namespace

PreviewServer::PreviewServer(fs::path previewFolder)
    : m_preview(std::move(previewFolder)), m_server(std::make_unique<httplib::Server>()) {
    route();
}

PreviewServer::~PreviewServer() { stop(); }

void PreviewServer::route() {
    // Every open page holds a connection, and with it a thread, for its event
    // stream; the library's default pool (about one thread per core) would run out
    // with a few tabs. Idle connections do not hold up the stop for long.
    m_server->new_task_queue = [] { return new httplib::ThreadPool(32); };
    m_server->set_keep_alive_timeout(1);
    m_server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        response.set_header("Cache-Control", "no-store");
        response.set_header("X-Content-Type-Options", "nosniff");
        // A page of another site that names this address (a name that resolves to
        // 127.0.0.1) gets nothing: the request must name the server as it listens.
        const std::string host = request.get_header_value("Host");
        const std::string port = ":" + std::to_string(m_port);
        if (host != "127.0.0.1" + port && host != "localhost" + port) {
            response.status = 403;
            response.set_content("forbidden\n", "text/plain; charset=utf-8");
            return;
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        const unsigned long build = m_build;
        if (request.path == kReloadEventsPath) {
            const std::string seen = request.get_param_value("build");
            response.set_chunked_content_provider(
                "text/event-stream", [this, seen](std::size_t, httplib::DataSink& sink) {
                    std::unique_lock<std::mutex> streamLock(m_mutex);
                    const std::string now = std::to_string(m_build);
                    if (seen == now)
                        m_published.wait_for(streamLock, kKeepAlive,
                                             [&] { return m_stopping || std::to_string(m_build) != seen; });
                    if (m_stopping) {
                        sink.done();
                        return true;
                    }
                    if (std::to_string(m_build) == seen) {
                        streamLock.unlock();
                        const std::string ping = ": still here\n\n";
                        return sink.write(ping.data(), ping.size());
                    }
                    const std::string event = "event: reload\ndata: " + std::to_string(m_build) + "\n\n";
                    streamLock.unlock();
                    const bool written = sink.write(event.data(), event.size());
                    sink.done();
                    return written;
                });
            return;
        }
        if (m_failed) {
            response.status = 500;
            response.set_content(withReloadScript(m_errorPage, build), "text/html; charset=utf-8");
            return;
        }
        lock.unlock();
        const auto file = servedFile(m_preview, request.path);
        bool read = false;
        std::string body = file ? fileText(*file, read) : std::string();
        if (!file || !read) {
            response.status = 404;
            response.set_content(withReloadScript("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>not "
                                                  "found</title></head><body><h1>Not found</h1></body></html>\n",
                                                  build),
                                 "text/html; charset=utf-8");
            return;
        }
        const std::string type = contentTypeOf(*file);
        if (type.rfind("text/html", 0) == 0) body = withReloadScript(body, build);
        response.set_content(body, type.c_str());
    });
}

int PreviewServer::start(int port) {
    m_port = port == 0 ? m_server->bind_to_any_port("127.0.0.1") : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (m_port < 0) return -1;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop before the server runs would go unheard (and the join would wait for
    // ever): start answers once it runs.
    for (int wait = 0; wait < 500 && !m_server->is_running(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return m_port;
}

void PreviewServer::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_published.notify_all();
    m_server->stop();
    if (m_thread.joinable()) m_thread.join();
}

void PreviewServer::publish(const BuildResult& result) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_build;
        m_failed = !result.written;
        m_errorPage = m_failed ? buildErrorPage(result) : std::string();
    }
    m_published.notify_all();
}

}  // namespace zohost
