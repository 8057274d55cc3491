/*
 * Passes routine calls to the scene's scheduler, naming this behaviour as their owner. Without a
 * scene, starting yields an empty handle, stopping does nothing and the count is 0.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Behaviour::~Behaviour() {
    // The scene is reached through the owning object, so that object must still exist when this
    // runs.
    if (Scene* s = scene()) {
        s->routines().StopAll(this);
        s->UnregisterBehaviour(this);
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    Scene* s = scene();
    if (!s || !gameObject()->activeInHierarchy()) {
        Log::Warning("[Behaviour]StartRoutine(). Object is not active : " +
                     (gameObject() ? gameObject()->name() : ""));
        return {};
    }
    Scene::HookScope hooks(*s);  // the first step runs now and may destroy anything, this object too
    return s->routines().Start(this, std::move(routine));
}

void Behaviour::StopAllRoutines() {
    if (Scene* s = scene()) s->routines().StopAll(this);
}

void Behaviour::StopRoutine(RoutineHandle routine) {
    Scene* s = scene();
    // A handle from another scheduler is ignored before its id is used.
    if (s && routine.scheduler == &s->routines()) s->routines().Stop(this, routine.id);
}

int Behaviour::runningRoutineCount() const {
    Scene* s = scene();
    return s ? s->routines().CountOf(this) : 0;
}

}  // namespace engine
