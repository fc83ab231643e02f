// The centre panel, the solo panel, the phase texts and the side displays.
#include <string>
#include <vector>
#include "draw/DrawFixture.h"

using drawtest::At;
using drawtest::Count;
using drawtest::Row;

namespace {

// Sets up game state, draws it and checks the quads left in the sprite batches by text, place,
// source cell and colour. HudTest starts from a running, unpaused versus battle with both sides
// aiming, and a test changes what it needs before drawing. Row, At and Count then search the
// batches that Text(), Effect1(), Effect2() and their like return. Tests that draw several cases
// call ClearBatches before each draw, so that a count covers one draw. SoloHudTest draws the solo
// panel by itself, while the next-box and side-display tests call a Player's draw methods at an
// origin they choose.
class HudTest : public DrawTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so the values assigned below win over anything it sets.
        DrawTest::SetUp();
        g_Main.phase = PHASE_PLAY;
        g_Main.battleMode = MODE_VERSUS;
        g_Main.paused = 0;
        g_Main.sequenceFlag = 0;
        g_Main.backdropRequest = 0;
        for (Player& p : g_Main.players) {
            p.state = PS_AIMING;
            p.chain = 0;
            p.winRecord = WinRecord{};
        }
    }
};

// Stella counts hundredths, and both decimals are kept: 205 splits into 205 / 100 = 2 and 205 %
// 100 = 5, which must read 2.05 and not 2.5. The 250 case checks that a trailing zero stays.
TEST_F(HudTest, StellaReadsAsDecimal) {
    const struct {
        int stella;
        const char* text;
    } cases[] = {{205, "2.05"}, {100, "1.00"}, {1234, "12.34"}, {207, "2.07"}, {250, "2.50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stella);
        ClearBatches();
        g_Main.stella = c.stella;
        g_Main.DrawHud(2);
        EXPECT_EQ(Row(Text(), 16), c.text);
        EXPECT_EQ(Count(Effect1(), {288, 16, 64, 16}, {0, 0, 15, 15}), 1);
    }
}

// Each side has one gauge disabled and the other filled, so mixing up sides or gauges changes a
// row. Row joins glyphs across the whole screen: in "SEAL 24000" the seal is side 0's spirit gauge
// and the number is side 1's.
TEST_F(HudTest, GaugesShowSealWhereBreakthroughIsDisabled) {
    Side(0).spiritBreakthroughEnabled = 0;
    Side(0).killGauge = 1234;
    Side(1).spiritGauge = 24000;
    Side(1).killBreakthroughEnabled = 0;
    g_Main.DrawHud(2);
    EXPECT_EQ(Row(Text(), 202), "SEAL 24000");
    EXPECT_EQ(Row(Text(), 218), "1234 SEAL");
    const auto e2 = Effect2();
    EXPECT_EQ(Count(e2, {312, 200, 16, 16}, {32, 0, 16, 16}), 1);
    EXPECT_EQ(Count(e2, {312, 216, 16, 16}, {48, 0, 16, 16}), 1);
    EXPECT_EQ(Row(Text(), 192), "BREAKTHROUGH");
}

TEST_F(HudTest, SolChargeSymbolGrowsWithTheShownCharge) {
    Side(0).shownCharge = 128;
    Side(0).solChargeNeutralize = 3;
    // Angles count 65536 to a full turn. Frame 72 fits 72 x 5 = 360 degrees for one symbol and 72
    // x -13 = -936 for the other, so they turn opposite ways at different speeds.
    g_Main.frame = 72;  // 360 and -936 degrees
    g_Main.DrawHud(1);
    const auto e3 = Effect3();
    // Both entries are indexed below, so a wrong number has to end the test here.
    ASSERT_EQ(e3.size(), 2u);
    // 128 x 0.125 + 16 = 32 pixels, centred on (276, 320).
    for (const LunaQuad& q : e3) {
        EXPECT_TRUE(drawtest::SameRect(q.dst, {260, 304, 32, 32}));
        EXPECT_EQ(q.colour, 0x80FFFFFFu);
        EXPECT_TRUE(q.rotated);
    }
    // A full turn is expected as 65536, not wrapped round to 0.
    EXPECT_EQ(e3[0].angle, 65536);
    // The integer division cuts -170393.6 toward zero to -170393. The angle is more than two turns
    // back and is not reduced.
    EXPECT_EQ(e3[1].angle, -936 * 65536 / 360);
    EXPECT_EQ(Row(Text(), 266), "128");
    EXPECT_EQ(Row(Text(), 282), "3");
    // One side: the icons stand right of its panel.
    EXPECT_EQ(Count(Effect2(), {304, 264, 16, 16}, {32, 16, 16, 16}), 1);
    EXPECT_EQ(Row(Text(), 256), "SOL CHARGE");
}

// While a chain runs, the line shows waveErased x 10 beside waveBonus: 12 erased with bonus 17
// reads "120 17". With chain 0 the same line shows the side's spirit instead.
TEST_F(HudTest, ScoreLineShowsSpiritOrTheRunningWave) {
    const struct {
        int chain, erased, bonus;
        const char* numbers;
        // The X moves 8 pixels left for each further bonus digit, from 96 to 88 to 80. A fourth
        // digit takes it to 64 rather than 72, and the first number then moves left as well, from
        // 64 to 48.
        float eRight, xX;  // offsets from the line's x
    } cases[] = {
        {1, 12, 17, "120 17", 64, 88},
        {2, 3, 5, "30 5", 64, 96},
        {3, 40, 250, "400 250", 64, 80},
        {4, 50, 1500, "500 1500", 48, 64},
    };
    for (int side = 0; side < 2; ++side) {
        const float x0 = 232.0f + 32 * side;
        // The two sides' lines differ by 32 pixels in height, so a Row taken at one side's y does
        // not pick up the other side's score line.
        const float y0 = 384.0f + 32 * side;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(side) + " " + c.numbers);
            ClearBatches();
            Side(side).chain = c.chain;
            Side(side).waveErased = c.erased;
            Side(side).waveBonus = c.bonus;
            g_Main.DrawHud(2);
            const auto text = Text();
            EXPECT_EQ(Row(text, y0 + 10), c.numbers);
            EXPECT_EQ(At(text, x0 + c.eRight, y0 + 10).size(), 1u);
            const auto x = At(text, x0 + c.xX, y0 + 26);
            ASSERT_EQ(x.size(), 1u);
            EXPECT_EQ(drawtest::CharOf(x[0]), 'X');
        }
        // Besides testing the spirit line, this ends the side's wave before the loop goes on to
        // the other side.
        Side(side).chain = 0;
        Side(side).spirit = 4321;
        ClearBatches();
        g_Main.DrawHud(2);
        EXPECT_EQ(Row(Text(), y0 + 10), "4321");
        EXPECT_EQ(At(Text(), x0 + 128, y0 + 10).size(), 1u);
    }
}

