#include "platform/http_client.h"

#include <curl/curl.h>

#include "platform/services.h"

namespace tw {

namespace {

std::size_t keep(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

}  // namespace

std::shared_ptr<HttpTransport> HttpTransport::makeDefault() {
    return std::make_shared<HttpTransport>();
}

HttpReply HttpTransport::post(const std::string& url, const std::vector<std::string>& headers, const std::string& body,
                              long timeoutMs) {
    static CurlGlobal global;
    CURL* curl = curl_easy_init();
    if (!curl) throw HttpError("the HTTP client could not start");
    curl_slist* list = curl_slist_append(nullptr, "Connection: keep-alive");
    list = curl_slist_append(list, "Content-Type: text/plain; charset=utf-8");
    for (const std::string& header : headers) list = curl_slist_append(list, header.c_str());
    HttpReply reply;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tarnwick");
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK) throw HttpError(curl_easy_strerror(result));
    return reply;
}

std::string ResultResponse::GetContent(const std::string&) const {
    return _reply.body;
}

std::string HttpClients::bodyOf(const Fields& fields) {
    std::string body = "{";
    for (const auto& [key, value] : fields) body += key + ":" + value + ";";
    return body + "}";
}

ResultResponse HttpClients::OpenPostUrl(const std::string& url, const std::vector<std::string>& headers,
                                        const Fields& fields) {
    return ResultResponse(service<HttpTransport>().post(url, headers, bodyOf(fields), kTimeoutMs));
}

}  // namespace tw
