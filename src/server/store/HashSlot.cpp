/*
 * Narrows a key to its hash tag, if it has one, and reduces the CRC16 of what is left, computed
 * bit by bit, to a slot number.
 */
#include "server/store/HashSlot.h"

namespace server {

std::uint16_t HashSlot::Crc16(std::string_view bytes) {
    std::uint16_t crc = 0;
    for (unsigned char byte : bytes) {
        crc = static_cast<std::uint16_t>(crc ^ (byte << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021)
                                 : static_cast<std::uint16_t>(crc << 1);
    }
    return crc;
}

int HashSlot::Of(std::string_view key) {
    const size_t open = key.find('{');
    if (open != std::string_view::npos) {
        const size_t close = key.find('}', open + 1);
        // "a{b}c" hashes only "b"; "{}a" and "{a" are hashed whole.
        if (close != std::string_view::npos && close > open + 1) key = key.substr(open + 1, close - open - 1);
    }
    return Crc16(key) % Count;
}

}  // namespace server
