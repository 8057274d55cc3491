#pragma once
#include <string>
#include <string_view>

namespace server {

// A player's id and secret, and how the secret is kept: never as it is, only as a salted hash. Ids are
// 96 random bits and secrets 256, written in lowercase hexadecimal; the hash is BLAKE2b of the salt (128
// random bits) and the secret, keyed with the server's own key when one is set (a stolen copy of the
// store then says nothing without it). A secret of 256 random bits is beyond guessing, so a slow
// password hash would only slow every round down; it is compared in constant time.
class PlayerSecrets {
  public:
    // False when the random source cannot start.
    static bool Start();
    static std::string NewId();
    static std::string NewSecret();
    static std::string NewSalt();
    // `key`: the server's key (empty: none), raw bytes, 16 to 64 of them.
    static std::string Hash(std::string_view secret, std::string_view saltHex, std::string_view key);
    static bool Matches(std::string_view secret, std::string_view saltHex, std::string_view hashHex,
                        std::string_view key);
    static bool IsId(std::string_view text) { return IsHex(text, 24); }
    static bool IsSecret(std::string_view text) { return IsHex(text, 64); }

  private:
    static bool IsHex(std::string_view text, size_t length);
};

}  // namespace server
