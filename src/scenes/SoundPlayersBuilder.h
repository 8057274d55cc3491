#pragma once

namespace engine {
class Scene;
}
class BGMPlayer;
class FeedbackSFXPlayer;
class InGame;
class InGameSFXPlayer;
class TitleUI;
class Tiles;
struct ScreenObjects;

struct SoundPlayers {
    BGMPlayer* music = nullptr;
    InGameSFXPlayer* effects = nullptr;
};

// The music player (a looping source, the two music clips) listening to the title screen and the round
// controller, and the effect player (a source for one-shots, the five effects) listening to the round
// controller. The clips are the files in assets/sounds; their levels are balanced there, so both play at
// full volume.
SoundPlayers BuildSoundPlayers(engine::Scene& scene, TitleUI* title, InGame* inGame);

// The feedback sounds (a source for one-shots): every button of the screens clicks when pressed (the
// playfield's full-screen button aside), and the tile's warning, the grade's rise, the reward and a new
// best have theirs.
FeedbackSFXPlayer* BuildFeedbackSounds(engine::Scene& scene, const ScreenObjects& screens, InGame* inGame,
                                       Tiles* tiles);
