// The battle scene: both sides, phases, STELLA, modes, pause, results, leave.
#include "battle/Script_Main.h"
#include "LunaMath.h"
#include "frame/GameSound.h"
#include "frame/GameSystem.h"
#include "frame/SceneTable.h"

// Runs the battle scene as a phase machine driven by Update: ready, countdown, play, round over
// and result, with a rematch leading back to the countdown. Each unpaused frame the sides are
// updated first, and their calls to SendAttack, OnKnockOut and OnBreakThrough change the other
// side or the phase before the phase's own step runs. The timers and counters move at the end of
// the frame. Leaving is a separate counter that runs beside the phases until Leave switches the
// scene.
Script_Main g_Main;

namespace {

constexpr float kOriginX[2] = {32.0f, 416.0f};
constexpr float kOriginY = 80.0f;

}  // namespace

// The character is set after the loop, once each side has its game pointer and side number.
void Script_Main::Init() {
    for (int s = 0; s < 2; ++s) {
        Player& p = players[s];
        p.originX = kOriginX[s];
        p.originY = kOriginY;
        p.Init();
        p.game = &Game();
        p.side = s;
    }
    players[0].SetCharactor(0);
    players[1].SetCharactor(3);
    phase = PHASE_READY;
    nextScene = NEXT_TITLE;
    leaveCounter = phaseTimer = frame = winner = 0;
    stella = 200;
    stellaStep = 0;
    timeBonus = clearTime = clearBonus = round = 0;
    lost = 0;
    battleMode = MODE_VERSUS;
    soloFrame = 0;
    ghostBattle = paused = 0;
    backdropId = backdropFrame = 0;
    backdropRequest = 0;
    pauseCursor = 0;
    for (int i = 0; i < 16; ++i) {
        // WriteDiagram starts each row total at 1, which the -1 on the diagonal cancels, so the
        // total is the row's sum of wins.
        for (int j = 0; j < 16; ++j) leagueTable[i][j] = (i == j) ? -1 : 0;
    }
    leaguePairA = 0;
    leaguePairB = 1;
}

// Either pad counts, and only a hold value of exactly 1, so larger values do not register as a new
// press.
bool Script_Main::Pressed(int32_t button) const {
    const GameInput& input = Game().input;
    return input.pad[0].hold[button] == 1 || input.pad[1].hold[button] == 1;
}

void Script_Main::StartLeave(NextScene next) {
    nextScene = next;
    // Update adds 1 per frame and leaves at 30, so a leave started during a phase step switches
    // the scene 29 updates later.
    leaveCounter = 1;
    Game().StartFadeOut();
    GameSound::FadeOutMusic();
}

void Script_Main::Update() {
    if (!paused) {
        if (battleMode == MODE_VERSUS) {
            // The order alternates: players[1] goes first on even frames and players[0] on odd
            // ones. One side's update can strike the other, so a fixed order would favour the same
            // side each time.
            const int p = frame % 2;
            players[1 - p].Update();
            players[p].Update();
        } else {
            players[0].Update();
            players[1].UpdateDisplayCounters();
        }
    }
    // Runs before the phase step, so the result and pause code see a leave under way and ignore
    // this same press.
    if (players[0].automaton && players[1].automaton && Pressed(BTN_B)) {
        nextScene = ghostBattle ? NEXT_CIRCUIT_EDITOR : NEXT_TITLE;
        leaveCounter += 1;
        Game().StartFadeOut();
        GameSound::FadeOutMusic();
    }
    switch (phase) {
        case PHASE_READY: UpdateReady(); break;
        case PHASE_COUNTDOWN: UpdateCountdown(); break;
        case PHASE_PLAY: UpdatePlay(); break;
        case PHASE_ROUND_OVER: UpdateRoundOver(); break;
        case PHASE_RESULT: UpdateResult(); break;
        default: break;
    }
    if (backdropRequest && backdropFrame == 0) backdropRequest = 0;
    backdropFrame += 1;
    if (leaveCounter >= 30) Leave();
    // Lowered after the phase step, so a timer of 121 set inside a step is first seen by the
    // countdown as 120.
    if (phaseTimer > 0) --phaseTimer;
    // Stands still during a pause, which also holds back the STELLA schedule and the clear time.
    if (!paused) frame += 1;
    if (leaveCounter > 0) leaveCounter += 1;
}

