#pragma once
#include <string>
#include <vector>

namespace engine::ui {
class Text;
}

// The fixed labels of a service screen by their localization keys. The screens are built before the
// game has chosen its locale, so they fill their labels in each time they open.
class LocalizedLabels {
  public:
    void Add(engine::ui::Text* label, std::string key, std::string english);
    void Apply() const;

  private:
    struct Entry {
        engine::ui::Text* label;
        std::string key;
        std::string english;
    };
    std::vector<Entry> entries;
};
