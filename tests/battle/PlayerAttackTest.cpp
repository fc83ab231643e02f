// SOL CHARGE, neutralizing, sending, garbage drops, gauges and display easing.
#include <set>
#include "BattleFixture.h"

namespace {

// Both sides are in play with STELLA at 200. The tests act on p, side 0, and look for the effects
// of its attacks on q, side 1.
class AttackTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartPlay();
        p = &Side(0);
        q = &Side(1);
    }

    Player* p = nullptr;
    Player* q = nullptr;
};

// Bullets and strength of the announced attack and of the side's own charge, before and after they
// are set off against each other.
struct OffsetCase {
    int32_t announced, announcedStrength, charge, chargeStrength;
    int32_t wantAnnounced, wantAnnouncedStrength, wantCharge, wantChargeStrength;
};

class NeutralizeOffset : public AttackTest, public ::testing::WithParamInterface<OffsetCase> {};

// Bullets and strength are each subtracted, and the side with more bullets keeps the rest. In the
// first case 10 - 4 leaves 6 bullets and 3 - 1 leaves strength 2.
TEST_P(NeutralizeOffset, LargerSideKeepsTheDifference) {
    const OffsetCase& c = GetParam();
    p->announcedBullets = c.announced;
    p->announcedNeutralize = c.announcedStrength;
    p->solChargeBullets = c.charge;
    p->solChargeNeutralize = c.chargeStrength;
    p->Neutralize(false);
    EXPECT_EQ(p->announcedBullets, c.wantAnnounced);
    EXPECT_EQ(p->announcedNeutralize, c.wantAnnouncedStrength);
    EXPECT_EQ(p->solChargeBullets, c.wantCharge);
    EXPECT_EQ(p->solChargeNeutralize, c.wantChargeStrength);
}

// The third and fifth cases show that strength does not fall below 1 while bullets are left: 2 - 5
// and 1 - 3 both give 1. Where no bullets are left the strength is 0 too, as in the tie of 5
// against 5 and in the last case, a charge of strength 3 without bullets.
INSTANTIATE_TEST_SUITE_P(Amounts, NeutralizeOffset,
                         ::testing::Values(OffsetCase{10, 3, 4, 1, 6, 2, 0, 0}, OffsetCase{5, 2, 5, 4, 0, 0, 0, 0},
                                           OffsetCase{4, 5, 9, 2, 0, 0, 5, 1}, OffsetCase{4, 1, 9, 6, 0, 0, 5, 5},
                                           OffsetCase{9, 1, 2, 3, 7, 1, 0, 0}, OffsetCase{0, 0, 0, 3, 0, 0, 0, 0}));

TEST_F(AttackTest, WaveChargeAgainstAnAnnouncedAttackShowsTheNeutralizeNumber) {
    p->announcedBullets = 10;
    p->announcedNeutralize = 3;
    p->chain = 1;
    p->attackPoints = 240;  // STELLA 200: 480 points, 4 bullets
    // With true, the attack points are first turned into bullets, which then meet the announced
    // attack: 10 - 4 = 6. The first wave brings a strength of 1, so 3 falls to 2, and nothing
    // remains as charge.
    p->Neutralize(true);
    EXPECT_EQ(p->announcedBullets, 6);
    EXPECT_EQ(p->announcedNeutralize, 2);
    EXPECT_EQ(p->solChargeBullets, 0);
    EXPECT_EQ(p->solChargeNeutralize, 0);
    const ObjectRecord* number = RecordAt(p->originX + 136, p->originY - 64);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->reg[0], 1);
    EXPECT_EQ(number->angle, 0x4000);
}

TEST_F(AttackTest, ReceivedAttackStartsTheDropDelayOnlyWhenNoneWasAnnounced) {
    q->ReceiveAttack(20, 2);
    EXPECT_EQ(q->dropDelay, 60);
    // An odd value in mid-countdown shows that the second attack leaves the delay alone. Its
    // bullets and strength are added to those already waiting, so a stream of attacks cannot put
    // off the drop.
    q->dropDelay = 13;
    q->ReceiveAttack(5, 1);
    EXPECT_EQ(q->dropDelay, 13);
    EXPECT_EQ(q->announcedBullets, 25);
    EXPECT_EQ(q->announcedNeutralize, 3);
}

