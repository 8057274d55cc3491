#pragma once
#include <functional>

namespace engine {

class Host;

// Who calls the frame loop's turns. On the desktop the loop is the program's own: a turn, then a sleep
// until the next frame is due, until a turn says the run is over. In the browser the page calls a turn
// for every frame it shows (requestAnimationFrame), and the page must get every turn back: Run returns
// there only through `ended`, and keeps the stack of its callers as it is for the turns to come.
class MainLoop {
  public:
    // `turn` returns the seconds to wait before the next one, negative to end the run.
    static void Run(Host& host, const std::function<double()>& turn, const std::function<void()>& ended);
};

}  // namespace engine
