// The league of character pairings and its diagram file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include "LunaHeadless.h"
#include "automaton/AutomatonFixture.h"

namespace {

// Works on g_Main directly: a test sets the current pair and both win counts, takes a league step
// or writes the diagram, then reads back the table, the pair and the file. Cell [a][b] of the
// table holds the wins of a against b, so one pairing fills two mirrored cells. The expected line
// counts and zero cells rely on each test starting with an empty table and no diagram file.
class League : public AutomatonTest {
protected:
    // The sum of the two counts is the number of rounds played, which decides whether a pairing is
    // finished: 10 + 9 goes on, 12 + 8 ends it.
    static void SetWins(int32_t left, int32_t right) {
        g_Main.players[0].winRecord.count = left;
        g_Main.players[1].winRecord.count = right;
    }

    // The pair (a, b) is current: its characters on the sides, no wins yet.
    static void ExpectPairInstalled(int32_t a, int32_t b) {
        EXPECT_EQ(g_Main.leaguePairA, a);
        EXPECT_EQ(g_Main.leaguePairB, b);
        EXPECT_EQ(g_Main.players[0].charactor, a);
        EXPECT_EQ(g_Main.players[1].charactor, b);
        EXPECT_EQ(g_Main.players[0].winRecord.count, 0);
        EXPECT_EQ(g_Main.players[1].winRecord.count, 0);
    }

    static std::string DiagramPath() { return harness::WorkDir() + "diagram.txt"; }

    static std::vector<std::string> DiagramLines() {
        // Binary mode leaves the carriage return in the line, since getline removes only the line
        // feed. ExpectCrLfLine depends on it.
        std::ifstream in(DiagramPath(), std::ios::binary);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line)) lines.push_back(line);
        return lines;
    }

    // A line as read up to its line feed: 51 formatted characters and the
    // carriage return of its CR LF line end, 53 bytes on disk.
    static void ExpectCrLfLine(const std::string& line, int row) {
        // Seventeen entries of three characters make 51, and the carriage return makes 52. A
        // failed ASSERT leaves only this helper, so the calling test goes on to its next row.
        ASSERT_EQ(line.size(), 52u) << "row " << row;
        EXPECT_EQ(line.back(), '\r') << "row " << row;
        EXPECT_EQ(line.find('\r'), 51u) << "row " << row;
    }

    // The entries of one diagram line: 16 table entries and the total.
    static std::vector<int> Entries(const std::string& line) {
        // Extraction by >> skips blanks and the trailing carriage return alike, so a line can be
        // passed in as it was read.
        std::istringstream in(line);
        std::vector<int> out;
        int v;
        while (in >> v) out.push_back(v);
        return out;
    }
};

TEST_F(League, PairingGoesOnUntilTwentyRounds) {
    g_Main.leaguePairA = 0;
    g_Main.leaguePairB = 3;
    // Nineteen rounds are one short, so the step must store nothing and leave the counts standing.
    SetWins(10, 9);
    g_Main.LeagueStep();
    EXPECT_EQ(g_Main.leaguePairB, 3);
    EXPECT_EQ(g_Main.leagueTable[0][3], 0);
    EXPECT_EQ(g_Main.players[0].winRecord.count, 10);
}

TEST_F(League, FinishedPairingIsRecordedAndTheNextOneInstalled) {
    g_Main.leaguePairA = 0;
    g_Main.leaguePairB = 3;
    SetWins(12, 8);
    g_Main.LeagueStep();
    EXPECT_EQ(g_Main.leagueTable[0][3], 12);
    EXPECT_EQ(g_Main.leagueTable[3][0], 8);
    ExpectPairInstalled(0, 4);
}

TEST_F(League, LastOpponentOfARowLeadsToTheNextRow) {
    g_Main.leaguePairA = 0;
    // A row ends with opponent 15, and the next row begins one past its own character. After (0,
    // 15) comes (1, 2), because (1, 0) was already played as (0, 1).
    g_Main.leaguePairB = 15;
    SetWins(20, 0);
    g_Main.LeagueStep();
    EXPECT_EQ(g_Main.leaguePairA, 1);
    EXPECT_EQ(g_Main.leaguePairB, 2);
    EXPECT_EQ(g_Main.players[0].charactor, 1);
    EXPECT_EQ(g_Main.players[1].charactor, 2);
    EXPECT_FALSE(LunaHeadless::ExitRequested());
}

TEST_F(League, LastPairingWritesTheDiagramAndEndsTheProgram) {
    // With the second character above the first, (14, 15) is the last pair of sixteen characters.
    g_Main.leaguePairA = 14;
    g_Main.leaguePairB = 15;
    SetWins(9, 11);
    g_Main.LeagueStep();
    EXPECT_TRUE(LunaHeadless::ExitRequested());
    const std::vector<std::string> lines = DiagramLines();
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(Entries(lines[14])[15], 9);
    EXPECT_EQ(Entries(lines[15])[14], 11);
    // The pair turns to (1, 0) and the sides take those characters.
    ExpectPairInstalled(1, 0);
}

