// The store lookup reader on any text: never a crash, and a version it finds is found again the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/StoreLookupReader.h"
#include "services/StoreVersionNumbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto version = StoreLookupReader::ReadVersion(text);
    if (version) {
        auto again = StoreLookupReader::ReadVersion(text);
        if (!again || *again != *version) __builtin_trap();
        StoreVersionNumbers numbers;
        (void)numbers.Parse(*version);
    }
    return 0;
}