// Wins are shown as count % 20 small icons, with the rest rounded down to a multiple of 20 as a
// number beside one large icon. 139 gives 19 small icons and "120". The number stops at 999, while
// the small icons still follow the real count: 1234 gives 14 and "999".
TEST_F(HudTest, WinIconsStandInColumnsOfTenWithTheRoundedCountAbove) {
    const struct {
        int count;
        int small;
        const char* number;  // "" when no large icon
        float numberRight;
    } cases[] = {{0, 0, "", 0},       {7, 7, "", 0},       {20, 0, "20", 8},    {25, 5, "20", 8},
                 {139, 19, "120", 4}, {1000, 0, "999", 4}, {1234, 14, "999", 4}};
    for (int side = 0; side < 2; ++side) {
        const float x = 8.0f + 608 * side;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.count);
            ClearBatches();
            WinRecord& record = Side(side).winRecord;
            record.count = c.count;
            // The ring's 20 slots are filled whatever the count, so the number of icons drawn has
            // to come from count alone.
            for (int i = 0; i < 20; ++i) record.ring[i] = i % 3;
            g_Main.DrawHud(2);
            const auto e1 = Effect1();
            int small = 0;
            for (int i = 0; i < 20; ++i) {
                // The value in the ring picks the source cell: 0 is at (16, 0), 1 at (0, 16) and 2
                // at (16, 16). Slot i stands in column i / 10 and row i % 10, 8 pixels apart, so
                // slot 13 is the fourth icon of the second column.
                const float sx = i % 3 == 1 ? 0.0f : 16.0f;
                const float sy = i % 3 == 0 ? 0.0f : 16.0f;
                small += Count(e1, {x + 8.0f * (i / 10), 48.0f + 8 * (i % 10), 8, 8}, {sx, sy, 16, 16});
            }
            EXPECT_EQ(small, c.small);
            const bool large = c.number[0] != 0;
            EXPECT_EQ(Count(e1, {x, 32, 16, 16}, {16, 0, 16, 16}), large ? 1 : 0);
            EXPECT_EQ(Row(Text(), 40), c.number);
            if (large) {
                EXPECT_EQ(At(Text(), x + c.numberRight, 40).size(), 1u);
            }
        }
        // Row reads both sides at y 40, so this side's number has to be gone before the other side
        // is checked.
        Side(side).winRecord.count = 0;
    }
}

