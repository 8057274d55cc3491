#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SaveDatas.h"
#include "data/TempFolder.h"
#include "data/UtcClock.h"
#include "engine/app/AppFacts.h"
#include "engine/app/AppPaths.h"
#include "engine/app/UrlOpener.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Trace.h"
#include "engine/ui/UiFixture.h"
#include "platform/ScriptedAdPackage.h"
#include "platform/ScriptedGameServices.h"
#include "platform/ShareSheet.h"
#include "services/AdManager.h"
#include "services/GameServiceManager.h"

// A share sheet that remembers what it was handed.
class RecordingShareSheet : public ShareSheet {
  public:
    std::vector<std::string> texts;
    std::vector<std::pair<std::string, std::string>> urls;
    void ShareText(const std::string& text) override { texts.push_back(text); }
    void ShareURL(const std::string& url, const std::string& subject) override {
        urls.emplace_back(url, subject);
    }
};

// A UI scene with everything the screens reach: a fresh save data in a temporary data folder, scripted
// advertising and game services, a recording share sheet and URL opener, the log and the trace captured.
class ScreensFixture : public UiFixture {
  protected:
    ScreensFixture() {
        previousDataDir = engine::AppPaths::dataDir();
        engine::AppPaths::SetDataDir(dataFolder.path());
        SaveDatas::ResetInstanceForTests();
        engine::AppFacts::Reset();
        ads.initialized = true;
        AdManager::ResetForTests(&ads);
        GameServiceManager::ResetForTests(&services);
        ShareSheet::Install(&share);
        engine::UrlOpener::ClearRecorded();
        engine::Trace::CaptureTo(&trace);
    }
    ~ScreensFixture() override {
        engine::Trace::CaptureTo(nullptr);
        ShareSheet::Install(nullptr);
        GameServiceManager::ResetForTests();
        AdManager::ResetForTests();
        UtcClock::SetSource({});
        engine::AppFacts::Reset();
        SaveDatas::ResetInstanceForTests();
        engine::AppPaths::SetDataDir(previousDataDir);
    }

    std::string SaveFileText() const { return TempFolder::ReadText(dataFolder.File("savedata.json")); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    TempFolder dataFolder;
    ScriptedAdPackage ads;
    ScriptedGameServices services;
    RecordingShareSheet share;
    engine::LogCapture log;
    std::string trace;

  private:
    std::string previousDataDir;
};
