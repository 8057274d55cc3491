/*
 * Fetches a store's answer about the game, reads a version out of it and reports the outcome
 * through CompleteCheckEvt. Both checks are routines that take the same path: build the address,
 * Send, wait, read the body if the request succeeded, then FinishCheck. isCallCompleteCheck ties
 * them to Start: it is cleared when a check begins and set with each report, so FinishCheck speaks
 * up only if nothing has been reported yet. ParseVersion alone sets storeVersion, so a failed
 * check leaves the text found earlier.
 */
#include "services/AppVersionChecker.h"

#include <algorithm>
#include <vector>

#include "engine/app/AppFacts.h"
#include "engine/app/HttpClient.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "services/StoreLookupReader.h"
#include "services/StorePageScanner.h"
#include "services/StoreSettings.h"

namespace {

// Every checker alive, so GetInstance can find an active one without knowing the scene.
std::vector<AppVersionChecker*>& LiveCheckers() {
    // A local static is made on the first call, so the list exists by the time any checker's
    // constructor needs it.
    static std::vector<AppVersionChecker*> live;
    return live;
}

// The identifier goes into a query string: anything but the unreserved characters is escaped.
std::string QueryEscaped(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: as a negative char, a byte above 127 would make c >> 4 index
    // outside hex.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first, then the low one: '/' is 0x2F, so it becomes "%2F".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

AppVersionChecker::AppVersionChecker()
    : playStorePageUrl(ICEBERRY_PLAY_STORE_PAGE_URL), appStoreLookupUrl(ICEBERRY_APP_STORE_LOOKUP_URL) {
    LiveCheckers().push_back(this);
}

AppVersionChecker::~AppVersionChecker() {
    auto& live = LiveCheckers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Keeps GetInstance from touching a checker that is gone; its next call searches the list
    // again.
    if (instance == this) instance = nullptr;
}

// The choice is remembered until its object is destroyed. A new search takes the first active
// checker in order of construction, and the result is null when there is none, so callers must
// test it.
AppVersionChecker* AppVersionChecker::GetInstance() {
    if (instance && instance->gameObject()->isDestroyed()) instance = nullptr;
    if (!instance) {
        for (AppVersionChecker* checker : LiveCheckers()) {
            if (checker->isActiveAndEnabled() && !checker->gameObject()->isDestroyed()) {
                instance = checker;
                break;
            }
        }
    }
    if (!instance)
        engine::Log::Warning("There needs to be one active AppVersionChecker script in your scene.");
    return instance;
}

void AppVersionChecker::Start() {
    check = StartRoutine(PlayStoreVersionCheck());
    // The routine has sent its request and waits; this reports the check as failed until the store
    // answers (a found version is reported again when it comes).
    if (!isCallCompleteCheck) {
        // With the flag set, FinishCheck stays silent if the request fails later, so listeners are
        // not told of the failure twice. Without an HTTP client the routine has already run to its
        // end and reported, and this branch is skipped.
        isCallCompleteCheck = true;
        RaiseCompleteCheck(true, "");
    }
}

engine::Routine AppVersionChecker::PlayStoreVersionCheck() {
    isCallCompleteCheck = false;
    targetURL = playStorePageUrl + QueryEscaped(androidPackageName);
    std::shared_ptr<engine::HttpRequest> request = Send();
    if (request) {
        // A named wait object: g++ 12 mishandles a temporary holding a shared_ptr across the suspension.
        engine::HttpWait wait{request};
        co_await wait;
        if (Succeeded(*request)) ScanStorePage(request->result().body);
        request.reset();
    }
    FinishCheck();
}

// Differs from the Play Store check in the address and in how the body is read. Begun through
// BeginAppStoreVersionCheck it gives no early failure report; the event waits for the request to
// end.
engine::Routine AppVersionChecker::AppStoreVersionCheck() {
    isCallCompleteCheck = false;
    targetURL = appStoreLookupUrl + QueryEscaped(iOSBundleID);
    std::shared_ptr<engine::HttpRequest> request = Send();
    if (request) {
        // A named wait object: g++ 12 mishandles a temporary holding a shared_ptr across the suspension.
        engine::HttpWait wait{request};
        co_await wait;
        if (Succeeded(*request)) ReadLookupAnswer(request->result().body);
        request.reset();
    }
    FinishCheck();
}

std::shared_ptr<engine::HttpRequest> AppVersionChecker::Send() {
    // Cleared for each request, so lastErrorText speaks of the latest one only. An answer that
    // arrives but holds no readable version leaves it empty, even though the check is reported as
    // failed.
    errorText.clear();
    engine::HttpClient* http = httpClient ? httpClient : engine::HttpClient::Default();
    if (http) return http->Get(targetURL);
    errorText = "[AppVersionChecker]No HTTP client";
    engine::Log::Warning(errorText);
    // Null tells the routine to skip the wait and go straight to FinishCheck.
    return nullptr;
}

bool AppVersionChecker::Succeeded(const engine::HttpRequest& request) {
    if (request.result().ok) return true;
    errorText = request.result().errorText;
    engine::Log::Warning(errorText);
    return false;
}

void AppVersionChecker::ScanStorePage(const std::string& body) {
    StorePageScanner scanner(body);
    std::string_view candidate;
    // The first candidate that parses wins and the rest of the page is not read. If none does,
    // nothing is reported here and FinishCheck decides.
    while (scanner.Next(candidate)) {
        if (ParseVersion(std::string(candidate))) {
            isCallCompleteCheck = true;
            RaiseCompleteCheck(false, storeVersion);
            return;
        }
    }
}

void AppVersionChecker::ReadLookupAnswer(const std::string& body) {
    std::optional<std::string> version = StoreLookupReader::ReadVersion(body);
    if (!version) return;
    engine::Log::Warning(*version);
    if (ParseVersion(*version)) {
        isCallCompleteCheck = true;
        RaiseCompleteCheck(false, storeVersion);
    }
}

void AppVersionChecker::FinishCheck() {
    if (!isCallCompleteCheck) {
        isCallCompleteCheck = true;
        RaiseCompleteCheck(true, "");
    }
}

bool AppVersionChecker::ParseVersion(const std::string& versionText) {
    if (!numbers.Parse(versionText)) return false;
    engine::Log::Warning(engine::Format("{0} : {1} : {2}", numbers.major, numbers.minor, numbers.patch));
    engine::Log::Warning("Current version : " + engine::AppFacts::version());
    // Rebuilt from the parsed numbers and not copied from the store's text, so it agrees with the
    // major, minor and patch properties.
    storeVersion = numbers.Text();
    isSuccessFindVersionInfoInStore = true;
    return true;
}

void AppVersionChecker::RaiseCompleteCheck(bool isError, const std::string& version) {
    if (engine::Trace::enabled())
        engine::Trace::Line("AppVersionChecker.CompleteCheckEvt")
            .Field("isError", isError)
            .Field("storeVersion", version);
    CompleteCheckEvt.Raise(isError, version);
}