// The B line offers the selection screen only after a versus battle that is no ghost battle; the
// other two combinations return to the menu. With sequenceFlag set, the panel shows the outcome,
// and lost chooses between CLEAR and GAME OVER.
TEST_F(HudTest, ResultPanelByBattle) {
    const struct {
        int mode;
        bool ghost, sequence, lost;
        float y;
        const char* text;
    } cases[] = {
        {MODE_VERSUS, false, false, false, 256, "B:H/D SELECT"},
        {MODE_VERSUS, true, false, false, 256, "B:RETURN MENU"},
        {MODE_SPIRIT_HANDLER, false, false, false, 256, "B:RETURN MENU"},
        {MODE_VERSUS, false, false, false, 272, "C:TITLE"},
        {MODE_VERSUS, false, true, false, 128, "CLEAR"},
        {MODE_VERSUS, false, true, false, 208, "3 SEC"},
        {MODE_VERSUS, false, true, true, 128, "GAME OVER"},
        {MODE_VERSUS, false, true, true, 244, "  SULKING"},
    };
    g_Main.phase = PHASE_RESULT;
    // 200 frames at 60 a second are 3.33 seconds, shown as whole seconds: "3 SEC".
    g_Main.clearTime = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ClearBatches();
        g_Main.battleMode = c.mode;
        g_Main.ghostBattle = c.ghost;
        g_Main.sequenceFlag = c.sequence;
        g_Main.lost = c.lost;
        g_Main.DrawHud(c.mode == MODE_VERSUS ? 2 : 1);
        // Row puts no blank before its first quad, so the leading blank expected before SULKING
        // has to come from a glyph that was really drawn.
        EXPECT_EQ(Row(Text(), c.y), c.text);
        // The next boxes and gauges give way to the panel.
        EXPECT_EQ(Row(Text(), 48), "");
        EXPECT_EQ(Row(Text(), 202), "");
    }
}

