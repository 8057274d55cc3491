/*
 * Gives a test a folder of its own on the real disk and small helpers to read and write whole
 * files there, byte for byte.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh folder under the test run's temporary folder, removed again at the end of the test.
class TempFolder {
  public:
    // mkdtemp creates only the last folder, so its parent is made first. It replaces the X's in
    // place, hence the writable buffer.
    TempFolder() {
        const char* base = std::getenv("ICEBERRY_TEST_TMP");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/data-XXXXXX";
        std::filesystem::create_directories(std::filesystem::path(pattern).parent_path());
        if (char* made = ::mkdtemp(pattern.data())) folder = made;
    }
    ~TempFolder() {
        std::error_code ec;
        // The error code version does not throw for a failed removal.
        std::filesystem::remove_all(folder, ec);
    }
    // A copy would delete the same folder twice.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return folder; }
    std::string File(const std::string& name) const { return folder + "/" + name; }

    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteText(const std::string& path, const std::string& text) {
        // The stream is a temporary and closes at the end of the statement.
        std::ofstream(path, std::ios::binary) << text;
    }

  private:
    std::string folder;
};
