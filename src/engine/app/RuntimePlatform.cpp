/*
 * Gives each platform value its fixed name; a value outside the enum also ends up as "Other".
 */
#include "engine/app/RuntimePlatform.h"

namespace engine {

const char* RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhone:
            return "IPhone";
        case RuntimePlatform::Other:
            break;
    }
    return "Other";
}

}  // namespace engine
