#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class Collider;

// A component with per-frame steps and routines. Update and LateUpdate run for active, enabled
// behaviours in creation order; Start runs once before the first Update.
class Behaviour : public Component {
  public:
    ~Behaviour() override;

    // Runs the routine's first step at once; later steps are resumed once per frame by the scene.
    // An object that is not active starts nothing (and says so in the log).
    RoutineHandle StartRoutine(Routine routine);
    // Ends every routine of this behaviour, including the one running now (when it next suspends).
    void StopAllRoutines();
    // Ends one routine of this behaviour, the same way; a handle of another behaviour's routine, of one
    // that has ended or of none stops nothing.
    void StopRoutine(RoutineHandle routine);
    int runningRoutineCount() const;

    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // A trigger contact began between a collider of this object and `other`.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    // The program is about to end (the window closed, the script or a signal stopped it): heard once by
    // every live behaviour, while the program's services (the trace, the save writer) still work.
    virtual void OnApplicationQuit() {}

  private:
    friend class Scene;
    bool hasStarted = false;
    bool registered = false;
};

}  // namespace engine