// The countdown digit is phaseTimer / 30 rounded down: 120 still gives 4, 119 gives 3 and 31 gives
// 1. From 30 down to 0 the closing text takes the digit's place, although 30 / 30 would give 1.
// PUSH A is at half alpha on frame 15, while the colour bits stay white.
TEST_F(HudTest, PhaseTextsOfReadyAndCountdown) {
    const struct {
        int phase, timer, frame;
        float y;
        const char* text;
        uint32_t colour;
    } cases[] = {
        {PHASE_READY, 0, 0, 352, "READY TO PLAY", 0xFFFFFFFF},
        {PHASE_READY, 0, 15, 368, "PUSH A", 0x7FFFFFFF},
        {PHASE_COUNTDOWN, 121, 0, 224, "4", 0xFFFFFFFF},
        {PHASE_COUNTDOWN, 120, 0, 224, "4", 0xFFFFFFFF},
        {PHASE_COUNTDOWN, 119, 0, 224, "3", 0xFFFFFFFF},
        {PHASE_COUNTDOWN, 31, 0, 224, "1", 0xFFFFFFFF},
        {PHASE_COUNTDOWN, 30, 0, 224, "KEEP YOUR DIGNITY", 0xFFFFFFFF},
        {PHASE_COUNTDOWN, 0, 0, 224, "KEEP YOUR DIGNITY", 0xFFFFFFFF},
        {PHASE_PLAY, 0, 0, 224, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ClearBatches();
        g_Main.phase = c.phase;
        g_Main.phaseTimer = c.timer;
        g_Main.frame = c.frame;
        g_Main.Draw();
        const auto text = Text();
        EXPECT_EQ(Row(text, c.y), c.text);
        // This checks the colour of the glyphs in the tested row. During play the row is empty, so
        // the 0 in that case is not compared with anything.
        for (const LunaQuad& q : text) {
            if (q.dst.y == c.y) {
                EXPECT_EQ(q.colour, c.colour);
            }
        }
    }
}

// A paused frame keeps the backdrop and draws the menu, but queues no panel and no block. Cursor 1
// marks the second entry, counting from 0.
TEST_F(HudTest, PauseMenuHidesPanelsAndFields) {
    g_Main.paused = 1;
    g_Main.pauseCursor = 1;
    g_Main.Draw();
    const auto text = Text();
    EXPECT_EQ(Row(text, 192), "PAUSE");
    EXPECT_EQ(Row(text, 240), "RETURN TO GAME");
    EXPECT_EQ(Row(text, 272), "> RETURN TO TITLE");
    EXPECT_EQ(At(text, 168, 272).size(), 1u);
    EXPECT_TRUE(Effect1().empty());
    EXPECT_TRUE(Block().empty());
    // The backdrop stays.
    EXPECT_EQ(drawtest::Queued(GameResources::targetBatch2).size(), 1u);
}

TEST_F(HudTest, VersusDrawsBothFieldsAndSoloOnlyTheFirst) {
    g_Main.Draw();
    EXPECT_EQ(Count(Effect1(), {32, 80, 192, 384}, {0, 0, 15, 15}), 1);
    EXPECT_EQ(Count(Effect1(), {416, 80, 192, 384}, {0, 0, 15, 15}), 1);
    ClearBatches();
    g_Main.battleMode = MODE_TRANSMIGRATION;
    g_Main.Draw();
    // Side 1's field gives way to the solo panel at the same place.
    EXPECT_EQ(Count(Effect1(), {32, 80, 192, 384}, {0, 0, 15, 15}), 1);
    EXPECT_EQ(Count(Effect1(), {416, 80, 192, 384}, {0, 0, 15, 15}), 1);
    // Row would join the labels of two next boxes into one string, so a lone NEXT shows that the
    // second side's box is gone. The panel counts above cannot show this, since the solo panel has
    // the same rectangle as side 1's field.
    EXPECT_EQ(Row(Text(), 48), "NEXT");
}

class SoloHudTest : public HudTest {
protected:
    // Calls the solo panel directly instead of a whole frame. The batches are cleared first, so a
    // test can call this repeatedly and read just the latest panel.
    void Draw(int mode, int soloFrame) {
        ClearBatches();
        g_Main.battleMode = mode;
        g_Main.soloFrame = soloFrame;
        g_Main.DrawSolelyHud();
    }
};

// Time reads minutes, seconds and hundredths at 60 frames a second. The limited mode counts down
// from 7200 frames: after 61 frames 7139 are left, which is 118 seconds and 59 frames, and 59 x
// 100 / 60 = 98 gives 1:58:98. The other timed modes count up, and transmigration has no time
// line.
TEST_F(SoloHudTest, TimeLineCountsDownOrUp) {
    const struct {
        int mode, soloFrame;
        const char* label;
        const char* time;
    } cases[] = {
        {MODE_REVIBE_TIME_LIMITED, 0, "LEFT TIME", "2:00:00"},
        {MODE_REVIBE_TIME_LIMITED, 61, "LEFT TIME", "1:58:98"},
        {MODE_REVIBE_TIME_LIMITED, 7200, "LEFT TIME", "0:00:00"},
        {MODE_SPIRIT_HANDLER, 61, "TIME", "0:01:01"},
        {MODE_KILL_BREAKTHROUGH, 3600 + 594, "TIME", "1:09:90"},
        {MODE_TRANSMIGRATION, 61, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        Draw(c.mode, c.soloFrame);
        EXPECT_EQ(Row(Text(), 160), c.label);
        EXPECT_EQ(Row(Text(), 168), c.time);
    }
}

TEST_F(SoloHudTest, TopLineIsHighSpiritOrAFixedBestTime) {
    // A negative spirit is shown as 0.
    Side(0).spirit = -5;
    Draw(MODE_TRANSMIGRATION, 0);
    EXPECT_EQ(Row(Text(), 96), "HIGH SPIRIT");
    EXPECT_EQ(Row(Text(), 104), "0");
    Side(0).spirit = 777;
    Draw(MODE_REVIBE_TIME_LIMITED, 0);
    EXPECT_EQ(Row(Text(), 104), "777");
    for (int mode : {MODE_SPIRIT_HANDLER, MODE_SPIRIT_BREAKTHROUGH, MODE_KILL_BREAKTHROUGH}) {
        // Frame 500 would read 0:08:33, so the zeros expected below show that the best time does
        // not follow the running clock.
        Draw(mode, 500);
        EXPECT_EQ(Row(Text(), 96), "BEST TIME");
        EXPECT_EQ(Row(Text(), 104), "0:00:00");
    }
}

TEST_F(SoloHudTest, ModeLinesAndStatistics) {
    Side(0).spirit = 560;
    Side(0).tornCount = 88;
    Side(0).maxChain = 5;
    Side(0).maxColor = 3;
    Side(0).maxConnect = 11;
    // 13 is one row of twelve plus one single, so both kinds of warning icon are needed once side
    // 1's display is drawn. The spirit handler panel leaves that display out, which is why Effect2
    // must be empty in the first half.
    Side(1).shownAnnounced = 13;
    Draw(MODE_SPIRIT_HANDLER, 0);
    EXPECT_EQ(Row(Text(), 216), "REQUIRE SPIRIT");
    EXPECT_EQ(Row(Text(), 224), "34000");
    EXPECT_EQ(Row(Text(), 344), "88");
    EXPECT_EQ(Row(Text(), 376), "5");
    EXPECT_EQ(Row(Text(), 408), "3");
    EXPECT_EQ(Row(Text(), 440), "11");
    EXPECT_TRUE(Effect2().empty());

    Draw(MODE_SPIRIT_BREAKTHROUGH, 0);
    EXPECT_EQ(Row(Text(), 216), "");
    // Side 1's display shows what side 0 has sent: one row and one single.
    EXPECT_EQ(Effect2().size(), 2u);
    EXPECT_EQ(At(Effect2(), 416 + 64, 0).size(), 1u);
}

// Row skips turned quads, so this text has to be looked up glyph by glyph with At. The angle
// 0xC000 is three quarters of 65536, or 270 degrees.
TEST_F(SoloHudTest, ChallengeNameReadsUpTheLeftEdge) {
    Draw(MODE_KILL_BREAKTHROUGH, 0);
    const auto text = Text();
    const auto first = At(text, 408, 456);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(drawtest::CharOf(first[0]), 'K');
    EXPECT_TRUE(first[0].rotated);
    EXPECT_EQ(first[0].angle, 0xC000);
    // The second glyph stands 8 pixels higher.
    const auto second = At(text, 408, 448);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(drawtest::CharOf(second[0]), 'I');
}

class SideDisplayTest : public DrawTest {};

// The attack is split into rows of twelve and singles: 30 / 12 = 2 rows with 6 left over. A part
// that comes to zero loses both its icon and its number, as 24 shows for the singles and 11 for
// the rows.
TEST_F(SideDisplayTest, AnnouncedAttackShowsSinglesRowsAndNeutralize) {
    const struct {
        int announced, neutralize;
        const char* singles;
        const char* rows;
        uint32_t neutralizeColour;  // 0: no icon
    } cases[] = {
        {30, 0, "6", "2", 0},
        {24, 0, "", "2", 0},
        {11, 4, "11", "", 0xFF8B99DA},
        {0, 5, "", "", 0xFFDA8B97},
    };
    const float x = 100, y = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.announced);
        ClearBatches();
        Side(0).shownAnnounced = c.announced;
        Side(0).announcedNeutralize = c.neutralize;
        Side(0).frameCounter = 0;
        Side(0).DrawAnnouncedAttack(x, y);
        const auto e2 = Effect2();
        const auto text = Text();
        EXPECT_EQ(At(e2, x + 16, y + 8).size(), c.singles[0] ? 1u : 0u);
        EXPECT_EQ(At(e2, x + 64, y).size(), c.rows[0] ? 1u : 0u);
        std::string singles, rows;
        for (const LunaQuad& q : text) {
            // Putting each character at the front restores reading order when a number is queued
            // from its last digit. The x limits keep the singles, the rows and the neutralize
            // digit at x + 160 apart, as they share one height.
            if (q.dst.y == y + 16 && q.dst.x < x + 64) singles.insert(singles.begin(), drawtest::CharOf(q));
            if (q.dst.y == y + 16 && q.dst.x >= x + 64 && q.dst.x < x + 144)
                rows.insert(rows.begin(), drawtest::CharOf(q));
        }
        EXPECT_EQ(singles, c.singles);
        EXPECT_EQ(rows, c.rows);
        const auto icon = At(e2, x + 144, y);
        EXPECT_EQ(icon.size(), c.neutralizeColour ? 1u : 0u);
        const auto digit = At(text, x + 160, y + 16);
        // The digit is read by index below, so a missing one must stop the test.
        ASSERT_EQ(digit.size(), c.neutralizeColour ? 1u : 0u);
        if (c.neutralizeColour) {
            EXPECT_EQ(digit[0].colour, c.neutralizeColour);
            EXPECT_EQ(digit[0].src.h, 16.0f);  // tall digits
        }
    }
}