// What is sent, and the sender's gauge afterwards, starting from 24000.
struct SendCase {
    int32_t bullets, strength;
    int32_t gauge;
};

class SpiritDamage : public AttackTest, public ::testing::WithParamInterface<SendCase> {};

TEST_P(SpiritDamage, SendLowersTheSendersGaugeAndAnnouncesOnTheOtherSide) {
    const SendCase& c = GetParam();
    p->solChargeBullets = c.bullets;
    p->solChargeNeutralize = c.strength;
    // NextPiece sends the waiting charge: it lowers the gauge, empties the charge and announces
    // the bullets on the other side, where the drop delay starts.
    p->NextPiece();
    EXPECT_EQ(p->spiritGauge, c.gauge);
    EXPECT_EQ(p->solChargeBullets, 0);
    EXPECT_EQ(q->announcedBullets, c.bullets);
    EXPECT_EQ(q->announcedNeutralize, c.strength);
    EXPECT_EQ(q->dropDelay, 60);
}

// The cost does not grow evenly with the bullets: 10 bullets of strength 1 cost 11, but 288
// bullets of the same strength cost 865.
INSTANTIATE_TEST_SUITE_P(Sends, SpiritDamage,
                         ::testing::Values(SendCase{300, 5, 24000 - 901}, SendCase{3000, 2, 24000 - 3000},
                                           SendCase{10, 1, 24000 - 11}, SendCase{288, 1, 24000 - 865}));

TEST_F(AttackTest, SpiritDamageCountsWhatTheOtherSideHasAnnounced) {
    q->announcedBullets = 30;
    q->announcedNeutralize = 2;
    p->solChargeBullets = 10;
    p->solChargeNeutralize = 1;
    p->ApplyChargeToSpiritGauge();
    // The cost is taken from both amounts together, 30 + 10 = 40 bullets of strength 2 + 1 = 3.
    // The charge alone would cost only 11, as in the send of 10 bullets above.
    EXPECT_EQ(p->spiritGauge, 24000 - (9 + 40));
}

TEST_F(AttackTest, DisabledSpiritBreakthroughKeepsTheGauge) {
    p->spiritBreakthroughEnabled = 0;
    p->solChargeBullets = 300;
    // The switch stops only the loss of gauge. The bullets still reach the other side.
    p->NextPiece();
    EXPECT_EQ(p->spiritGauge, 24000);
    EXPECT_EQ(q->announcedBullets, 300);
}

TEST_F(AttackTest, SpiritBreakthroughWinsTheRound) {
    // The same send costs 901 in the cases above, far more than the 100 left here. The gauge stops
    // at 0 instead of going negative.
    p->spiritGauge = 100;
    SetGrid(*p, 0, {"RG"});
    p->solChargeBullets = 300;
    p->solChargeNeutralize = 5;
    // Entering PS_AIMING is enough to send the charge, so the round can be won inside this one
    // call. The field is cleared, the win recorded and the other side put out before it returns.
    p->SetState(PS_AIMING);
    EXPECT_EQ(p->state, PS_WON);
    EXPECT_EQ(p->spiritGauge, 0);
    EXPECT_EQ(p->winRecord.byKind[WIN_SPIRIT], 1);
    EXPECT_TRUE(GridToStrings(*p, 0).empty());
    EXPECT_NE(RecordAt(p->originX + 96, p->originY + 192), nullptr);
    EXPECT_EQ(g_Main.phase, PHASE_ROUND_OVER);
    EXPECT_EQ(g_Main.winner, 0);
    EXPECT_EQ(q->state, PS_OUT);
    EXPECT_EQ(q->announcedBullets, 300);  // the send goes on
}

