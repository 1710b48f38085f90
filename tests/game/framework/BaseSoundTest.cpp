// The sound switch, sound effects by name and the music object that outlives scene changes.
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "tests/game/framework/FrameworkFixture.h"

namespace fwtest {
namespace {

using engine::AudioSource;
using engine::GameObject;

// Checks how the stored sound switch reaches audio players, how sounds are played by name, and how
// one music object survives a scene change. The switch is a stored integer that becomes the volume
// of the players: 0 silences them and 1 is full volume. Sound effects are judged from the engine's
// play records, which name the clip and the object that played it.
class BaseSoundTest : public FrameworkTest {
 protected:
  // Callers take playCount() just before the action, so sounds played earlier, such as during
  // scene start, are left out.
  std::vector<engine::PlayRecord> playsSince(size_t first) {
    return host_->audio().playedSince(first);
  }
};

// Only a stored 1 or a missing key turns to 0; anything else turns to 1. A stored 5 therefore
// becomes 1, as 0 does.
TEST_F(BaseSoundTest, TheSwitchFlipsToOffOnlyFromOnAndUpdatesTheControllersPlayers) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    int after;
    float buttonAlpha;
  };
  const Case cases[] = {
      {"absent reads as on", std::nullopt, 0, 0.5f},
      {"on", 1, 0, 0.5f},
      {"off", 0, 1, 1},
      {"neither 0 nor 1", 5, 1, 1},
  };
  load("op");
  Probe* base = ctrl();
  auto* child = world().create("Voice", base->gameObject()).addComponent<AudioSource>();
  auto* outside = world().create("Elsewhere").addComponent<AudioSource>();
  auto* button = world().create("SoundButton").addComponent<engine::Image>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored)
      prefs().setInt("_AudioStatusKey", *c.stored);
    else
      prefs().deleteKey("_AudioStatusKey");
    // 0.7 is neither of the two volumes the switch can set, so any write to the outside player
    // would show.
    outside->volume = 0.7f;
    base->SetVolumeSimple(button->gameObject());
    // The fallback of -1 tells a key that was not written from a stored 0.
    EXPECT_EQ(prefs().getInt("_AudioStatusKey", -1), c.after);
    EXPECT_EQ(base->_AudioStatus(), c.after);
    EXPECT_FLOAT_EQ(button->color.a, c.buttonAlpha);
    EXPECT_FLOAT_EQ(child->volume, static_cast<float>(c.after));
    EXPECT_FLOAT_EQ(base->gameObject().getComponent<AudioSource>()->volume,
                    static_cast<float>(c.after));
    EXPECT_FLOAT_EQ(outside->volume, 0.7f) << "only the controller's own subtree";
  }
}

TEST_F(BaseSoundTest, StartUpAndTheSceneWidePassApplyTheSwitch) {
  // The switch is stored before the scene loads because start-up is what applies it here.
  prefs().setInt("_AudioStatusKey", 0);
  load("op");
  EXPECT_EQ(ctrl()->gameObject().getComponent<AudioSource>()->volume, 0);
  // The camera is not below the controller, so its volume has to come from the pass over the whole
  // scene.
  EXPECT_EQ(find("Main Camera").getComponent<AudioSource>()->volume, 0);

  // A player made after the passes keeps its volume until AudioVolumAllSet, which also reaches
  // inactive objects.
  GameObject off = world().create("Off");
  auto* late = world().create("Late", off).addComponent<AudioSource>();
  off.setActive(false);
  EXPECT_EQ(late->volume, 1);
  ctrl()->AudioVolumAllSet();
  EXPECT_EQ(late->volume, 0);
}

TEST_F(BaseSoundTest, SoundOnPlaysNamedClipsAndRemembersAMissingOne) {
  load("op");
  Probe* base = ctrl();
  size_t first = host_->audio().playCount();
  base->SoundOn("pichu");
  base->SoundOn("nothing");
  base->SoundOn("nothing");
  auto played = playsSince(first);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].clip, "Audio/pichu");
  EXPECT_EQ(played[0].source, "Ctrl");
  // The count is checked before the lookup below, because operator[] would itself insert an empty
  // entry and hide a missing one.
  ASSERT_EQ(base->audTbl.count("nothing"), 1u);
  EXPECT_FALSE(base->audTbl["nothing"]);
  // Two calls but one log line: the empty entry left by the first call keeps the second from
  // searching again.
  EXPECT_EQ(logged("missing resource: Audio/nothing"), 1);
}

TEST_F(BaseSoundTest, WithoutAPlayerOfItsOwnSoundOnUsesTheOneOfMain) {
  load("op");
  Probe* quiet = addProbe("Quiet");
  host_->runFrame();
  EXPECT_FALSE(quiet->audioSource);
  size_t first = host_->audio().playCount();
  quiet->SoundOn("pichu");  // no "Main" yet: silent, and nothing breaks
  EXPECT_TRUE(playsSince(first).empty());

  // A fresh controller is used once "Main" exists, so the test does not settle whether "Quiet"
  // would find it after its silent attempt.
  Probe* later = addProbe("Later");
  host_->runFrame();
  world().create("Main").addComponent<AudioSource>();
  later->SoundOn("pichu");
  // Counting still starts from before the silent call, so a single record covers both calls.
  auto played = playsSince(first);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].source, "Main");
}

TEST_F(BaseSoundTest, TheFirstMusicObjectOutlivesTheNextScenesOwn) {
  const std::string music = R"({"name": "BGM", "components": [{"type": "_BGM"},
      {"type": "AudioSource", "clip": "Audio/pichu", "loop": true, "playOnAwake": true}]})";
  writeScene("op", standardScene(music));
  writeScene("map", standardScene(music));
  load("op");
  GameObject first = find("BGM");
  ASSERT_TRUE(first);
  // The fixture sets this flag to true before each test; it is false once the first music object
  // has started.
  EXPECT_FALSE(_BGM::DontDestroyEnabled);

  ctrl()->LoadScene("map");
  // LoadScene delays the load, so several frames are run, and the check below confirms that the
  // change really took place.
  for (int i = 0; i < 12; ++i) host_->runFrame();
  ASSERT_EQ(world().activeSceneName(), "map");
  int musicObjects = 0;
  // All objects are counted by name, because find returns a single object and would not reveal a
  // duplicate.
  for (const GameObject& g : world().allObjects()) musicObjects += g.name() == "BGM";
  EXPECT_EQ(musicObjects, 1);
  EXPECT_EQ(find("BGM"), first);
  EXPECT_TRUE(first.getComponent<AudioSource>()->isPlaying());
}

}  // namespace
}  // namespace fwtest