// Both icons use step frameCounter / 2 and repeat after four steps. The single's cells form a 2 x
// 2 block, the row's cells a strip 32 pixels apart: frame 4 is step 2, which gives (64, 16) and 96
// + 2 x 32 = 160. Frame 8 is back at the start.
TEST_F(SideDisplayTest, WarningIconsStepEveryTwoFrames) {
    const struct {
        int frame;
        float singleX, singleY, rowX;
    } cases[] = {{0, 64, 0, 96}, {1, 64, 0, 96}, {2, 80, 0, 128}, {4, 64, 16, 160}, {6, 80, 16, 192}, {8, 64, 0, 96}};
    Side(0).shownAnnounced = 13;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        ClearBatches();
        Side(0).frameCounter = c.frame;
        Side(0).DrawAnnouncedAttack(0, 0);
        const auto e2 = Effect2();
        EXPECT_EQ(Count(e2, {16, 8, 16, 16}, {c.singleX, c.singleY, 16, 16}), 1);
        EXPECT_EQ(Count(e2, {64, 0, 32, 32}, {c.rowX, 0, 32, 32}), 1);
    }
}

class NextBoxTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        Player& p = Side(0);
        // A piece takes two entries of the sequence, so the 256 entries hold 128 pieces before the
        // sequence repeats.
        for (int i = 0; i < 256; ++i) p.colourSequence[i] = 1 + (i / 2) % 4;  // piece n is colour 1 + n mod 4
        for (int i = 0; i < 16; ++i) p.shapePattern[i] = 0;
        p.pieceCounter = 5;
    }
    // The block quads of the box at (0, 0), as (x, y, h, source y).
    static std::vector<std::vector<float>> Cells() {
        std::vector<std::vector<float>> out;
        for (const LunaQuad& q : drawtest::Queued(GameResources::blockBatch))
            out.push_back({q.dst.x, q.dst.y, q.dst.h, q.src.y});
        return out;
    }
};

