#pragma once

namespace engine {
class Scene;
}
class BGMPlayer;
class InGame;
class InGameSFXPlayer;
class TitleUI;

struct SoundPlayers {
    BGMPlayer* music = nullptr;
    InGameSFXPlayer* effects = nullptr;
};

// The music player (a looping source, the two music clips) listening to the title screen and the round
// controller, and the effect player (a source for one-shots, the five effects) listening to the round
// controller. The clips are the files in assets/sounds; their levels are balanced there, so both play at
// full volume.
SoundPlayers BuildSoundPlayers(engine::Scene& scene, TitleUI* title, InGame* inGame);
