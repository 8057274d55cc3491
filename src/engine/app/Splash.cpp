/*
 * Covers the camera's view with a card, a name and a tagline for a set time, then destroys its own
 * object. Show creates the object and sets the duration, Update counts the time, and CollectDraws
 * derives the opacities from it. The done flag in AppFacts is cleared when a splash starts and set
 * when it ends.
 */
#include "engine/app/Splash.h"

#include <algorithm>

#include "engine/app/AppFacts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {
constexpr float fadeIn = 0.25f, fadeOut = 0.35f;
const Color card = Color::Bytes(18, 24, 58);
const Color ice = Color::Bytes(120, 220, 245);
const Color snow = Color::Bytes(246, 250, 255);
}  // namespace

// Returns null when the duration is zero or less: no object is made and the splash counts as done
// at once.
Splash* Splash::Show(Scene& scene, float duration) {
    if (duration <= 0) {
        AppFacts::SetSplashDone(true);
        return nullptr;
    }
    AppFacts::SetSplashDone(false);
    Scene::BuildScope scope(scene);
    auto* splash = scene.CreateObject("Splash")->AddComponent<Splash>();
    splash->duration = duration;
    return splash;
}

void Splash::Awake() {
    // The run keeps a pointer to the string, so maker must live as long as the run is drawn.
    nameRun.text = &maker;
    nameRun.font = "bold";
    nameRun.fontSize = 170;
    nameRun.shadowOffset = {0, -8};
    nameRun.shadowColor = Color::Bytes(4, 8, 24, 160);
    taglineRun.text = &tagline;
    taglineRun.font = "regular";
    taglineRun.fontSize = 56;
    // Paired with ReleaseRoom in OnDestroy.
    scene()->System<RenderWorld>().KeepRoom();
}

void Splash::OnEnable() {
    scene()->System<RenderWorld>().Register(this);
}
void Splash::OnDisable() {
    scene()->System<RenderWorld>().Unregister(this);
}
void Splash::OnDestroy() {
    scene()->System<RenderWorld>().ReleaseRoom();
}

void Splash::Update() {
    // Unscaled time, so a paused or slowed game does not hold the splash back.
    time += Time::unscaledDeltaTime();
    if (time < duration) return;
    AppFacts::SetSplashDone(true);
    Log::Info("The start-up splash has finished");
    scene()->Destroy(gameObject());
}

float Splash::Opacity() const {
    return std::clamp((duration - time) / fadeOut, 0.0f, 1.0f);
}

void Splash::CollectDraws(DrawList& list) {
    const Camera* camera = scene()->System<RenderWorld>().camera();
    Vector3 centre = camera ? camera->transform()->position() : Vector3{};
    float w = camera ? camera->viewWidth() : 18, h = camera ? camera->viewHeight() : 32;
    float px = h / Camera::referenceHeight;  // world units per reference pixel
    float all = Opacity();
    // The words fade in over the card and fade out with it; 0.125 seconds in, they are at half
    // strength.
    float words = all * std::clamp(time / fadeIn, 0.0f, 1.0f);
    nameRun.pixelsToWorld = taglineRun.pixelsToWorld = px;
    // Set again at each call so the shadow fades with its words; this replaces the colour from
    // Awake.
    nameRun.shadowColor = Color::Bytes(4, 8, 24).WithAlpha(0.6f * words);

    DrawCommand c;
    c.layer = layer;
    c.kind = DrawCommand::Kind::Rect;
    c.position = {centre.x, centre.y, 0};
    c.size = {w, h};
    c.color = card.WithAlpha(all);
    list.Add(c);

    // A short ice-blue bar between the name and the line under it.
    c.position = {centre.x, centre.y - 70 * px, 0};
    c.size = {260 * px, 10 * px};
    c.color = ice.WithAlpha(words);
    c.order = 1;
    list.Add(c);

    c.kind = DrawCommand::Kind::Text;
    c.text = &nameRun;
    c.position = {centre.x, centre.y + 40 * px, 0};
    c.size = {1000 * px, 220 * px};
    c.color = snow.WithAlpha(words);
    c.order = 2;
    list.Add(c);

    // The command is reused: kind, layer and order carry over from the name.
    c.text = &taglineRun;
    c.position = {centre.x, centre.y - 140 * px, 0};
    c.size = {1000 * px, 80 * px};
    c.color = ice.WithAlpha(words * 0.85f);
    list.Add(c);
}

}  // namespace engine
