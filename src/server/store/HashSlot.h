#pragma once
#include <cstdint>
#include <string_view>

namespace server {

// The Redis Cluster slot of a key: CRC16 (XMODEM) of the key's hash tag (what stands between its first
// '{' and the next '}', when that is not empty) or of the whole key, modulo 16384. Keys with one tag
// live in one slot, on one node, so a script may use them together.
class HashSlot {
  public:
    static constexpr int Count = 16384;
    static int Of(std::string_view key);
    static std::uint16_t Crc16(std::string_view bytes);
};

}  // namespace server
