/*
 * Turns the player's identity into JSON and back, and an id into a display name. Reading is
 * lenient by field: a missing or mistyped one keeps its default, while id and secret stand or fall
 * together.
 */
#include "platform/OnlinePlayer.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "platform/OverlayKit.h"

using nlohmann::json;

namespace {
bool IsHex(const std::string& text, size_t length) {
    if (text.size() != length) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

// An id starting with a1b2c3 gives the tag A1B2C3; a shorter id is used whole.
std::string OnlinePlayer::NameOf(const std::string& id) {
    std::string tag = id.substr(0, 6);
    for (char& c : tag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return engine::Format(OverlayKit::Localized("leaderboard_online_player", "Penguin {0}"), tag);
}

std::string OnlinePlayer::ToJson() const {
    return json{{"server", server}, {"player", id}, {"secret", secret}, {"nextRound", nextRound}}.dump();
}

std::optional<OnlinePlayer> OnlinePlayer::FromJson(std::string_view text) {
    // A NUL is never valid in JSON text, so the whole document is refused.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    OnlinePlayer p;
    if (auto it = doc.find("server"); it != doc.end() && it->is_string()) p.server = it->get<std::string>();
    if (auto it = doc.find("player"); it != doc.end() && it->is_string()) p.id = it->get<std::string>();
    if (auto it = doc.find("secret"); it != doc.end() && it->is_string()) p.secret = it->get<std::string>();
    // Zero, a negative number or a fraction leaves the counter at 1; OnlineGameServices::Load then
    // raises it above any waiting round.
    if (auto it = doc.find("nextRound");
        it != doc.end() && it->is_number_integer() && it->get<std::int64_t>() > 0)
        p.nextRound = it->get<std::int64_t>();
    // An id or a secret of the wrong shape is no registration: the player registers again.
    if (!IsHex(p.id, 24) || !IsHex(p.secret, 64)) p.id.clear(), p.secret.clear();
    return p;
}
