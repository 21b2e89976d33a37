// PreviewServer: the HTTP side of zohost serve. It answers on 127.0.0.1 only,
// from the preview folder of the latest good build, or with the error page while
// the site does not read, and tells open pages (server-sent events) to reload when
// a build is published.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "serve/serve_build.h"

namespace httplib {
class Server;
}

namespace zohost {

class PreviewServer {
public:
    explicit PreviewServer(std::filesystem::path previewFolder);
    PreviewServer(const PreviewServer&) = delete;
    PreviewServer& operator=(const PreviewServer&) = delete;
    ~PreviewServer();

    // Binds 127.0.0.1:port (0: a free port) and starts answering; the port taken,
    // or -1 when it cannot be bound.
    int start(int port);
    // Ends the open event streams, stops answering and waits for the server's threads.
    void stop();
    // Makes result the one pages are answered from and has open pages reload.
    void publish(const BuildResult& result);

private:
    void route();

    std::filesystem::path m_preview;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = -1;

    std::mutex m_mutex;
    std::condition_variable m_published;
    unsigned long m_build = 0;  // builds published so far
    bool m_failed = false;
    std::string m_errorPage;
    bool m_stopping = false;
};

}  // namespace zohost
