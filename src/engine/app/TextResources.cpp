/*
 * Finds a text by name, first among the texts registered in memory and then as a file in the asset
 * folder. Load and Exists follow the same order through registered and PathOf, so a registered
 * text hides a file of the same name.
 */
#include "engine/app/TextResources.h"

#include <filesystem>
#include <system_error>

#include "engine/app/AppPaths.h"
#include "engine/app/RegularFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// A resource name is a plain name inside the asset folder, never a path out of it.
bool IsPlainName(std::string_view name) {
    // Slashes inside the name are allowed, so "levels/one" passes, while "../one", "/one" and even
    // "a..b" are refused.
    return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/' &&
           name.find('\\') == std::string_view::npos;
}
}  // namespace

std::map<std::string, std::string, std::less<>>& TextResources::registered() {
    // The transparent std::less<> lets a string_view be looked up without building a std::string.
    static std::map<std::string, std::string, std::less<>> texts;
    return texts;
}

std::string TextResources::PathOf(std::string_view name) {
    if (!IsPlainName(name)) return {};
    for (const char* ext : {".csv", ".txt", ".json"}) {
        std::string path = AppPaths::Asset(std::string(name) + ext);
        // With an error_code the check does not throw; a path that cannot be examined counts as no
        // file.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

std::string TextResources::Load(std::string_view name) {
    auto& texts = registered();
    if (auto it = texts.find(name); it != texts.end()) return it->second;
    std::string path = PathOf(name);
    if (path.empty()) return {};
    RegularFile::Result file = RegularFile::Read(path, MaxBytes);
    if (!file.ok()) Log::Error("[TextResources]Cannot read " + path + " : " + file.reason);
    return std::move(file.text);
}

bool TextResources::Exists(std::string_view name) {
    // The file is not opened here, so a text that exists can still fail to load.
    return registered().count(name) > 0 || !PathOf(name).empty();
}

void TextResources::Register(std::string name, std::string text) {
    registered()[std::move(name)] = std::move(text);
}

void TextResources::ClearRegistered() {
    registered().clear();
}

}  // namespace engine
