#pragma once

namespace engine {

// The kind of device the game runs on; the stores and a few texts differ by it.
enum class RuntimePlatform { Android, IPhone, Other };

const char* RuntimePlatformName(RuntimePlatform platform);

}  // namespace engine
