// Waits given to co_await as temporaries that hold something needing destruction: the routine promise
// refuses them when compiled (g++ 12 would destroy them twice). The test build compiles this file once
// per REFUSE_ case and expects the promise's message; with no case defined it must compile, so that the
// refusals are known to fail for that reason and no other.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "util/WaitForSecondsAndCondition.h"

namespace {
struct OwningWait {
    std::string text;
    bool KeepWaiting() { return text.empty(); }
};

struct Waiter : engine::Behaviour {
    engine::Routine Run() {
        std::string name = "penguin";
#if defined(REFUSE_STRING_CAPTURE)
        co_await engine::WaitUntil{[name] { return name.empty(); }};
#elif defined(REFUSE_SHARED_PTR_CAPTURE)
        co_await engine::WaitUntil{[p = std::make_shared<int>(1)] { return *p == 1; }};
#elif defined(REFUSE_FUNCTION_CONDITION)
        co_await WaitForSecondsAndCondition(1.0f, std::function<bool()>([] { return true; }));
#elif defined(REFUSE_OWNING_CONDITION)
        co_await WaitForSecondsAndCondition(1.0f, [name] { return !name.empty(); });
#elif defined(REFUSE_OWNING_WAIT_OBJECT)
        co_await OwningWait{name};
#else
        // The same waits in the forms that are accepted.
        co_await engine::WaitUntil{[this] { return enabled(); }};
        engine::WaitUntil named{[name] { return name.empty(); }};
        co_await named;
        co_await WaitForSecondsAndCondition(1.0f, [this] { return enabled(); });
        WaitForSecondsAndCondition wait(1.0f, std::function<bool()>([name] { return !name.empty(); }));
        co_await wait;
        OwningWait owning{name};
        co_await owning;
#endif
    }
};
}  // namespace

engine::Routine (Waiter::*const run)() = &Waiter::Run;