TEST_F(AttackTest, KillGaugeBreaksThroughBelowZeroUnlessDisabled) {
    p->killGauge = 10;
    p->state = PS_LANDED;
    // Y* is one excited crystal, so the twelve characters are eleven crystals. That is one more
    // than the gauge of 10 holds, and the first check shows that a disabled gauge loses nothing.
    SetGrid(*p, 0, {"Y*YYYYYYYYYY"});
    p->killBreakthroughEnabled = 0;
    p->CheckChain(0);
    EXPECT_EQ(p->killGauge, 10);
    EXPECT_EQ(p->state, PS_ERASING);

    p->killBreakthroughEnabled = 1;
    // The first wave left the side in PS_ERASING, so the state is put back before the next check.
    p->state = PS_LANDED;
    SetGrid(*p, 0, {"Y*YYYYYYYYYY", "G"});  // 11 crystals
    p->CheckChain(0);
    EXPECT_EQ(p->killGauge, 0);
    EXPECT_EQ(p->state, PS_WON);
    EXPECT_EQ(p->winRecord.byKind[WIN_KILL], 1);
    EXPECT_NE(RecordAt(p->originX + 96, p->originY + 192), nullptr);
    EXPECT_EQ(q->state, PS_OUT);
}

// One drop: the announced attack and the start index in the permutation, then the rows and columns
// filled, the look of the crystals, what stays announced, the number of different colours and
// STELLA afterwards.
struct DropCase {
    const char* name;
    int32_t bullets, strength, startIndex;
    int32_t fullRows;
    std::vector<int> partialColumns;
    bool excited;
    int32_t seal;
    int32_t leftBullets, leftStrength;
    size_t colours;
    int32_t stella;
};

class GarbageDrop : public AttackTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(GarbageDrop, PlacesRowsAboveTheFieldAndKeepsTheRestAnnounced) {
    const DropCase& c = GetParam();
    // 7 and 256 have no common factor, so this gives each number from 0 to 255 once: a mixed but
    // repeatable order.
    for (int i = 0; i < 256; ++i) p->garbagePermutation[i] = (i * 7 + 3) % 256;
    p->permutationIndex = c.startIndex;
    p->announcedBullets = c.bullets;
    p->announcedNeutralize = c.strength;
    g_Main.stella = 200;
    p->DropBullets();
    std::set<int32_t> colours;
    for (int r = 0; r < c.fullRows; ++r) {
        for (int col = 0; col < kColumns; ++col) {
            // Bullets enter from row 24 upward, above the 24 rows of the field, and fall from
            // there.
            const FieldCell& cell = p->fields[0][col][24 + r];
            ASSERT_NE(cell.content, 0) << "row " << 24 + r << " column " << col;
            EXPECT_EQ(cell.excited, c.excited ? 1 : 0);
            EXPECT_EQ(cell.seal, c.seal);
            colours.insert(cell.content);
        }
    }
    const int partialRow = 24 + c.fullRows;
    std::vector<int> partial;
    for (int col = 0; col < kColumns; ++col) {
        // The row after the last full one holds the remainder: 30 bullets are two rows of 12 and 6
        // more. Its columns are collected in rising order, whatever the order they were filled in.
        const FieldCell& cell = p->fields[0][col][partialRow];
        if (cell.content == 0) continue;
        partial.push_back(col);
        colours.insert(cell.content);
        EXPECT_EQ(cell.excited, c.excited ? 1 : 0);
    }
    EXPECT_EQ(partial, c.partialColumns);
    // Nothing may lie above the partial row. Looking at column 0 alone is enough only for a
    // further row that reaches that column.
    EXPECT_EQ(p->fields[0][0][partialRow + 1].content, 0);
    EXPECT_EQ(colours.size(), c.colours);
    EXPECT_EQ(p->announcedBullets, c.leftBullets);
    EXPECT_EQ(p->announcedNeutralize, c.leftStrength);
    EXPECT_EQ(p->dropped, 1);
    EXPECT_EQ(g_Main.stella, c.stella);
}

