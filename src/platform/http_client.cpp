/*
 * Sends form fields as an HTTP POST through libcurl, which is loaded at run time. `OpenPostUrl`
 * turns the fields into a text body, the transport found through `service` posts it and blocks
 * until the reply or the timeout, and the reply is wrapped in a `ResultResponse`. The loaded
 * library is one static shared by all requests, while each request has its own curl handle and
 * header list.
 */
#include "platform/http_client.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <utility>

#include "platform/services.h"

namespace tw {

namespace {

// libcurl may call this several times for one reply, so it appends. Returning any count other than
// the bytes offered would make libcurl abort the transfer.
std::size_t keep(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

/// The HTTP client's library, opened at the first request rather than linked, so that a launch does not load it (and
/// the many libraries it needs) before its first frame. Its functions are looked up once; a machine without it fails
/// every request as one that cannot start.
class Curl {
public:
    static const Curl& get() {
        // Built once, at the first call. A failed load is kept too: later requests throw without
        // trying again.
        static const Curl curl;
        if (!curl._library) throw HttpError("the HTTP client could not start");
        return curl;
    }

    Curl(const Curl&) = delete;
    Curl& operator=(const Curl&) = delete;

    ~Curl() {
        if (!_library) return;
        // Must run before `dlclose`, which may unmap the code it calls.
        globalCleanup();
        dlclose(_library);
    }

    // `decltype` takes the types from curl's header without using the functions, so nothing here
    // needs linking against libcurl.
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_global_cleanup) globalCleanup = nullptr;
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_perform) easyPerform = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_slist_append) slistAppend = nullptr;
    decltype(&::curl_slist_free_all) slistFreeAll = nullptr;

private:
    Curl() : _library(dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL)) {
        if (!_library) return;
        // Stops at the first name not found; `globalInit` is called only when every pointer is
        // set.
        const bool found = find(globalInit, "curl_global_init") && find(globalCleanup, "curl_global_cleanup") &&
                           find(easyInit, "curl_easy_init") && find(easySetopt, "curl_easy_setopt") &&
                           find(easyPerform, "curl_easy_perform") && find(easyGetinfo, "curl_easy_getinfo") &&
                           find(easyCleanup, "curl_easy_cleanup") && find(easyStrerror, "curl_easy_strerror") &&
                           find(slistAppend, "curl_slist_append") && find(slistFreeAll, "curl_slist_free_all");
        if (found && globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK) return;
        // The null handle marks the failure for `get` and keeps the destructor from cleaning up or
        // closing again.
        dlclose(std::exchange(_library, nullptr));
    }

    template <typename Function>
    bool find(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(_library, name));
        return function != nullptr;
    }

    void* _library;
};

}  // namespace

std::shared_ptr<HttpTransport> HttpTransport::makeDefault() {
    return std::make_shared<HttpTransport>();
}

HttpReply HttpTransport::post(const std::string& url, const std::vector<std::string>& headers, const std::string& body,
                              long timeoutMs) {
    const Curl& lib = Curl::get();
    CURL* curl = lib.easyInit();
    if (!curl) throw HttpError("the HTTP client could not start");
    curl_slist* list = lib.slistAppend(nullptr, "Connection: keep-alive");
    list = lib.slistAppend(list, "Content-Type: text/plain; charset=utf-8");
    for (const std::string& header : headers) list = lib.slistAppend(list, header.c_str());
    HttpReply reply;
    lib.easySetopt(curl, CURLOPT_URL, url.c_str());
    lib.easySetopt(curl, CURLOPT_HTTPHEADER, list);
    lib.easySetopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so `body` must stay unchanged until the transfer
    // ends. The explicit size below lets it hold zero bytes.
    lib.easySetopt(curl, CURLOPT_POSTFIELDS, body.data());
    lib.easySetopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Keeps libcurl from using signals for timeouts, which is unsafe with several threads.
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(curl, CURLOPT_USERAGENT, "Tarnwick");
    lib.easySetopt(curl, CURLOPT_COOKIEFILE, "");
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, keep);
    lib.easySetopt(curl, CURLOPT_WRITEDATA, &reply.body);
    const CURLcode result = lib.easyPerform(curl);
    // Read before the cleanup, which frees the handle. The header list likewise had to last
    // through the transfer.
    lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    lib.slistFreeAll(list);
    lib.easyCleanup(curl);
    // Only a failed transfer throws; an HTTP error such as 404 comes back as a normal reply with
    // its status.
    if (result != CURLE_OK) throw HttpError(lib.easyStrerror(result));
    return reply;
}

std::string ResultResponse::GetContent(const std::string&) const {
    return _reply.body;
}

std::string HttpClients::bodyOf(const Fields& fields) {
    std::string body = "{";
    // Each pair ends with a semicolon, the last too: a=1 and b=2 give `{a:1;b:2;}`, and no fields
    // give `{}`.
    for (const auto& [key, value] : fields) body += key + ":" + value + ";";
    return body + "}";
}

ResultResponse HttpClients::OpenPostUrl(const std::string& url, const std::vector<std::string>& headers,
                                        const Fields& fields) {
    return ResultResponse(service<HttpTransport>().post(url, headers, bodyOf(fields), kTimeoutMs));
}

}  // namespace tw
