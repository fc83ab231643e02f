// Battle operations reach whatever scene is current.
#include "FrameTestSupport.h"
#include "frame/SceneTable.h"
#include "menus/Script_Title.h"

using namespace frametest;

namespace {

// Answers each query with its slot number times 100 plus the side.
class AnsweringScene : public TestScene {
public:
    // Each entry is the operation's number followed by its arguments, so one comparison checks
    // which calls arrived, in what order and with which values.
    std::vector<std::vector<int32_t>> calls;
    void SendAttack(int32_t side, int32_t bullets, int32_t neutralize) override {
        calls.push_back({3, side, bullets, neutralize});
    }
    void OnKnockOut(int32_t side) override { calls.push_back({4, side}); }
    void OnBreakThrough(int32_t side) override { calls.push_back({5, side}); }
    int32_t GetStella() override { return 600; }
    // The bases lie 100 apart and the side adds at most 1, so no two queries can give the same
    // answer. A forwarder tied to the wrong query or dropping the side is caught: side 1 must read
    // 1101 here.
    int32_t GetOpponentSolChargeBullets(int32_t side) override { return 1100 + side; }
    int32_t GetOpponentSolChargeNeutralize(int32_t side) override { return 1200 + side; }
    int32_t GetOpponentAnnouncedBullets(int32_t side) override { return 1300 + side; }
    int32_t GetOpponentAnnouncedNeutralize(int32_t side) override { return 1400 + side; }
};

class SceneForwardersTest : public BootedGame {};

TEST_F(SceneForwardersTest, PassArgumentsAndResultsOfTheCurrentScene) {
    AnsweringScene scene;
    game.currentScene = &scene;
    // The three arguments differ, so a swapped pair would show in the recorded entry.
    game.SceneSendAttack(1, 25, 7);
    game.SceneOnKnockOut(0);
    game.SceneOnBreakThrough(1);
    EXPECT_EQ(scene.calls, (std::vector<std::vector<int32_t>>{{3, 1, 25, 7}, {4, 0}, {5, 1}}));
    EXPECT_EQ(game.SceneGetStella(), 600);
    EXPECT_EQ(game.SceneGetOpponentSolChargeBullets(1), 1101);
    EXPECT_EQ(game.SceneGetOpponentSolChargeNeutralize(0), 1200);
    EXPECT_EQ(game.SceneGetOpponentAnnouncedBullets(1), 1301);
    EXPECT_EQ(game.SceneGetOpponentAnnouncedNeutralize(1), 1401);
}

TEST_F(SceneForwardersTest, OutsideTheBattleNothingHappensAndZeroIsRead) {
    ASSERT_EQ(game.currentScene, &g_Title);
    game.SceneSendAttack(0, 10, 10);
    game.SceneOnKnockOut(1);
    EXPECT_EQ(game.SceneGetStella(), 0);
    EXPECT_EQ(game.SceneGetOpponentSolChargeBullets(0), 0);
    EXPECT_EQ(game.SceneGetOpponentAnnouncedNeutralize(1), 0);
    // With no scene at all the query must still return zero and not call through the null pointer.
    game.currentScene = nullptr;
    EXPECT_EQ(game.SceneGetStella(), 0);
}

}  // namespace

namespace {

// Notes what its entry routine saw.
class EnteredScene : public TestScene {
public:
    int entries = 0;
    const Script* currentAtEntry = nullptr;
    // A live count cannot be -1, so this value means that the entry routine has not run.
    int32_t liveAtEntry = -1;
    void Enter() override {
        ++entries;
        // The game pointer is read here, so a test has to set it before it switches to this scene.
        currentAtEntry = game->currentScene;
        liveAtEntry = game->LiveCount();
    }
};

TEST_F(SceneForwardersTest, SwitchMakesTheSceneCurrentRunsItsEntryThenFadesIn) {
    EnteredScene scene;
    scene.game = &game;
    // The count is compared with its value before the switch, so records already alive do not
    // matter.
    const int32_t before = game.LiveCount();
    game.SwitchScene(scene);
    EXPECT_EQ(game.currentScene, &scene);
    EXPECT_EQ(scene.entries, 1);
    EXPECT_EQ(scene.currentAtEntry, &scene);
    EXPECT_EQ(scene.liveAtEntry, before) << "the fade-in comes after the entry routine";
    ASSERT_EQ(game.LiveCount(), before + 1);
    // The new record is recognised by the action it shares with the fade-in template.
    EXPECT_EQ(game.liveList.back()->action, game.templates[TPL_FADE_IN].action);
}

// The scene table's entry for one next-scene code, put back afterwards.
class InstalledScene {
public:
    // The old entry is saved in the initializer list, before the body overwrites it. The table
    // outlives the test, so the destructor has to put the entry back.
    InstalledScene(NextScene code, Script& scene) : code_(code), kept_(GameScenes().byCode[code]) {
        GameScenes().byCode[code] = &scene;
    }
    ~InstalledScene() { GameScenes().byCode[code_] = kept_; }
    // A copy would restore the entry a second time, perhaps over a later installation.
    InstalledScene(const InstalledScene&) = delete;
    InstalledScene& operator=(const InstalledScene&) = delete;

private:
    NextScene code_;
    Script* kept_;
};

TEST_F(SceneForwardersTest, SwitchByCodeGoesToTheTablesSceneOfThatCode) {
    EnteredScene solo, editor;
    solo.game = editor.game = &game;
    // Declared after the scenes, these are destroyed before them, so the table never points to a
    // scene that is gone. With two scenes installed, a lookup under the wrong code shows in the
    // entry counts.
    const InstalledScene soloInstalled(NEXT_SOLO_MENU, solo);
    const InstalledScene editorInstalled(NEXT_CIRCUIT_EDITOR, editor);
    game.SwitchScene(NEXT_CIRCUIT_EDITOR);
    EXPECT_EQ(game.currentScene, &editor);
    EXPECT_EQ(editor.entries, 1);
    EXPECT_EQ(solo.entries, 0);
    // The fade-in stands in front of the live list: it is the newest record of priority 0.
    EXPECT_EQ(game.liveList.front()->action, game.templates[TPL_FADE_IN].action);
}

TEST_F(SceneForwardersTest, SwitchByAnUnknownCodeKeepsTheSceneUnderAFadeIn) {
    EnteredScene scene;
    scene.game = &game;
    game.currentScene = &scene;
    // The codes -1 and kNextSceneCount lie just outside the two ends of the valid range.
    for (int32_t code : {-1, kNextSceneCount, 9}) {
        // Read anew in each round, because the fade-ins of earlier rounds may still be in the
        // list.
        const int32_t before = game.LiveCount();
        game.SwitchScene(static_cast<NextScene>(code));
        EXPECT_EQ(game.currentScene, &scene) << "code " << code;
        // The scene stays current without being entered again.
        EXPECT_EQ(scene.entries, 0) << "code " << code;
        ASSERT_EQ(game.LiveCount(), before + 1) << "code " << code;
        EXPECT_EQ(game.liveList.front()->action, game.templates[TPL_FADE_IN].action);
    }
}

}  // namespace