// With pieceCounter at 5, piece 5 is the next to come and takes the upper place, with piece 6
// following 48 pixels below.
TEST_F(NextBoxTest, ShowsTwoPiecesInPlay) {
    Player& p = Side(0);
    p.state = PS_AIMING;
    p.shapePattern[6] = 3;  // piece 6 holds four crystals
    p.DrawNext(0, 0);
    EXPECT_EQ(Count(Effect1(), {0, 0, 64, 112}, {0, 0, 15, 15}), 1);
    // Piece 5 (colour 2) at 32, piece 6 (colour 3) at 80 and 64.
    const std::vector<std::vector<float>> expected = {{16, 32, 16, 64},  {32, 32, 16, 64},  {16, 80, 16, 128},
                                                      {32, 80, 16, 128}, {16, 64, 16, 128}, {32, 64, 16, 128}};
    EXPECT_EQ(Cells(), expected);
}

// The slide covers the 48 pixels between two places while waitCounter runs from 20 to 0, which is
// 2.4 pixels a count: (20 - 5) x 2.4 = 36. Piece 5 therefore moves from 32 to -4, and piece 7
// enters from 128 at 92.
TEST_F(NextBoxTest, PiecesSlideUpAndAreClippedToTheBox) {
    Player& p = Side(0);
    p.state = PS_TURN_END;
    p.waitCounter = 5;  // slid up by 36 pixels
    p.DrawNext(0, 0);
    // Piece 5's bottom cells (v = -4) lose their top 4 rows; piece 6 at 44;
    // piece 7 (v = 92) shows in full.
    const std::vector<std::vector<float>> expected = {{16, 0, 12, 68},   {32, 0, 12, 68},   {16, 44, 16, 128},
                                                      {32, 44, 16, 128}, {16, 92, 16, 192}, {32, 92, 16, 192}};
    EXPECT_EQ(Cells(), expected);

    ClearBatches();
    // The box is 112 pixels high. A cell at 116 lies wholly below it, and one at 100 would end at
    // 116, so 12 of its 16 rows are left. Clipping at the bottom shortens the quad but leaves its
    // source y at 192.
    p.waitCounter = 15;     // slid up by 12: piece 7 at 116 is left out
    p.shapePattern[7] = 1;  // its top-left cell (v = 100) loses its bottom 4 rows
    p.DrawNext(0, 0);
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[4], (std::vector<float>{16, 100, 12, 192}));
}