// The shuffle must come before StartRound, which hands the same two tables to both sides.
void Script_Main::StartCountdown(int32_t timer) {
    phaseTimer = timer;
    phase = PHASE_COUNTDOWN;
    ShuffleSequences();
    for (Player& p : players) p.StartRound(colourSequence, garbagePermutation);
}

void Script_Main::UpdateReady() {
    if (Pressed(BTN_A)) StartCountdown(121);
}

void Script_Main::UpdateCountdown() {
    stella = 200;
    stellaStep = 0;
    const int32_t t = phaseTimer;
    // Sounds at 120, 90 and 60, with a different sound at 30 and play at 0. A count first seen at
    // 119 starts with the sound at 90.
    if (t % 30 == 0 && t > 30) GameSound::PlayEffect(0, SE_PI);
    if (t == 30) GameSound::PlayEffect(0, SE_PO);
    if (t == 0) {
        phase = PHASE_PLAY;
        frame = 0;
        players[0].StartPlay();
        players[1].StartPlay();
        soloFrame = 0;
        GameSound::PlayMusic(MUSIC_BATTLE);
    }
}

void Script_Main::UpdatePlay() {
    if (!paused) {
        const int32_t f = frame;
        // The rises come every 120 frames from 3720, every 60 from 7260 and every 30 from 10830.
        // The step adds 1 for the first sixteen raises, then 2, since stellaStep / 16 grows.
        if ((f % 120 == 0 && f > 3600) || (f % 60 == 0 && f > 7200) || (f % 30 == 0 && f > 10800)) {
            stella += stellaStep / 16 + 1;
            stellaStep += 1;
        }
        if (battleMode != MODE_VERSUS) {
            if ((battleMode == MODE_REVIBE_TIME_LIMITED && soloFrame >= 7200) ||
                (battleMode == MODE_SPIRIT_HANDLER && players[0].spirit >= 34560)) {
                // OnBreakThrough sets the phase and winner but not the winner's own state, hence
                // the separate SetState. The phase change keeps this test from firing again.
                OnBreakThrough(0);
                players[0].SetState(PS_WON);
            }
            soloFrame += 1;
        }
    } else if (leaveCounter == 0) {
        if (Pressed(BTN_UP) || Pressed(BTN_DOWN)) {
            // There are two entries, so up and down both just switch to the other one.
            pauseCursor = 1 - pauseCursor;
        } else if (Pressed(BTN_A)) {
            if (pauseCursor == 0) {
                paused = 0;
            } else {
                StartLeave(NEXT_TITLE);
            }
        }
    }
    if (Pressed(BTN_D) && leaveCounter == 0) {
        pauseCursor = 0;
        paused = paused ? 0 : 1;
    }
}

void Script_Main::UpdateRoundOver() {
    if (phaseTimer != 0) return;
    phase = PHASE_RESULT;
    players[winner].SetState(PS_WIN_BANNER);
    players[1 - winner].SetState(PS_LOSE_BANNER);
    // Restarted so that the result screen measures its own 60 frames. The clear time was already
    // taken from frame when the round ended.
    frame = 0;
    if (sequenceFlag) {
        if (winner == 0) {
            players[0].spirit += clearBonus + timeBonus;
            lost = 0;
        } else {
            lost = 1;
        }
    }
}

