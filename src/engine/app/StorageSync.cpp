#include "engine/app/StorageSync.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {

void StorageSync::Written() {
#if defined(__EMSCRIPTEN__)
    // The page's own function (web/index.html); a page without one keeps the folder in memory only.
    EM_ASM({
        if (Module["syncStorage"]) Module["syncStorage"]();
    });
#endif
}

}  // namespace engine