// Before play the box starts one piece earlier, at pieceCounter - 1, so counter 1 shows pieces 0
// and 1. A waitCounter of 120 is still ahead of the slide, which leaves both pieces at their
// resting places.
TEST_F(NextBoxTest, BeforePlayTheFirstPieceIsTheOneInHand) {
    Player& p = Side(0);
    p.state = PS_RESET;
    p.pieceCounter = 1;
    p.waitCounter = 120;
    p.DrawNext(0, 0);
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0][3], 0.0f);  // piece 0, colour 1
}

TEST_F(NextBoxTest, BeforeTheFirstDealTheBoxWrapsToTheLastPiece) {
    // After the scene's reset a side rests before play with piece counter 0:
    // the piece "in hand" is then piece -1, read as piece 255.
    Player& p = Side(0);
    p.state = PS_RESET;
    p.pieceCounter = 0;
    p.waitCounter = 0;
    // Piece -1 starts at entry -2, which wraps to 254 in a sequence of 256. The two halves get
    // different colours so that the source rows checked below, 192 and 128, prove that both
    // entries were read in order.
    p.colourSequence[254] = 4;
    p.colourSequence[255] = 3;
    p.shapePattern[15] = 0;
    p.DrawNext(0, 0);
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 4u);  // pieces 0 and 1 after the slide
    ClearBatches();
    // At 40 the slide has not begun, so the wrapped piece is still in the upper place; at 0,
    // above, it had already left the box.
    p.waitCounter = 40;
    p.DrawNext(0, 0);
    const auto before = Cells();
    ASSERT_EQ(before.size(), 4u);
    EXPECT_EQ(before[0][3], 192.0f);
    EXPECT_EQ(before[1][3], 128.0f);
}

