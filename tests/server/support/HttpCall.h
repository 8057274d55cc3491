/*
 * Http sets up a fresh curl handle per call, sends the request and blocks until the answer is
 * complete or the timeout ends it. CollectInto gathers body and head into two strings of the
 * HttpAnswer, where Header looks up single fields afterwards. No connection or cookie is carried
 * from one call to the next.
 */
#pragma once
// One blocking HTTP request, as a test makes it: libcurl's easy interface, the status and the body of
// the answer (status 0 when none came).
#include <curl/curl.h>

#include <string>
#include <vector>

namespace testsupport {

struct HttpAnswer {
    int status = 0;
    std::string body;
    std::string headers;  // the head of the answer, as it came
    // Gives the first field of that name, in any case, or "" when there is none. Only the search
    // uses lowercase; the value keeps its own.
    std::string Header(const std::string& name) const {
        std::string lower = headers, want = name + ":";
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : want) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The line break before the name keeps "Type" from matching inside "Content-Type".
        const size_t at = lower.find("\r\n" + want);
        if (at == std::string::npos) return {};
        size_t start = at + 2 + want.size();
        while (start < headers.size() && headers[start] == ' ') ++start;
        return headers.substr(start, headers.find("\r\n", start) - start);
    }
};

// Returning less than was offered would make curl abort the transfer.
inline size_t CollectInto(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// method "GET", "POST", "HEAD", ...; `headers` as "Name: value".
inline HttpAnswer Http(const std::string& method, const std::string& url, const std::string& body = {},
                       const std::vector<std::string>& headers = {}, long timeoutMs = 40000) {
    HttpAnswer answer;
    CURL* curl = curl_easy_init();
    if (!curl) return answer;
    curl_slist* list = nullptr;
    for (const auto& h : headers) list = curl_slist_append(list, h.c_str());
    // Stops curl from announcing a large body and waiting for a 100 Continue.
    list = curl_slist_append(list, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);  // "/../" reaches the server as it is
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    // Without this curl would wait for the body that Content-Length promises.
    if (method == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        // An explicit size lets the body hold zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectInto);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectInto);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer.headers);
    if (curl_easy_perform(curl) == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        answer.status = static_cast<int>(status);
    }
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return answer;
}

}  // namespace testsupport
