/*
 * Runs the HTTP client against a real socket and checks how replies are read. The network tests
 * start a loopback server that serves one connection on its own thread, post fields to its address
 * and check the reply, or the error when none comes. The server gathers the raw request into a
 * string, so a test can check the exact bytes once the reply has arrived. The other tests need no
 * connection: they pass reply texts and device model names to the remote checks through tables of
 * cases.
 */
#include "platform/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/services.h"
#include "services/online/remote_checks.h"

namespace tw {
namespace {

/// A server on loopback that answers one request with a fixed reply, or keeps it waiting. It stops by itself.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string reply, bool answer = true) : _reply(std::move(reply)), _answer(answer) {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, so the system picks a free one at bind; getsockname then tells
        // which, and address() hands it to the client.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_socket, 1);
        socklen_t length = sizeof address;
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // Started last: the socket already listens, so a client can connect even before the thread
        // reaches accept.
        _thread = std::thread([this] { serve(); });
    }
    // On Linux the shutdown wakes an accept that no client ever reached, which would otherwise
    // keep the join waiting. The descriptor is closed only once the thread is done with it.
    ~LoopbackServer() {
        ::shutdown(_socket, SHUT_RDWR);
        _thread.join();
        ::close(_socket);
    }

    std::string address() const { return "http://127.0.0.1:" + std::to_string(_port); }
    // The server's thread writes this without a lock, so read it only after the reply has come:
    // appending ends before the reply is sent.
    const std::string& request() const { return _request; }

private:
    void serve() {
        const int client = ::accept(_socket, nullptr, nullptr);
        if (client < 0) return;
        // Two seconds without data end the reading, and a request cut short is then answered all
        // the same.
        timeval limit{2, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        char buffer[4096];
        // Headers, then the body that their length announces.
        while (_request.find("\r\n\r\n") == std::string::npos || !bodyComplete()) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            _request.append(buffer, static_cast<std::size_t>(got));
        }
        if (_answer) {
            const std::string response = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                         std::to_string(_reply.size()) + "\r\nConnection: close\r\n\r\n" + _reply;
            ::send(client, response.data(), response.size(), 0);
        } else {
            // Silent until the client gives up and closes, or five seconds have passed.
            timeval longer{5, 0};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &longer, sizeof longer);
            while (::recv(client, buffer, sizeof buffer, 0) > 0) {
            }
        }
        ::close(client);
    }
    // Call it only once the blank line is there, as end is used unchecked. 4 is the length of that
    // blank line and 16 that of the header's name with its colon and space. With 100 bytes of
    // headers, end is 96, and a length of 50 is complete at 150 bytes: 150 - 96 - 4 = 50.
    bool bodyComplete() const {
        const std::size_t at = _request.find("Content-Length: ");
        const std::size_t end = _request.find("\r\n\r\n");
        if (at == std::string::npos) return true;
        return _request.size() - end - 4 >= std::stoul(_request.substr(at + 16));
    }

    std::string _reply;
    bool _answer;
    int _socket = -1;
    int _port = 0;
    std::string _request;
    std::thread _thread;
};

class HttpTest : public testing::Test {
protected:
    Services services;
};

TEST_F(HttpTest, PostsTheFieldsInOrderAndReadsTheAnswer) {
    LoopbackServer server(R"({"resultCode":0,"key2":"ON"})");
    const HttpClients::Fields fields = {{"appName", "tarnwick"}, {"platform", "ios"}, {"language", "chinese"}};
    const std::string reply = HttpClients::OpenPostUrl(server.address() + "/cross", {}, fields).GetContent("utf-8");
    EXPECT_EQ(reply, R"({"resultCode":0,"key2":"ON"})");
    // Searching backwards from position 0 can match only at the very start of the request.
    EXPECT_EQ(server.request().rfind("POST /cross HTTP/1.1", 0), 0U) << server.request();
    // The body must follow the blank line directly: name:value pairs in the order given, a
    // semicolon after the last one too.
    EXPECT_NE(server.request().find("\r\n\r\n{appName:tarnwick;platform:ios;language:chinese;}"), std::string::npos);
    EXPECT_NE(server.request().find("Connection: keep-alive"), std::string::npos);
}

TEST_F(HttpTest, ASilentServerFailsWithinTheTimeout) {
    LoopbackServer server("", false);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(HttpClients::OpenPostUrl(server.address(), {}, {{"a", "b"}}), HttpError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "it gives up, not waits";
}

// Only a resultCode of 0 lets key2 decide, and a missing key2 then counts as Off. Another code
// leaves the switch unchanged even beside "ON"; a missing code, a text that is not JSON or no
// reply at all is a failure.
TEST_F(HttpTest, TheSwitchCheckReadsResultCodeAndKey) {
    using remote_checks::CrossAnswer;
    const std::pair<std::optional<std::string>, CrossAnswer> cases[] = {
        {R"({"resultCode":0,"key2":"ON"})", CrossAnswer::On},
        {R"({"resultCode":0,"key2":"OFF"})", CrossAnswer::Off},
        {R"({"resultCode":0})", CrossAnswer::Off},
        {R"({"resultCode":1,"key2":"ON"})", CrossAnswer::Unchanged},
        {R"({"key2":"ON"})", CrossAnswer::Failed},
        {"<html>", CrossAnswer::Failed},
        {std::nullopt, CrossAnswer::Failed},
    };
    for (const auto& [reply, answer] : cases)
        EXPECT_EQ(remote_checks::readCrossReply(reply), answer) << reply.value_or("no reply");
    EXPECT_EQ(remote_checks::askCross("", {{"a", "b"}}), std::nullopt) << "nothing is sent without a server";
}

// The number before the comma decides, with a bound for each family: iPhone 10 passes and 9 does
// not, iPad 7 passes and 6 does not. A model of neither family passes.
TEST_F(HttpTest, OldDevicesAreToldApartByTheirModelNumber) {
    const std::pair<const char*, bool> cases[] = {
        {"iPhone10,3", true}, {"iPhone9,1", false}, {"iPad7,5", true}, {"iPad6,11", false}, {"Pixel 7", true}};
    for (const auto& [model, recent] : cases) EXPECT_EQ(remote_checks::deviceRecentEnough(model), recent) << model;
    BXConstants::DeviceTyoe type{};
    EXPECT_EQ(remote_checks::modelNumber("iPhone10,3", type), 10);
    EXPECT_EQ(type, BXConstants::DeviceTyoe::Iphone);
}

}  // namespace
}  // namespace tw
