/*
 * Tests the optional check of external links. A web server on the loopback interface runs in a
 * background thread, and the links are probed with curl through curlProbe. The first test shows
 * that the probe is used only once webLinks is on, that each failing link is reported at its own
 * line, and that an address is requested once however many links use it. The second shows that an
 * address with no listener is reported as unreachable.
 */
#include "checker/web_links.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "support/temp_folder.h"
#include "text/sjis.h"
#include "text/unique_fd.h"

namespace corvinel::checker {
namespace {

using corvinel::testing::sjis;
using corvinel::testing::TempFolder;

// A web server on 127.0.0.1 for the test alone: "/ok.htm" answers 200,
// anything else 404.
class LocalWebServer {
  public:
    LocalWebServer() : m_socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        // The zeroed port asks the system for a free one, which getsockname then reads back into
        // address.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // Any failure in bind, listen or getsockname ends construction with an exception before
        // the thread starts.
        if (::bind(m_socket.get(), reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_socket.get(), 8) != 0 ||
            ::getsockname(m_socket.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("no local server");
        }
        m_port = ntohs(address.sin_port);
        // The thread starts last, once the port is known.
        m_thread = std::thread([this] { serve(); });
    }
    ~LocalWebServer() {
        // serve reads m_stop between polls, so the join waits for at most one 50 ms poll plus any
        // answer in progress.
        m_stop = true;
        m_thread.join();
    }

    std::string url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
    }
    int requests() const { return m_requests; }

  private:
    void serve() {
        while (!m_stop) {
            pollfd ready{m_socket.get(), POLLIN, 0};
            // A timeout or an error loops straight back, so the stop flag is seen within about 50
            // ms.
            if (::poll(&ready, 1, 50) <= 0) {
                continue;
            }
            const text::UniqueFd client(::accept(m_socket.get(), nullptr, nullptr));
            // The buffer is zero-filled and read one byte short, so it always ends in NUL, and the
            // string_view below stops at the data read.
            char request[2048] = {};
            const ssize_t length = ::read(client.get(), request, sizeof request - 1);
            // Every accepted connection counts, whatever it asked for.
            ++m_requests;
            // The trailing space keeps paths such as /ok.html from matching.
            const bool ok = length > 0 && std::string_view(request).starts_with("GET /ok.htm ");
            const std::string answer = ok ? "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok"
                                          : "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";
            (void)!::write(client.get(), answer.data(), answer.size());
        }
    }

    text::UniqueFd m_socket;
    int m_port = 0;
    // Both are atomic because the test thread sets or reads them while serve runs.
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_requests = 0;
    std::thread m_thread;
};

TEST(WebLinks, AskedOnlyWhenTurnedOnAndReportedWhenTheyFail) {
    LocalWebServer server;
    TempFolder folder;
    core::ContentTree tree;
    core::TTopicItem item;
    item.Kind = core::kTopic;
    item.Name = text::SjisText("Links");
    item.FileName = text::SjisText("links.db");
    item.Body = text::SjisText("<a href=\"" + server.url("/ok.htm") + "\">a</a>\r\n<a href=\"" +
                               server.url("/gone.htm") + "\">b</a>\r\n<a href=\"" +
                               server.url("/gone.htm") + "\">c</a>\r\n");
    tree.appendChild(nullptr, item);
    folder.write("Default/header.htm", "<html><head><title>t</title></head><body>\r\n");
    const core::ProjectSettings settings;

    CheckOptions options;
    // A probe is set but webLinks is still off, so no request may reach the server.
    options.webLinkProbe = curlProbe("/usr/bin/curl", std::chrono::seconds(5));
    EXPECT_TRUE(checkProject(folder.path(), tree, settings, options).empty());
    EXPECT_EQ(server.requests(), 0);

    options.webLinks = true;
    const std::vector<Finding> findings = checkProject(folder.path(), tree, settings, options);
    ASSERT_EQ(findings.size(), 2u);
    for (std::size_t i = 0; i < findings.size(); ++i) {
        EXPECT_EQ(findings[i].line, i + 2);
        EXPECT_EQ(findings[i].problem,
                  server.url("/gone.htm") + ": " + sjis("外部のリンク先が HTTP 404 を返しました"));
    }
    // The ok address and the gone address are asked once each, so the repeated gone link reuses
    // the first answer.
    EXPECT_EQ(server.requests(), 2);  // each address once
}

TEST(WebLinks, AnAddressNothingAnswersIsAProblem) {
    // The test expects nothing to listen on port 1 of the loopback address.
    const std::string closed = "http://127.0.0.1:1/";
    const auto problem = curlProbe("/usr/bin/curl", std::chrono::seconds(5))(closed);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(sjis("接続できません")), std::string::npos);
}

}  // namespace
}  // namespace corvinel::checker
