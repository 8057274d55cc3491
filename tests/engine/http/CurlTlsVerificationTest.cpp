/*
 * Runs the HTTP client against a real TLS server on loopback, to check that an untrusted
 * certificate fails the request and that a redirect from https down to http is not followed. The
 * server is an openssl child process using a key and certificate made on the spot; its object sets
 * `ready` once the port takes connections, and the tests skip when it stays false. Each request is
 * driven by calling Pump until isDone, under a deadline, and then judged by its result.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/http/CurlHttpClient.h"
#include "support/LocalHttpServer.h"

extern char** environ;

namespace {

// Runs `openssl` with the arguments (in the folder `cwd` when given), its output thrown away; the
// child's id, or -1.
pid_t SpawnOpenssl(std::vector<std::string> args, const std::string& cwd = "") {
    args.insert(args.begin(), "openssl");
    // These pointers lead into the strings of `args`, so they are taken after the insert, which
    // may move the strings, and `args` must stay unchanged until the spawn returns.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    // Only the child changes folder; the test process keeps its own working directory.
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&quiet, cwd.c_str());
    pid_t pid = -1;
    // A failed spawn returns an error number and leaves `pid` unspecified, so -1 is set again.
    if (posix_spawnp(&pid, "openssl", &quiet, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&quiet);
    return pid;
}

// Tells whether something listens on the loopback port by opening a TCP connection and closing it
// at once, with no TLS handshake.
bool Accepts(int port) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(s);
    return ok;
}

// A TLS server on 127.0.0.1 whose certificate no authority signed (openssl's own test server). With
// `pages`, it answers "GET /name" with the whole HTTP answer given for that name, so a test that trusts
// `cert` can see what a client does with the answer.
class SelfSignedTlsServer {
  public:
    // Each early return leaves `ready` false. `onPort` is for a caller whose pages must name the
    // server's own address and who therefore needs the port beforehand; 0 has one picked here.
    explicit SelfSignedTlsServer(const std::vector<std::pair<std::string, std::string>>& pages = {},
                                 int onPort = 0) {
        const char* base = std::getenv("ICEBERRY_TEST_TMP");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tls-XXXXXX";
        // mkdtemp writes the folder's real name over the X's in place. `dir` is set right after
        // it, so the destructor removes the folder even when a later step fails.
        if (!mkdtemp(pattern.data())) return;
        dir = pattern;
        std::string key = dir + "/key.pem", cert = dir + "/cert.pem";
        // The key is left unencrypted so that the server can read it without a passphrase, and
        // subjectAltName carries the address used in the URLs, which a client that trusts the
        // certificate still checks.
        pid_t made = SpawnOpenssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
                                   "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                                   "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
        int status = 0;
        // The key and certificate must be finished on disk before the server is started with them.
        if (made < 0 || waitpid(made, &status, 0) != made || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return;
        port = onPort ? onPort : testsupport::LocalHttpServer::RefusingPort();
        // Each temporary stream closes at the end of its statement, so the pages are complete
        // before the server starts. They share the folder with key.pem and cert.pem, so no page
        // may take those names.
        for (const auto& [name, answer] : pages) std::ofstream(dir + "/" + name, std::ios::binary) << answer;
        // With -HTTP the server sends the named file as it is, status line and headers included,
        // and looks it up in its working directory, hence `dir`.
        server = SpawnOpenssl({"s_server", "-accept", "127.0.0.1:" + std::to_string(port), "-cert", cert,
                               "-key", key, pages.empty() ? "-www" : "-HTTP", "-quiet"},
                              dir);
        this->cert = cert;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The spawn returns before the child listens, so the port is tried every 10 ms for up to 5
        // seconds; a failed spawn ends the wait at once.
        while (server > 0 && !Accepts(port) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ready = server > 0 && Accepts(port);
    }
    ~SelfSignedTlsServer() {
        // The guard matters: kill with -1 would signal every process this user may signal. Waiting
        // afterwards reaps the child, so it has ended before its folder is removed.
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    // A copy would stop the same child and delete the same folder a second time.
    SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
    SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

    bool ready = false;
    int port = 0;
    std::string cert;
    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port) + path;
    }

  private:
    std::string dir;
    pid_t server = -1;
};

}  // namespace

TEST(CurlHttpClient, ACertificateNoAuthoritySignedIsRefused) {
    SelfSignedTlsServer server;
    if (!server.ready) GTEST_SKIP() << "no openssl command to run a TLS test server";
    engine::CurlHttpClient::Options options;
    // Both limits are well under the 10 seconds of the loop below, leaving the client time to
    // report its own timeout first.
    options.connectTimeoutMs = 3000;
    options.totalTimeoutMs = 3000;
    engine::CurlHttpClient client(options);
    auto request = client.Get("https://127.0.0.1:" + std::to_string(server.port) + "/");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->result().ok);
    EXPECT_TRUE(request->result().body.empty());
    // A timeout or a refused connection would also leave `ok` false; the text shows that the
    // certificate was the reason.
    EXPECT_NE(request->result().errorText.find("certificate"), std::string::npos)
        << request->result().errorText;
}

namespace {
engine::HttpResult Fetch(engine::CurlHttpClient& client, const std::string& url) {
    auto request = client.Get(url);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(request->isDone()) << url;
    return request->result();
}
}  // namespace

// An answer from a secure address may redirect to another secure one, never down to plain http,
// where anyone on the way could answer in its place.
TEST(CurlHttpClient, RedirectsFromHttpsStayOnHttps) {
    testsupport::LocalHttpServer plain([](const std::string&) {
        return testsupport::LocalHttpServer::Answer{200, "plain text"};
    });
    auto redirectTo = [](const std::string& to) {
        return "HTTP/1.0 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\n\r\n";
    };
    // The port is chosen before the server exists because the "to-https" page has to contain the
    // server's own address.
    const int port = testsupport::LocalHttpServer::RefusingPort();
    const std::string self = "https://127.0.0.1:" + std::to_string(port);
    SelfSignedTlsServer server({{"page", "HTTP/1.0 200 OK\r\nContent-Length: 6\r\n\r\nsecure"},
                                {"to-https", redirectTo(self + "/page")},
                                {"to-http", redirectTo(plain.Url("/downgraded"))}},
                               port);
    if (!server.ready) GTEST_SKIP() << "no openssl command to run a TLS test server";
    engine::CurlHttpClient::Options options;
    options.caFile = server.cert;
    options.connectTimeoutMs = 3000;
    options.totalTimeoutMs = 3000;
    engine::CurlHttpClient client(options);

    // This shows that redirects are followed at all; without it, a client that follows none would
    // pass the check below.
    engine::HttpResult secure = Fetch(client, server.Url("/to-https"));
    EXPECT_TRUE(secure.ok) << secure.errorText;
    EXPECT_EQ(secure.body, "secure");

    engine::HttpResult downgraded = Fetch(client, server.Url("/to-http"));
    EXPECT_FALSE(downgraded.ok);
    EXPECT_TRUE(downgraded.body.empty());
    // The failed result alone would not prove that the plain server was never asked; its request
    // count does.
    EXPECT_EQ(plain.requests(), 0) << "the redirect to plain http was followed";
}
