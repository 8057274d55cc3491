/*
 * Steps from marker to marker through the page text, keeping the next marker's position in `at`
 * between calls.
 */
#include "services/StorePageScanner.h"

bool StorePageScanner::Next(std::string_view& candidate) {
    while (at != std::string_view::npos) {
        std::size_t close = page.find('<', at + 1);
        // A marker at 10 gives a start of 17: its 5 characters plus 2.
        std::size_t start = at + Marker.size() + 2;
        if (close == std::string_view::npos || close < start) {
            at = std::string_view::npos;
            return false;
        }
        std::string_view text = page.substr(start, close - start);
        // Advances before the filter, so `continue` goes on to the next marker.
        at = page.find(Marker, close);
        if (text.empty() || text.find(':') != std::string_view::npos ||
            text.find('-') != std::string_view::npos)
            continue;
        candidate = text;
        return true;
    }
    return false;
}
