// zohost serve: what it answers for a request path (the preview folder and nothing
// else), and the server itself on a copy of a fixture site: pages with the reload
// script, paths that try to leave the preview, a site that stops reading and reads
// again, the stop signal. Where the build has no server, the command says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "serve/serve_files.h"
#include "zohost_runner.h"

#if defined(ZOHOST_HAS_SERVE)
#include "serve/serve_watcher.h"
#endif

#if defined(ZOHOST_HAS_SERVE)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#endif

namespace fs = std::filesystem;
using zohost_test::writeFile;

namespace {

TEST(ServedFile, OnlyRegularFilesInsideThePreview) {
    const fs::path root = zohost_test::scratchFolder("served-file") / "preview";
    writeFile(root / "index.html", "i");
    writeFile(root / "pages" / "a b.html", "a");
    writeFile(root / "pages" / "deep" / "index.html", "d");
    writeFile(root.parent_path() / "outside.html", "secret");
    fs::create_directories(root / "empty");
#if !defined(_WIN32)
    fs::create_symlink(root.parent_path() / "outside.html", root / "link.html");
    fs::create_directory_symlink(root.parent_path(), root / "up");
#endif
    struct Case {
        std::string path;
        std::string file;  // relative to root; "" refused
    };
    const std::vector<Case> cases = {
        {"/", "index.html"},
        {"/index.html", "index.html"},
        {"/pages/a b.html", "pages/a b.html"},
        {"/pages/deep/", "pages/deep/index.html"},
        {"/../outside.html", ""},
        {"/pages/../index.html", ""},
        {"/pages/../../outside.html", ""},
        {"/./index.html", ""},
        {"//index.html", ""},
        {"/pages//a b.html", ""},
        {"/pages\\..\\index.html", ""},
        {"/index.html\x01", ""},
        {std::string("/index.html\0x", 13), ""},
        {"index.html", ""},
        {"", ""},
        {"/pages", ""},    // a folder is not listed
        {"/empty/", ""},   // nor one without an index
        {"/missing.html", ""},
        {"/link.html", ""},          // a link, even to a file
        {"/up/outside.html", ""},    // a folder link on the way
    };
    for (const Case& c : cases) {
        const auto file = zohost::servedFile(root, c.path);
        if (c.file.empty())
            EXPECT_FALSE(file) << "served " << c.path << " as " << file->string();
        else
            EXPECT_EQ(file.value_or(fs::path()), root / c.file) << c.path;
    }
}

TEST(ServedFile, ContentTypesAndTheReloadScript) {
    EXPECT_EQ(zohost::contentTypeOf("a/b.HTML"), "text/html; charset=utf-8");
    EXPECT_EQ(zohost::contentTypeOf("x.svg"), "image/svg+xml");
    EXPECT_EQ(zohost::contentTypeOf("x.jpg"), "image/jpeg");
    EXPECT_EQ(zohost::contentTypeOf("x.css"), "text/css; charset=utf-8");
    EXPECT_EQ(zohost::contentTypeOf("x.php"), "application/octet-stream");
    EXPECT_EQ(zohost::contentTypeOf("noextension"), "application/octet-stream");

    const std::string page = zohost::withReloadScript("<html><body><p>x</p></BODY></html>", 7);
    const std::size_t script = page.find("<script>");
    ASSERT_NE(script, std::string::npos) << page;
    EXPECT_LT(page.find("<p>x</p>"), script);
    EXPECT_LT(script, page.find("</BODY>")) << "before the closing body tag";
    EXPECT_NE(page.find("events?build=7"), std::string::npos) << page;
    EXPECT_NE(zohost::withReloadScript("<p>fragment</p>", 1).find("<p>fragment</p><script>"), std::string::npos);
}

#if defined(ZOHOST_HAS_SERVE)

// Both ways of watching see a changed file, a new file in a new folder and a
// removed file, and nothing while nothing changes.
TEST(SiteWatcher, SeesEveryKindOfChange) {
    using Mode = zohost::SiteWatcher::Mode;
    for (const Mode mode : {Mode::Automatic, Mode::Polling}) {
        const fs::path site = zohost_test::scratchFolder(mode == Mode::Polling ? "watch-poll" : "watch-auto");
        writeFile(site / "site.json", "{}");
        zohost::SiteWatcher watcher(site, mode);
        const std::string how = mode == Mode::Polling ? "polling" : "automatic";
        // A change is seen within a few looks (polling compares at each look).
        const auto seen = [&] {
            for (int look = 0; look < 20; ++look)
                if (watcher.waitForChange(std::chrono::milliseconds(50))) return true;
            return false;
        };
        EXPECT_FALSE(watcher.waitForChange(std::chrono::milliseconds(50))) << how;
        writeFile(site / "site.json", "{ \"name\": \"x\" }");
        EXPECT_TRUE(seen()) << how << ": a changed file";
        while (watcher.waitForChange(std::chrono::milliseconds(50))) {}
        fs::create_directories(site / "pages" / "deep");
        while (watcher.waitForChange(std::chrono::milliseconds(50))) {}
        writeFile(site / "pages" / "deep" / "a.xhtml", "<html/>");
        EXPECT_TRUE(seen()) << how << ": a file in a new folder";
        fs::remove(site / "pages" / "deep" / "a.xhtml");
        EXPECT_TRUE(seen()) << how << ": a removed file";
    }
}

struct Answer {
    int status = 0;
    std::string headers, body;
};

// A connection with the request sent as written (a browser or a tool would tidy
// the path first); -1 when the server cannot be reached.
int sendRequest(int port, const std::string& target, const std::string& host = "127.0.0.1") {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval wait{5, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(s);
        return -1;
    }
    const std::string text =
        "GET " + target + " HTTP/1.1\r\nHost: " + host + ":" + std::to_string(port) + "\r\nConnection: close\r\n\r\n";
    (void)!send(s, text.data(), text.size(), MSG_NOSIGNAL);
    return s;
}

// One request on a connection of its own, and its answer (read for up to 5 s).
Answer request(int port, const std::string& target, const std::string& host = "127.0.0.1") {
    Answer answer;
    const int s = sendRequest(port, target, host);
    if (s < 0) return answer;
    std::string all;
    char buffer[8192];
    for (ssize_t n; (n = recv(s, buffer, sizeof buffer, 0)) > 0;) all.append(buffer, static_cast<std::size_t>(n));
    close(s);
    const std::size_t end = all.find("\r\n\r\n");
    if (all.size() > 12 && end != std::string::npos) {
        answer.status = std::stoi(all.substr(9, 3));
        answer.headers = all.substr(0, end);
        answer.body = all.substr(end + 4);
    }
    return answer;
}

// zohost serve in a process of its own, stopped (and waited for) when the test ends,
// however it ends.
class ServeProcess {
public:
    explicit ServeProcess(const fs::path& site) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);  // the server never outlives the test program
            dup2(pipeFds[1], 1);
            close(pipeFds[0]);
            close(pipeFds[1]);
            execl(ZOHOST_EXE, ZOHOST_EXE, "serve", site.c_str(), "--port", "0", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        m_out = pipeFds[0];
    }
    ~ServeProcess() {
        if (m_pid > 0 && !m_exited) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0) close(m_out);
    }
    // Waits up to timeout for a line of the server's output that holds needle.
    bool waitForLine(const std::string& needle, std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const std::size_t found = m_text.find(needle, m_seen);
            if (found != std::string::npos) {
                m_seen = m_text.find('\n', found);
                m_seen = m_seen == std::string::npos ? m_text.size() : m_seen;
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd fd{m_out, POLLIN, 0};
            if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
            char buffer[4096];
            const ssize_t n = read(m_out, buffer, sizeof buffer);
            if (n <= 0) return false;
            m_text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    int port() const {
        const std::size_t at = m_text.find("http://127.0.0.1:");
        return at == std::string::npos ? -1 : std::stoi(m_text.substr(at + 17));
    }
    // Sends SIGTERM; the exit status, or -1 when the server is still there after timeout.
    int stop(std::chrono::milliseconds timeout) {
        kill(m_pid, SIGTERM);
        const auto until = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        while (std::chrono::steady_clock::now() < until) {
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_exited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
    const std::string& text() const { return m_text; }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    bool m_exited = false;
    std::string m_text;
    std::size_t m_seen = 0;
};

constexpr std::chrono::seconds kWait(20);

TEST(ZohostServe, ServesThePreviewAndNothingElse) {
    const fs::path site = zohost_test::scratchFolder("serve-site") / "site";
    fs::copy(fs::path(ZOHOST_FIXTURES) / "small-site", site, fs::copy_options::recursive);
    const std::string manifest = zohost_test::readFile(site / "site.json");
    ServeProcess server(site);
    ASSERT_TRUE(server.waitForLine("preview built", kWait)) << server.text();
    const int port = server.port();
    ASSERT_GT(port, 0) << server.text();

    const Answer home = request(port, "/pages/index.html");
    EXPECT_EQ(home.status, 200) << home.headers;
    EXPECT_NE(home.headers.find("Content-Type: text/html; charset=utf-8"), std::string::npos) << home.headers;
    EXPECT_NE(home.body.find("/__zohost/events?build=1"), std::string::npos) << "a served page carries the script";
    const Answer thumbnail = request(port, "/pages/images/first.svg");
    EXPECT_EQ(thumbnail.status, 200);
    EXPECT_NE(thumbnail.headers.find("Content-Type: image/svg+xml"), std::string::npos) << thumbnail.headers;
    EXPECT_EQ(thumbnail.body.find("<script>"), std::string::npos) << "only HTML pages get the script";

    // Each leads to the site's manifest (or further) in some spelling; none is answered.
    for (const std::string target :
         {"/../site/site.json", "/pages/../../site/site.json", "/%2e%2e/site/site.json", "/pages/%2E%2E%2F%2E%2E%2Fsite/site.json",
          "/pages/..%5c..%5csite.json", "/%2fetc%2fpasswd", "//etc/passwd", "/pages/index.html%00.png", "/pages",
          "/pages/news/"}) {
        const Answer refused = request(port, target);
        EXPECT_EQ(refused.status, 404) << target;
        EXPECT_EQ(refused.body.find("\"pages\""), std::string::npos) << target << " gave the manifest";
        EXPECT_EQ(refused.body.find("root:"), std::string::npos) << target;
    }
    EXPECT_EQ(request(port, "/pages/index.html", "attacker.example").status, 403) << "a foreign Host is refused";

    // A page whose build is not the latest hears at once that it should reload; the
    // event streams of many open pages leave the server free to answer.
    EXPECT_NE(request(port, "/__zohost/events?build=0").body.find("event: reload"), std::string::npos);
    std::vector<int> streams;
    for (int i = 0; i < 12; ++i) streams.push_back(sendRequest(port, "/__zohost/events?build=1"));
    EXPECT_EQ(request(port, "/pages/index.html").status, 200) << "with 12 pages open";
    for (const int stream : streams) close(stream);

    // The site stops reading: every page is the error page, naming file and line;
    // the next good save brings the pages back.
    zohost_test::writeFile(site / "site.json", manifest.substr(0, manifest.find("\"pages\"")) + "\"pages\": [,]}\n");
    ASSERT_TRUE(server.waitForLine("the site does not read: site.json:", kWait)) << server.text();
    const Answer broken = request(port, "/pages/index.html");
    EXPECT_EQ(broken.status, 500);
    EXPECT_NE(broken.body.find("<dd class=\"file\">site.json</dd>"), std::string::npos) << broken.body;
    EXPECT_NE(broken.body.find("<dd class=\"line\">"), std::string::npos) << broken.body;
    EXPECT_NE(broken.body.find("/__zohost/events?build=2"), std::string::npos) << "the error page reloads too";
    zohost_test::writeFile(site / "site.json", manifest);
    ASSERT_TRUE(server.waitForLine("preview built", kWait)) << server.text();
    EXPECT_EQ(request(port, "/pages/index.html").status, 200);

    EXPECT_EQ(server.stop(std::chrono::seconds(10)), 0) << server.text();
    EXPECT_TRUE(server.waitForLine("stopped", std::chrono::seconds(1))) << server.text();
}

#else

TEST(ZohostServe, SaysItIsNotInThisBuild) {
    const auto run = zohost_test::runZohost({"serve", (fs::path(ZOHOST_FIXTURES) / "small-site").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("serve is not available in this build"), std::string::npos) << run.err;
}

#endif

}  // namespace