// Strength 6 drops 8 rows, or 96 bullets, and keeps 104 with strength 3. Strength 1 drops 24 rows,
// or 288, and keeps 12. STELLA loses one per bullet but stops at 100: 200 - 96 = 104, while 200 -
// 288 gives 100. In the wrapping case ten bullets fill columns 7 to 11 and go on at 0 to 4.
INSTANTIATE_TEST_SUITE_P(
    Drops, GarbageDrop,
    ::testing::Values(DropCase{"ThirtyTwoColours", 30, 2, 0, 2, {0, 1, 2, 3, 4, 5}, true, 0, 0, 0, 2, 170},
                      DropCase{"TwoHundredSealed", 200, 6, 0, 8, {}, false, 2, 104, 3, 4, 104},
                      DropCase{"ThreeHundredOneColour", 300, 1, 0, 24, {}, true, 0, 12, 1, 1, 100},
                      DropCase{
                          "PartialRowWraps", 10, 3, 7, 0, {0, 1, 2, 3, 4, 7, 8, 9, 10, 11}, true, 0, 0, 0, 3, 190}),
    [](const ::testing::TestParamInfo<DropCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(AttackTest, GarbageWaitsForTheDelayAQuietTurnAndDropsOncePerPiece) {
    // As in the table above, 200 bullets of strength 6 do not fit in one drop. 96 fall first, and
    // the other 104 wait for a later piece.
    p->ReceiveAttack(200, 6);
    int drops = 0;
    int32_t pieceAtLastDrop = -1;
    int32_t announced = p->announcedBullets;
    for (int f = 1; f <= 260; ++f) {
        const int32_t before = p->state;
        // The button is held all the time, so pieces keep being shot and landing, and turns end at
        // which garbage may drop.
        Step(*p, {BTN_A});
        // A fall in the announced amount is the sign of a drop. The state before the update is
        // needed because the drop itself takes the side from PS_LANDED to PS_FALLING within that
        // update.
        if (p->announcedBullets < announced) {
            ++drops;
            EXPECT_GE(f, 60) << "drop " << drops;
            EXPECT_EQ(before, PS_LANDED);
            EXPECT_EQ(p->state, PS_FALLING);
            EXPECT_GT(p->pieceCounter, pieceAtLastDrop) << "two drops for one piece";
            pieceAtLastDrop = p->pieceCounter;
            announced = p->announcedBullets;
        }
    }
    EXPECT_EQ(drops, 2);
    EXPECT_EQ(p->announcedBullets, 0);
}

TEST_F(AttackTest, TurnWithChainsRaisesStellaInsteadOfDropping) {
    p->state = PS_LANDED;
    p->announcedBullets = 30;
    p->announcedNeutralize = 6;
    // With the delay run out and 30 bullets waiting, only the chain of this turn holds the garbage
    // back.
    p->dropDelay = 0;
    SetGrid(*p, 0, {"R*RR"});
    p->CheckChain(0);
    ASSERT_EQ(p->chain, 1);
    // The second check finds nothing excited and so ends the turn. Since the chain is 1, STELLA
    // rises by 2 and all 30 bullets stay announced. The small wave earned no bullet that could
    // have reduced them.
    p->state = PS_LANDED;
    p->CheckChain(0);
    EXPECT_EQ(p->state, PS_TURN_END);
    EXPECT_EQ(p->announcedBullets, 30);
    EXPECT_EQ(g_Main.stella, 202);
    EXPECT_TRUE(GridToStrings(*p, 0).empty());
}

TEST_F(AttackTest, ChargeShotAimsAtTheOtherFieldOrItsOwnInKillBreakthrough) {
    p->solChargeBullets = 400;
    p->SpawnChargeShot();
    ObjectRecord* shot = RecordAt(276.0f, 320.0f);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->freg[0], 528.0f);
    // The size carried by the shot stops at 288, 24 rows of 12, although 400 bullets are charged.
    EXPECT_EQ(shot->reg[1], 288);
    // The next shot starts from the same point and RecordAt returns the first live match, so this
    // one has to go or it would be found again.
    shot->state = OBJ_REMOVED;

    g_Main.battleMode = MODE_KILL_BREAKTHROUGH;
    p->solChargeBullets = 20;
    p->solChargeNeutralize = 1;
    p->NextPiece();
    shot = RecordAt(276.0f, 320.0f);
    ASSERT_NE(shot, nullptr);
    // In this mode the shot flies to x 112 in the side's own half instead of 528, and the bullets
    // are announced on the sender.
    EXPECT_EQ(shot->freg[0], 112.0f);
    EXPECT_EQ(p->announcedBullets, 20);
    EXPECT_EQ(q->announcedBullets, 0);
}

TEST_F(AttackTest, ErasedCrystalsFlyToTheChargeOrToTheAnnouncedAttack) {
    // Nothing is announced yet, so the crystal flies to the side's own charge at x 276, with
    // reg[2] at 0.
    p->SpawnEraseEffect(10, 0, 100.0f, 100.0f, LINK_UP);
    const ObjectRecord* home = RecordAt(100.0f, 100.0f);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->freg[0], 276.0f);
    EXPECT_EQ(home->reg[2], 0);
    EXPECT_EQ(home->reg[5], static_cast<int32_t>(LINK_UP));

    p->announcedBullets = 12;
    p->waveErased = 2;
    // The other x keeps this record apart from the first one, which is still live. With an attack
    // announced, the target is now the announcement above the field and reg[2] is 1.
    p->SpawnEraseEffect(10, 0, 120.0f, 100.0f, 0);
    const ObjectRecord* aimed = RecordAt(120.0f, 100.0f);
    ASSERT_NE(aimed, nullptr);
    EXPECT_EQ(aimed->freg[0], p->originX + 80);
    EXPECT_EQ(aimed->freg[1], p->originY - 80);
    EXPECT_EQ(aimed->reg[2], 1);
}

