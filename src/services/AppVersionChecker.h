#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/RoutineHandle.h"
#include "services/StoreVersionNumbers.h"

namespace engine {
class HttpClient;
class HttpRequest;
}  // namespace engine

// Finds out which version of the game the store publishes. On start it fetches the Android store's
// page of the game and reads the version out of the page; AppStoreVersionCheck does the same through
// the iOS store's lookup service. The outcome is offered as properties and as CompleteCheckEvt.
class AppVersionChecker : public engine::Behaviour {
  public:
    // Scene settings.
    std::string androidPackageName = "com.ferrow.iceberry";
    std::string iOSBundleID = "com.ferrow.iceberry";
    bool isTestMode = false;
    // Where to ask (build settings; a test points them at its own server) and through which client
    // (the engine's default client when none is set).
    std::string playStorePageUrl;
    std::string appStoreLookupUrl;
    engine::HttpClient* httpClient = nullptr;

    engine::Event<bool, std::string> CompleteCheckEvt;  // (isError, storeVersion)

    AppVersionChecker();
    ~AppVersionChecker() override;

    // The live checker of the loaded scenes, or none (with a warning).
    static AppVersionChecker* GetInstance();

    const std::string& StoreVersion() const { return storeVersion; }
    int StoreVersionMajor() const { return numbers.major; }
    int StoreVersionMinor() const { return numbers.minor; }
    int StoreVersionPatch() const { return numbers.patch; }
    bool IsSuccessFindVersionInfoInStore() const { return isSuccessFindVersionInfoInStore; }
    const std::string& lastErrorText() const { return errorText; }
    const std::string& lastTargetURL() const { return targetURL; }
    // Whether a check routine is still waiting for the store.
    bool isChecking() const { return check.IsRunning(); }

    // Begins the iOS-store check (nothing in the game does; it is the complete alternative).
    void BeginAppStoreVersionCheck() { check = StartRoutine(AppStoreVersionCheck()); }

  protected:
    void Start() override;

  private:
    engine::Routine PlayStoreVersionCheck();
    engine::Routine AppStoreVersionCheck();
    bool ParseVersion(const std::string& versionText);
    void RaiseCompleteCheck(bool isError, const std::string& version);
    // The steps the two checks share (kept out of the routines, which only wait).
    std::shared_ptr<engine::HttpRequest> Send();
    bool Succeeded(const engine::HttpRequest& request);
    void ScanStorePage(const std::string& body);
    void ReadLookupAnswer(const std::string& body);
    void FinishCheck();

    std::string storeVersion;
    StoreVersionNumbers numbers;
    bool isSuccessFindVersionInfoInStore = false;
    bool isCallCompleteCheck = false;
    std::string targetURL;
    std::string errorText;
    engine::RoutineHandle check;

    static inline AppVersionChecker* instance = nullptr;
};
