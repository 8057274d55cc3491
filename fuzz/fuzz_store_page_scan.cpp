// The store-page scan and the version parser on any text: never a crash; every candidate lies inside
// the page, is not empty and holds no "<", ":" or "-"; a parsed version reads back as itself.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/StorePageScanner.h"
#include "services/StoreVersionNumbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view page(reinterpret_cast<const char*>(data), size);
    StorePageScanner scanner(page);
    std::string_view candidate;
    StoreVersionNumbers numbers;
    while (scanner.Next(candidate)) {
        if (candidate.empty() || candidate.data() < page.data() ||
            candidate.data() + candidate.size() > page.data() + page.size() ||
            candidate.find_first_of("<:-") != std::string_view::npos)
            __builtin_trap();
        if (numbers.Parse(candidate)) {
            StoreVersionNumbers again;  // the text has all three numbers: none keeps its old value
            if (!again.Parse(numbers.Text()) || again.major != numbers.major ||
                again.minor != numbers.minor || again.patch != numbers.patch)
                __builtin_trap();
        }
    }
    // The parser on the whole text as well, as the lookup's version string reaches it.
    (void)numbers.Parse(page);
    return 0;
}