TEST_F(AttackTest, CrystalsBecomeIngotsAndTheFieldEmpties) {
    SetGrid(*p, 0, {"G", "RR"});
    // The links have to be current before the change, because each ingot takes over the link of
    // its crystal.
    p->UpdateLinks(0);
    p->CrystalsToIngots();
    EXPECT_TRUE(GridToStrings(*p, 0).empty());
    // The middle of column 1, row 0: 1 * 16 + 8 = 24 across and 384 - 8 = 376 down. This R is
    // joined to the one on its left.
    const ObjectRecord* ingot = RecordAt(p->originX + 24, p->originY + 376);
    ASSERT_NE(ingot, nullptr);
    EXPECT_EQ(ingot->reg[1], 0);
    EXPECT_EQ(ingot->reg[2], 1);
    EXPECT_EQ(ingot->reg[4], static_cast<int32_t>(LINK_LEFT));
}

TEST_F(AttackTest, DisplayedChargeEasesByItsStep) {
    p->solChargeBullets = 100;
    p->easingStep = 12;
    p->easingDelay = 2;
    std::vector<int32_t> shown;
    for (int i = 0; i < 11; ++i) {
        p->UpdateDisplayCounters();
        shown.push_back(p->shownCharge);
    }
    // The delay of 2 holds the display at 0 for two calls. Eight steps of 12 then reach 96, and
    // the last step is cut to 4 so that it does not pass 100.
    const std::vector<int32_t> expected = {0, 0, 12, 24, 36, 48, 60, 72, 84, 96, 100};
    EXPECT_EQ(shown, expected);
}

TEST_F(AttackTest, DisplayedAnnouncementStepsByOneForSmallGaps) {
    p->announcedBullets = 5;
    p->UpdateDisplayCounters();
    EXPECT_EQ(p->easingStep, 1);
    EXPECT_EQ(p->shownAnnounced, 1);
    // The step is chosen anew for the new gap: 40 - 1 = 39 is wide enough for steps of 12, so the
    // display goes from 1 to 13.
    p->announcedBullets = 40;
    p->UpdateDisplayCounters();
    EXPECT_EQ(p->easingStep, 12);
    EXPECT_EQ(p->shownAnnounced, 13);
}

}  // namespace
