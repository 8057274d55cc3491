/*
 * Digs the version out of the parsed answer step by step, checking the type at each level before
 * going deeper.
 */
#include "services/StoreLookupReader.h"

#include <nlohmann/json.hpp>

std::optional<std::string> StoreLookupReader::ReadVersion(std::string_view jsonText) {
    // Parse without exceptions: a broken answer is a discarded value.
    nlohmann::json root = nlohmann::json::parse(jsonText, nullptr, false);
    // A discarded value is not an object either, so this also catches broken text.
    if (!root.is_object()) return std::nullopt;
    auto results = root.find("results");
    // Emptiness is ruled out here because front() needs an element.
    if (results == root.end() || !results->is_array() || results->empty()) return std::nullopt;
    const nlohmann::json& first = results->front();
    if (!first.is_object()) return std::nullopt;
    auto version = first.find("version");
    if (version == first.end() || !version->is_string()) return std::nullopt;
    return version->get<std::string>();
}