// In these states the box keeps its background quad but shows no piece.
TEST_F(NextBoxTest, EmptyOutsideTheTurn) {
    for (int state : {PS_WON, PS_OUT, PS_WIN_BANNER, PS_LOSE_BANNER}) {
        ClearBatches();
        Side(0).state = state;
        Side(0).DrawNext(0, 0);
        EXPECT_TRUE(Block().empty());
        EXPECT_EQ(Effect1().size(), 1u);
    }
}

// The bars stand on y 68, the lower edge of the 48 pixel panel, and grow upward. The three charts
// are 96 pixels wide each, with 16, 4 and 16 bars, so a bar is 6, 24 or 6 pixels wide.
TEST_F(SideDisplayTest, ProfileBarsFollowTheBonusTables) {
    Player& p = Side(0);
    for (int i = 0; i < 24; ++i) p.chainBonus[i] = 8 * i + 3;
    for (int i = 0; i < 4; ++i) p.colourBonus[i] = 3 * i;
    for (int i = 0; i < 16; ++i) p.connectBonus[i] = i;
    for (int i = 0; i < 16; ++i) p.shapePattern[i] = i % 4;
    p.DrawProfile(10, 20, 0xFF112233, 0xFF445566, 0xFF778899);
    const auto e2 = Effect2();
    // One panel, the bars of the three charts and sixteen shape chips. The chain chart takes 16
    // bars although 24 bonuses are filled in, and a bonus of 0 still counts as a bar.
    ASSERT_EQ(e2.size(), 1u + 16 + 4 + 16 + 16);
    EXPECT_EQ(Count(e2, {10, 20, 288, 48}, {0, 0, 4, 4}), 1);
    EXPECT_EQ(e2[0].colour, 0xFF112233u);
    // chainBonus[5] = 43: height 10.
    EXPECT_EQ(Count(e2, {10 + 30, 68 - 10, 6, 10}, {0, 0, 4, 4}), 1);
    // colourBonus[3] = 9: height 18.
    EXPECT_EQ(Count(e2, {10 + 96 + 72, 68 - 18, 24, 18}, {0, 0, 4, 4}), 1);
    // connectBonus[10] = 10: height 26.6.
    EXPECT_EQ(Count(e2, {10 + 192 + 60, 68 - 26.6f, 6, 26.6f}, {0, 0, 4, 4}), 1);
    // The chip of shape 3 at step 3.
    EXPECT_EQ(Count(e2, {10 + 1 + 54, 76, 16, 16}, {368, 16, 16, 16}), 1);
    for (const LunaQuad& q : e2) {
        // Width is enough to pick out the bars, since the panel is 288 pixels wide and the chips
        // are 16.
        if (q.dst.w == 6 || q.dst.w == 24) {
            EXPECT_EQ(q.colour, 0xFF778899u);
        }
    }
    EXPECT_EQ(Row(Text(), 21), "CHAIN COLOR CONNECT");
}

}  // namespace