TEST_F(League, DiagramAppendsSixteenCrLfLinesOfFiftyThreeBytes) {
    {
        // An existing line shows that the diagram is appended rather than replaced. It is 15 bytes
        // long, so the file should end at 15 + 16 * 53 = 863 bytes.
        std::ofstream earlier(DiagramPath());
        earlier << "earlier league\n";
    }
    for (int a = 0; a < 16; ++a) {
        for (int b = a + 1; b < 16; ++b) {
            g_Main.leagueTable[a][b] = (a + b) % 21;
            // Mirrored cells add up to 20 as after a finished pairing: (1, 2) gets 3 and (2, 1)
            // gets 17.
            g_Main.leagueTable[b][a] = 20 - (a + b) % 21;
        }
    }
    g_Main.WriteDiagram();
    EXPECT_TRUE(LunaHeadless::ExitRequested());
    const std::vector<std::string> lines = DiagramLines();
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[0], "earlier league");
    EXPECT_EQ(std::filesystem::file_size(DiagramPath()), std::string("earlier league\n").size() + 16u * 53u);
    for (int a = 0; a < 16; ++a) {
        const std::string& line = lines[1 + a];
        ExpectCrLfLine(line, a);
        const std::vector<int> entries = Entries(line);
        ASSERT_EQ(entries.size(), 17u);
        // Starting at 1 cancels the -1 printed on the diagonal, so the total is wins alone.
        // Fifteen opponents at 20 rounds give at most 300, which still fits three characters.
        int total = 1;
        for (int b = 0; b < 16; ++b) {
            total += entries[b];
            // The expected entry comes from the mirrored cell, so a diagram with rows and columns
            // exchanged would fail.
            const int expected = (a == b) ? -1 : 20 - g_Main.leagueTable[b][a];
            EXPECT_EQ(entries[b], expected) << a << "," << b;
        }
        EXPECT_EQ(entries[16], total);
        EXPECT_GE(total, 0);
        EXPECT_LE(total, 300);
    }
    // Row 0 holds the diagonal and then 1 and 2; each number is two wide and followed by a blank.
    EXPECT_EQ(lines[1].substr(0, 9), "-1  1  2 ");
}

TEST_F(League, UnwritableDiagramShowsAMessageAndStillEnds) {
    // A directory under the diagram's name makes opening the file for writing fail.
    std::filesystem::create_directory(DiagramPath());
    g_Main.WriteDiagram();
    ASSERT_EQ(LunaHeadless::MessageBoxes().size(), 1u);
    EXPECT_EQ(LunaHeadless::MessageBoxes()[0].caption, "test");
    EXPECT_EQ(LunaHeadless::MessageBoxes()[0].text, "ダイアグラムの結果の出力に失敗しました");
    EXPECT_TRUE(LunaHeadless::ExitRequested());
}

// The rematch of a battle between two computer sides takes the league step
// only while the fast flag is set.
TEST_F(League, RematchRunsTheLeagueOnlyInFastMode) {
    // The slow pass goes first, while the fast pass hasn't yet written 15 into the cell that must
    // still be 0.
    for (bool fast : {false, true}) {
        StartAutomatonBattle(4, LEVEL_FRAWLESS);
        g_Game.fastFlag = fast;
        g_Main.leaguePairA = 2;
        g_Main.leaguePairB = 5;
        // 15 + 5 completes the twenty rounds, so in fast mode the step stores 15 and moves the
        // pair from (2, 5) to (2, 6).
        SetWins(15, 5);
        g_Main.phase = PHASE_RESULT;
        g_Main.frame = 61;
        g_Main.Update();
        EXPECT_EQ(g_Main.phase, PHASE_COUNTDOWN);
        EXPECT_EQ(g_Main.leagueTable[2][5], fast ? 15 : 0) << fast;
        EXPECT_EQ(g_Main.players[1].charactor, fast ? 6 : 1) << fast;
    }
}

// The last pairing played out in whole battles: twenty rounds between
// characters 14 and 15, then the diagram and the end of the program.
TEST_F(League, LatePairingPlaysTwentyRoundsAndWritesTheTable) {
    StartAutomatonBattle(8, LEVEL_FRAWLESS, 14, 15);
    g_Game.fastFlag = true;
    g_Main.leaguePairA = 14;
    g_Main.leaguePairB = 15;
    // Advancing one frame at a time lets the loop stop as soon as the exit is requested. The limit
    // of 20000 turns a league that never ends into a failure of the next check instead of a hang.
    for (int frame = 0; frame < 20000 && !LunaHeadless::ExitRequested(); ++frame) harness::Frames(1);
    ASSERT_TRUE(LunaHeadless::ExitRequested());
    const std::vector<std::string> lines = DiagramLines();
    ASSERT_EQ(lines.size(), 16u);
    for (size_t a = 0; a < lines.size(); ++a) ExpectCrLfLine(lines[a], static_cast<int>(a));
    EXPECT_EQ(std::filesystem::file_size(DiagramPath()), 16u * 53u);
    const int won = Entries(lines[14])[15];
    const int lost = Entries(lines[15])[14];
    EXPECT_EQ(won + lost, 20);
    // No other pairing was played, so the remaining entries are 0 and each total equals the single
    // result.
    EXPECT_EQ(Entries(lines[14])[16], won);
    EXPECT_EQ(Entries(lines[15])[16], lost);
}

}  // namespace
