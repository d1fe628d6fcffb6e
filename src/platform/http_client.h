#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tw {

/// A request that could not be made or was not answered in time.
class HttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a server answered.
struct HttpReply {
    long status = 0;
    std::string body;
};

/// Sends a POST and waits for its answer. The default speaks HTTP through libcurl.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    /// Throws `HttpError` when nothing comes back within `timeoutMs`.
    virtual HttpReply post(const std::string& url, const std::vector<std::string>& headers, const std::string& body,
                           long timeoutMs);

    static std::shared_ptr<HttpTransport> makeDefault();
};

/// The body and answer of one request to the maker's server.
class ResultResponse {
public:
    explicit ResultResponse(HttpReply reply) : _reply(std::move(reply)) {}
    long status() const { return _reply.status; }
    /// The body in the encoding named; only UTF-8 is spoken, which the bytes already are.
    std::string GetContent(const std::string& encodingName = "utf-8") const;

private:
    HttpReply _reply;
};

class HttpClients {
public:
    static constexpr long kTimeoutMs = 3000;

    using Fields = std::vector<std::pair<std::string, std::string>>;

    /// POSTs the fields as "{key:value;...}" in their order, with keep-alive and a 3000 ms limit. Throws `HttpError`.
    static ResultResponse OpenPostUrl(const std::string& url, const std::vector<std::string>& headers,
                                      const Fields& fields);
    static std::string bodyOf(const Fields& fields);
};

}  // namespace tw
