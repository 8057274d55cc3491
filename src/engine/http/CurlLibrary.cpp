#include "engine/http/CurlLibrary.h"

// The real declarations, without the type-checking macros that would rename the definitions below.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <mutex>

namespace engine {
namespace {
struct Functions {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
    void (*slistFreeAll)(curl_slist*) = nullptr;
};
Functions curl;
long globalFlags = CURL_GLOBAL_DEFAULT;
bool loaded = false;
std::string loadError;
std::once_flag loading;

template <typename F>
bool Find(void* library, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(library, name));
    return f != nullptr;
}
}  // namespace

bool CurlLibrary::Load() {
    std::call_once(loading, [] {
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            loadError = std::string("cannot load libcurl: ") + dlerror();
            return;
        }
        loaded = Find(library, "curl_global_init", curl.globalInit) &&
                 Find(library, "curl_easy_init", curl.easyInit) &&
                 Find(library, "curl_easy_cleanup", curl.easyCleanup) &&
                 Find(library, "curl_easy_setopt", curl.easySetopt) &&
                 Find(library, "curl_easy_perform", curl.easyPerform) &&
                 Find(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                 Find(library, "curl_easy_strerror", curl.easyStrerror) &&
                 Find(library, "curl_slist_append", curl.slistAppend) &&
                 Find(library, "curl_slist_free_all", curl.slistFreeAll);
        if (!loaded) {
            loadError = "libcurl lacks a function the game needs";
            return;
        }
        if (CURLcode code = curl.globalInit(globalFlags); code != CURLE_OK) {
            loaded = false;
            loadError = std::string("libcurl cannot start: ") + curl.easyStrerror(code);
        }
    });
    return loaded;
}

const std::string& CurlLibrary::error() {
    return loadError;
}

}  // namespace engine

using engine::CurlLibrary;

// libcurl's own prototypes end their fixed arguments with an enum; its values are ints, so va_start is
// sound here (libcurl's own definitions do the same), though clang warns of enum promotion.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wvarargs"
#endif

extern "C" {

CURLcode curl_global_init(long flags) {
    engine::globalFlags = flags;
    return CURLE_OK;
}

CURL* curl_easy_init() {
    return CurlLibrary::Load() ? engine::curl.easyInit() : nullptr;
}

void curl_easy_cleanup(CURL* handle) {
    if (handle && CurlLibrary::Load()) engine::curl.easyCleanup(handle);
}

// An option's argument is a long, a pointer (data or function), a curl_off_t or a blob's pointer, told
// by the option's number, as libcurl reads it itself.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    if (!CurlLibrary::Load()) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode code;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        code = engine::curl.easySetopt(handle, option, va_arg(args, long));
    } else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB) {
        code = engine::curl.easySetopt(handle, option, va_arg(args, curl_off_t));
    } else {
        code = engine::curl.easySetopt(handle, option, va_arg(args, void*));
    }
    va_end(args);
    return code;
}

CURLcode curl_easy_perform(CURL* handle) {
    return CurlLibrary::Load() ? engine::curl.easyPerform(handle) : CURLE_FAILED_INIT;
}

// Every piece of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    if (!CurlLibrary::Load()) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    CURLcode code = engine::curl.easyGetinfo(handle, info, va_arg(args, void*));
    va_end(args);
    return code;
}

// The header lines of a request (a POST's content type).
curl_slist* curl_slist_append(curl_slist* list, const char* line) {
    return CurlLibrary::Load() ? engine::curl.slistAppend(list, line) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    if (list && CurlLibrary::Load()) engine::curl.slistFreeAll(list);
}

const char* curl_easy_strerror(CURLcode code) {
    return CurlLibrary::Load() ? engine::curl.easyStrerror(code) : CurlLibrary::error().c_str();
}
}
