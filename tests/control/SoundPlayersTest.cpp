#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "control/BGMPlayer.h"
#include "control/InGameSFXPlayer.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"

using engine::AudioClip;
using engine::NullAudioBackend;

// The two players over the round controller and the title screen, as the scene wires them, playing into
// a backend that shows what sounds.
class SoundPlayersTest : public ControlFixture {
  protected:
    SoundPlayersTest() {
        engine::AudioBackend::Install(&audio);
        engine::Scene::BuildScope build(scene);
        bgm = scene.CreateObject("BGMPlayer")->AddComponent<BGMPlayer>();
        bgm->titleUI = title;
        bgm->inGame = inGame;
        bgm->bgmVolume = 0.7f;
        bgm->bgmPlayerSource = bgm->gameObject()->AddComponent<engine::AudioSource>();
        bgm->bgmPlayerSource->SetLoop(true);
        bgm->normalBGM = AudioClip::Load("bgm_normal");
        bgm->resultBGM = AudioClip::Load("bgm_result");
        sfx = scene.CreateObject("InGameSFXPlayer")->AddComponent<InGameSFXPlayer>();
        sfx->inGame = inGame;
        sfx->sfxVolume = 0.9f;
        sfx->sfxPlayerSource = sfx->gameObject()->AddComponent<engine::AudioSource>();
        sfx->coinSFX = AudioClip::Load("coin");
        sfx->fishSFX = AudioClip::Load("fish");
        sfx->bombSFX = AudioClip::Load("bomb");
        sfx->fallingSFX = AudioClip::Load("falling");
        sfx->skillSFX = AudioClip::Load("skill");
    }
    ~SoundPlayersTest() override { engine::AudioBackend::Install(nullptr); }

    // The one looping sound playing, or nullptr.
    const NullAudioBackend::Channel* Music() const {
        const NullAudioBackend::Channel* music = nullptr;
        for (const auto& c : audio.channels())
            if (c.playing && c.loop) {
                EXPECT_EQ(music, nullptr) << "two pieces of music at once";
                music = &c;
            }
        return music;
    }
    std::string MusicName() const { return Music() ? Music()->clip->name() : "(none)"; }
    // The clip of the effect started last.
    std::string LastEffect() const {
        const NullAudioBackend::Channel* last = nullptr;
        for (const auto& c : audio.channels())
            if (c.playing && !c.loop && (!last || c.startedAt > last->startedAt)) last = &c;
        return last ? last->clip->name() : "(none)";
    }

    NullAudioBackend audio;
    BGMPlayer* bgm = nullptr;
    InGameSFXPlayer* sfx = nullptr;
};

// The normal music starts with the title screen and runs on into a round; each game over starts the
// result music from its beginning; a retry and a return to the title after a game over bring the normal
// music back from its start; leaving a running round with the exit button leaves it running.
TEST_F(SoundPlayersTest, TheMusicFollowsTheTitleAndTheRounds) {
    ASSERT_EQ(MusicName(), "bgm_normal");
    EXPECT_FLOAT_EQ(Music()->volume, 0.7f);
    const auto titleMusic = Music()->startedAt;
    StartRound();
    EXPECT_EQ(Music()->startedAt, titleMusic);
    hud->exitButton->Press();
    EXPECT_EQ(Music()->startedAt, titleMusic);

    StartRound();
    HoldBoardStill();
    GameOver();
    ASSERT_EQ(MusicName(), "bgm_result");
    const auto firstResult = Music()->startedAt;
    score->retryButton->Press();
    EXPECT_EQ(MusicName(), "bgm_normal");
    GameOver();
    EXPECT_EQ(MusicName(), "bgm_result");
    EXPECT_GT(Music()->startedAt, firstResult);
    const auto secondResult = Music()->startedAt;
    score->moveToTitleButton->Press();
    EXPECT_EQ(MusicName(), "bgm_normal");
    EXPECT_GT(Music()->startedAt, secondResult);
}

// Sound off turns both sources down to 0 at once, effects still sounding included, and stops nothing;
// sound on brings the music back where it is, without a restart.
TEST_F(SoundPlayersTest, SoundOffMutesBothSourcesWithoutStoppingThem) {
    StartRound();
    HoldBoardStill();
    round.board->HitCoinEvt.Raise(100);
    const auto music = Music()->startedAt;
    SaveDatas& save = SaveDatas::Instance();
    save.isSoundOn = false;
    save.ChangeSoundOption();
    EXPECT_EQ(bgm->bgmPlayerSource->volume(), 0);
    EXPECT_EQ(sfx->sfxPlayerSource->volume(), 0);
    for (const auto& c : audio.channels()) {
        if (!c.playing) continue;
        EXPECT_EQ(c.volume, 0) << c.clip->name();
    }
    round.board->HitFishEvt.Raise();
    EXPECT_EQ(LastEffect(), "fish");
    EXPECT_EQ(sfx->sfxPlayerSource->volume(), 0);

    save.isSoundOn = true;
    save.ChangeSoundOption();
    EXPECT_EQ(Music()->startedAt, music);
    EXPECT_FLOAT_EQ(Music()->volume, 0.7f);
    EXPECT_FLOAT_EQ(sfx->sfxPlayerSource->volume(), 0.9f);
}

// Each of the controller's events plays its clip once; a rainbow coin sounds as a coin, a bomb on the
// shield as a bomb; effects overlap rather than cut each other off.
TEST_F(SoundPlayersTest, EachEventPlaysItsEffect) {
    SaveDatas::Instance().gameItemCount = 10;
    StartRound();
    HoldBoardStill();
    struct Case {
        std::function<void()> event;
        const char* clip;
    };
    const Case cases[] = {
        {[&] { round.board->HitCoinEvt.Raise(25); }, "coin"},
        {[&] { round.board->HitRainbowCoinEvt.Raise(); }, "coin"},
        {[&] { round.board->HitFishEvt.Raise(); }, "fish"},
        {[&] { round.board->HitBombEvt.Raise(false); }, "bomb"},
        {[&] { hud->skillSpeedButton->Press(); }, "skill"},
        {[&] { round.board->FallingPenguinEvt.Raise(); }, "falling"},
    };
    int effects = 0;
    for (const Case& c : cases) {
        c.event();
        EXPECT_EQ(LastEffect(), c.clip);
        EXPECT_EQ(sfx->sfxPlayerSource->oneShotsPlaying(), ++effects);
    }
}