void Script_Main::UpdateResult() {
    if (leaveCounter > 0) return;
    if (!sequenceFlag) {
        const bool computers = players[0].automaton && players[1].automaton;
        if (Pressed(BTN_A) || (computers && frame > 60)) {
            // Must precede Rematch, because it may change both characters for the round that is
            // about to start.
            if (Game().fastFlag) LeagueStep();
            Rematch(121);
        } else if (Pressed(BTN_B)) {
            StartLeave(ghostBattle ? NEXT_CIRCUIT_EDITOR
                                   : (battleMode > MODE_VERSUS ? NEXT_SOLO_MENU : NEXT_CHARACTOR_SELECT));
        } else if (Pressed(BTN_C)) {
            StartLeave(NEXT_TITLE);
        }
    } else if (!lost) {
        if (Pressed(BTN_A) || Pressed(BTN_B) || Pressed(BTN_C)) StartLeave(NEXT_SEQUENCE);
    } else if (Pressed(BTN_A)) {
        Rematch(120);
        GameScenes().sequenceContinue();
    } else if (Pressed(BTN_B)) {
        StartLeave(NEXT_TITLE);
    }
}

// Unlike StartCountdown, this puts both sides in PS_RESET before either of them starts the round.
void Script_Main::Rematch(int32_t timer) {
    phaseTimer = timer;
    phase = PHASE_COUNTDOWN;
    ShuffleSequences();
    for (Player& p : players) p.SetState(PS_RESET);
    for (Player& p : players) p.StartRound(colourSequence, garbagePermutation);
}

void Script_Main::SendAttack(int32_t side, int32_t bullets, int32_t neutralize) {
    // In MODE_KILL_BREAKTHROUGH an attack returns to the side that sent it.
    const int32_t target = (battleMode == MODE_KILL_BREAKTHROUGH) ? side : 1 - side;
    players[target & 1].ReceiveAttack(bullets, neutralize);
}

// The argument is the losing side, the opposite of OnBreakThrough. The winner's record and state
// are set here.
void Script_Main::OnKnockOut(int32_t side) {
    phaseTimer = 120;
    phase = PHASE_ROUND_OVER;
    const int32_t other = 1 - (side & 1);
    players[other].RecordWin(WIN_KNOCKOUT);
    players[other].SetState(PS_WON);
    winner = other;
    if (sequenceFlag) ComputeClearBonus();
}

// The argument is the winning side, whose record and state are left to the caller. Outside versus
// the other side's state stays as it is.
void Script_Main::OnBreakThrough(int32_t side) {
    phaseTimer = 120;
    phase = PHASE_ROUND_OVER;
    const int32_t other = 1 - (side & 1);
    if (battleMode == MODE_VERSUS) players[other].SetState(PS_OUT);
    players[other].CrystalsToIngots();
    winner = side & 1;
    if (sequenceFlag) ComputeClearBonus();
}

int32_t Script_Main::GetStella() { return stella; }
// A stella of 200 gives a rate of 2.0.
float Script_Main::GetStellaRate() { return stella / 100.0f; }
void Script_Main::SetStella(int32_t value) { stella = value; }
void Script_Main::AddStella(int32_t amount) { stella += amount; }

int32_t Script_Main::GetOpponentSolChargeBullets(int32_t side) { return players[1 - (side & 1)].solChargeBullets; }
int32_t Script_Main::GetOpponentSolChargeNeutralize(int32_t side) {
    return players[1 - (side & 1)].solChargeNeutralize;
}
int32_t Script_Main::GetOpponentAnnouncedBullets(int32_t side) { return players[1 - (side & 1)].announcedBullets; }
int32_t Script_Main::GetOpponentAnnouncedNeutralize(int32_t side) {
    return players[1 - (side & 1)].announcedNeutralize;
}

// With stellaStep at 20 and n at 2, stella rises by (20 / 16 + 1) * 2 = 4.
void Script_Main::RaiseStella(int32_t n) {
    stella += (stellaStep / 16 + 1) * n;
    stellaStep += 1;
}

// Lowering also advances stellaStep, so later raises grow sooner. The result never goes below 100,
// a floor that SetStella and AddStella do not apply.
void Script_Main::LowerStella(int32_t n) {
    stella -= n;
    stellaStep += 1;
    if (stella < 100) stella = 100;
}

