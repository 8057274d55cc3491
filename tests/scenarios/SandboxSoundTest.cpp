#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Input.h"
#include "engine/core/InputEvent.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "round/Board.h"
#include "scenes/BoardSandboxScene.h"

using engine::NullAudioBackend;

namespace {
constexpr float Dt = 1 / 60.0f;

// The sound that started last and is still playing.
const NullAudioBackend::Channel* Newest(const NullAudioBackend& audio) {
    const NullAudioBackend::Channel* newest = nullptr;
    for (const auto& c : audio.channels())
        if (c.playing && (!newest || c.startedAt > newest->startedAt)) newest = &c;
    return newest;
}
std::string NewestClip(const NullAudioBackend& audio) {
    const auto* c = Newest(audio);
    return c ? c->clip->name() : "(nothing)";
}
// The looping sounds now playing: the music, and only ever one of it.
std::vector<const NullAudioBackend::Channel*> Music(const NullAudioBackend& audio) {
    std::vector<const NullAudioBackend::Channel*> music;
    for (const auto& c : audio.channels())
        if (c.playing && c.loop) music.push_back(&c);
    return music;
}

struct SandboxSoundTest : ::testing::Test {
    void SetUp() override {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Random::Seed(7);
        engine::AudioBackend::Install(&audio);
        BuildBoardSandboxScene(scene);
        scene.Step(Dt);  // the sandbox starts its first round
        board = scene.FindObjectOfType<Board>();
        ASSERT_NE(board, nullptr);
    }
    void TearDown() override { engine::AudioBackend::Install(nullptr); }
    void Press(engine::Key key) {
        engine::Input::Queue({engine::InputEvent::Type::KeyDown, key});
        scene.Step(Dt);
        engine::Input::Queue({engine::InputEvent::Type::KeyUp, key});
        scene.Step(Dt);
    }
    NullAudioBackend audio;
    engine::Scene scene;
    Board* board = nullptr;
};
}  // namespace

// A minute of play by nobody: each event of the board that the round hears starts its effect at once (the
// test listens after the sandbox, so the newest sound is the one the event started), the normal music
// runs through a round without a restart, the result music follows each game over and the next round
// brings the normal music back from its start.
TEST_F(SandboxSoundTest, EffectsFollowTheBoardsEventsAndTheMusicFollowsTheRounds) {
    int coins = 0, bombs = 0, gameOvers = 0;
    std::vector<std::string> wrong;
    auto expect = [&](const char* event, const char* clip) {
        if (NewestClip(audio) != clip) wrong.push_back(std::string(event) + " played " + NewestClip(audio));
    };
    board->HitCoinEvt.Add(this, [&](int) { ++coins, expect("HitCoinEvt", "coin"); });
    board->HitRainbowCoinEvt.Add(this, [&] { expect("HitRainbowCoinEvt", "coin"); });
    board->HitFishEvt.Add(this, [&] { expect("HitFishEvt", "fish"); });
    board->HitBombEvt.Add(this, [&](bool) { ++bombs, expect("HitBombEvt", "bomb"); });
    board->FallingPenguinEvt.Add(this, [&] { expect("FallingPenguinEvt", "falling"); });
    board->GameOverEvt.Add(this, [&] { ++gameOvers; });

    ASSERT_EQ(Music(audio).size(), 1u);
    EXPECT_EQ(Music(audio)[0]->clip->name(), "bgm_normal");
    // Each start of the music, in order; a restart of the same clip would show as a repeat.
    std::vector<std::string> starts = {"bgm_normal"};
    std::uint64_t startedAt = Music(audio)[0]->startedAt;
    for (int frame = 0; frame < 3600; ++frame) {
        scene.Step(Dt);
        const auto music = Music(audio);
        ASSERT_EQ(music.size(), 1u) << "frame " << frame;
        if (music[0]->startedAt != startedAt) {
            startedAt = music[0]->startedAt;
            starts.push_back(music[0]->clip->name());
        }
    }

    EXPECT_TRUE(wrong.empty()) << wrong.front();
    EXPECT_GT(coins, 0);
    EXPECT_GT(bombs, 0);
    ASSERT_GE(gameOvers, 1);
    std::vector<std::string> expected;
    for (size_t i = 0; i < starts.size(); ++i) expected.push_back(i % 2 ? "bgm_result" : "bgm_normal");
    EXPECT_EQ(starts, expected);
    EXPECT_GE(starts.size(), static_cast<size_t>(2 * gameOvers));
}

TEST_F(SandboxSoundTest, BuyingASkillPlaysTheSkillSoundOverWhatPlays) {
    for (engine::Key key : {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3}) {
        const auto before = audio.playingCount();
        Press(key);
        EXPECT_EQ(NewestClip(audio), "skill");
        EXPECT_EQ(audio.playingCount(), before + 1);  // the music and earlier effects go on
    }
}
