#pragma once
#include <cstddef>
#include <string_view>

// Walks the Android store's app page for the texts that may be the published version: the store
// writes each of its little facts (version, update date, size, ...) right after an element whose
// class is "htlgb". A candidate runs from 2 characters past the marker (the closing quote and ">")
// to the next "<". Empty candidates and those with ":" or "-" (times and dates) are passed over.
class StorePageScanner {
  public:
    static constexpr std::string_view Marker = "htlgb";

    explicit StorePageScanner(std::string_view pageText) : page(pageText), at(page.find(Marker)) {}

    // The next candidate; false when the page has no more.
    bool Next(std::string_view& candidate);

  private:
    std::string_view page;
    std::size_t at;
};