void Script_Main::ResetBattle() {
    soloFrame = leaveCounter = frame = 0;
    phase = PHASE_READY;
    paused = 0;
    pauseCursor = 0;
    for (Player& p : players) {
        p.SetState(PS_RESET);
        p.ClearFields();
    }
}

void Script_Main::Enter() { ResetBattle(); }

void Script_Main::SetMode(SetModeKind mode) {
    if (mode < SETMODE_VERSUS || mode > SETMODE_GHOST_BATTLE) return;
    Player& p0 = players[0];
    const bool solo = mode >= SETMODE_FIRST_SOLO && mode <= SETMODE_LAST_SOLO;
    GameScenes().selectModeFlags(mode == SETMODE_SEQUENCE, solo);
    sequenceFlag = (mode == SETMODE_SEQUENCE) ? 1 : 0;
    ghostBattle = (mode == SETMODE_GHOST_BATTLE) ? 1 : 0;
    if (solo) {
        // Relies on the solo modes standing in the same order, without gaps, in both enumerations.
        battleMode = MODE_TRANSMIGRATION + (mode - SETMODE_TRANSMIGRATION);
        p0.spiritBreakthroughEnabled = (mode == SETMODE_SPIRIT_BREAKTHROUGH) ? 1 : 0;
        p0.killBreakthroughEnabled = (mode == SETMODE_KILL_BREAKTHROUGH) ? 1 : 0;
        players[0].automaton = 0;
        players[1].automaton = 0;
    } else {
        battleMode = MODE_VERSUS;
        p0.spiritBreakthroughEnabled = 1;
        p0.killBreakthroughEnabled = 1;
    }
}

// The colour table holds each of 1 to 4 exactly 64 times and the other holds each of 0 to 255
// once. Shuffling by swaps keeps those counts.
void Script_Main::ShuffleSequences() {
    for (int i = 0; i < 256; ++i) colourSequence[i] = (i % 4) + 1;
    ShuffleTable(colourSequence);
    for (int i = 0; i < 256; ++i) garbagePermutation[i] = i;
    ShuffleTable(garbagePermutation);
}

void Script_Main::SetPlayerCharactor(int32_t side, int32_t charactor) { players[side & 1].SetCharactor(charactor); }
int32_t Script_Main::GetPlayerCharactor(int32_t side) { return players[side & 1].charactor; }

// Reads frame, so it must run before UpdateRoundOver resets it. Below 3600 frames the time bonus
// is 10000, at 6000 it is 5000, and from 10800 on it is 0. The cast drops fractions: 3600 frames
// give 6999, as the float nearest 0.7 lies just under it.
void Script_Main::ComputeClearBonus() {
    clearTime = frame;
    float factor = 0.0f;
    if (clearTime < 3600) {
        factor = 1.0f;
    } else if (clearTime < 10800) {
        factor = static_cast<float>(1.0 - clearTime / 12000.0);
    }
    timeBonus = static_cast<int32_t>(static_cast<double>(factor) * 10000.0);
    clearBonus = (round + 1) * 1000;
}

void Script_Main::OpenSequenceRound(int32_t sequenceRound, int32_t humanSide, int32_t carriedSpirit) {
    StartCountdown(120);
    // Written after StartCountdown so that the carried score is the last value set, whatever
    // StartRound does to it.
    players[humanSide].spirit = carriedSpirit;
    round = sequenceRound;
}

void Script_Main::Leave() {
    GameSystem& g = Game();
    g.KillAllObjects();
    // Only a won sequence round leaves for the sequence, whose entry reads it.
    if (nextScene == NEXT_SEQUENCE) wonRoundWaiting = 1;
    g.SwitchScene(nextScene);
    // Cleared before Update reaches its final increment, so the counter stays at 0 and no second
    // leave follows.
    leaveCounter = 0;
}
