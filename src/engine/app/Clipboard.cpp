#include "engine/app/Clipboard.h"

namespace engine {
namespace {
// Until a backend installs the system's clipboard the text is kept here.
class MemoryClipboard final : public Clipboard {
  public:
    bool SetText(const std::string& text) override {
        stored = text;
        return true;
    }
    std::string GetText() override { return stored; }

  private:
    std::string stored;
};

MemoryClipboard& Fallback() {
    static MemoryClipboard clipboard;
    return clipboard;
}
Clipboard* installed = nullptr;
}  // namespace

Clipboard& Clipboard::Current() {
    return installed ? *installed : Fallback();
}
void Clipboard::Install(Clipboard* clipboard) {
    installed = clipboard;
}

}  // namespace engine
