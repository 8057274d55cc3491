/*
 * Draws ids, secrets and salts from libsodium's random source as hexadecimal text, and hashes and
 * checks secrets. Start has to succeed before the rest is used. Matches computes Hash again, so it
 * needs the salt and key the stored hash was made with; changing the server's key leaves earlier
 * hashes unmatched.
 */
#include "server/store/PlayerSecrets.h"

#include <sodium.h>

#include <vector>

namespace server {
namespace {

std::string Hex(const unsigned char* bytes, size_t count) {
    // sodium_bin2hex also writes a closing zero, so there is room for one character more, dropped
    // afterwards.
    std::string text(count * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes, count);
    text.pop_back();
    return text;
}

std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    return Hex(raw.data(), raw.size());
}

}  // namespace

bool PlayerSecrets::Start() {
    // A repeated call returns 1, which counts as success too.
    return sodium_init() >= 0;
}

std::string PlayerSecrets::NewId() {
    return RandomHex(12);
}

std::string PlayerSecrets::NewSecret() {
    return RandomHex(32);
}

std::string PlayerSecrets::NewSalt() {
    return RandomHex(16);
}

std::string PlayerSecrets::Hash(std::string_view secret, std::string_view saltHex, std::string_view key) {
    unsigned char out[32];
    crypto_generichash_state state;
    crypto_generichash_init(&state,
                            key.empty() ? nullptr : reinterpret_cast<const unsigned char*>(key.data()),
                            key.size(), sizeof out);
    // The salt goes in as its hexadecimal characters, not as decoded bytes, and before the secret;
    // changing either would invalidate stored hashes.
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(saltHex.data()), saltHex.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
    crypto_generichash_final(&state, out, sizeof out);
    return Hex(out, sizeof out);
}

bool PlayerSecrets::Matches(std::string_view secret, std::string_view saltHex, std::string_view hashHex,
                            std::string_view key) {
    const std::string computed = Hash(secret, saltHex, key);
    // The lengths are compared first because sodium_memcmp reads the same number of bytes from
    // both.
    return computed.size() == hashHex.size() &&
           sodium_memcmp(computed.data(), hashHex.data(), computed.size()) == 0;
}

bool PlayerSecrets::IsHex(std::string_view text, size_t length) {
    if (text.size() != length) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace server
