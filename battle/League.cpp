// The league of every character pairing while the fast flag is set, and
// its table in the diagram file.
#include <cstdio>
#include "Luna.h"
#include "LunaSaveFile.h"
#include "battle/Script_Main.h"

void Script_Main::LeagueStep() {
    Player& left = players[0];
    Player& right = players[1];
    if (left.winRecord.count + right.winRecord.count < 20) return;
    leagueTable[leaguePairA & 15][leaguePairB & 15] = left.winRecord.count;
    leagueTable[leaguePairB & 15][leaguePairA & 15] = right.winRecord.count;
    leaguePairB += 1;
    if (leaguePairB >= 16) {
        leaguePairA += 1;
        leaguePairB = leaguePairA + 1;
    }
    if (leaguePairB >= 16) {
        WriteDiagram();
        // The program ends with this frame.
        leaguePairA = 1;
        leaguePairB = 0;
    }
    left.ClearWinRecord();
    right.ClearWinRecord();
    left.SetCharactor(leaguePairA);
    right.SetCharactor(leaguePairB);
}

namespace {

// Characters of one formatted diagram line, its line feed included.
constexpr size_t kDiagramLineChars = 52;

// Writes one formatted line with its line feed stored as CR LF, as a
// text-mode file does on the game's home platform: 53 bytes on disk.
void WriteDiagramLine(FILE* file, const char* line) {
    std::fwrite(line, 1, kDiagramLineChars - 1, file);
    std::fwrite("\r\n", 1, 2, file);
}

}  // namespace

void Script_Main::WriteDiagram() {
    FILE* file = LunaSaveFile::OpenAppend("diagram.txt");
    int32_t totals[16];
    for (int a = 0; a < 16; ++a) {
        totals[a] = 1;
        for (int b = 0; b < 16; ++b) totals[a] += leagueTable[a][b];
    }
    if (file) {
        for (int a = 0; a < 16; ++a) {
            const int32_t* row = leagueTable[a];
            char line[128] = {};
            std::snprintf(line, sizeof line, "%2d %2d %2d %2d %2d %2d %2d %2d %2d %2d %2d %2d %2d %2d %2d %2d %3d\n",
                          row[0], row[1], row[2], row[3], row[4], row[5], row[6], row[7], row[8], row[9], row[10],
                          row[11], row[12], row[13], row[14], row[15], totals[a]);
            WriteDiagramLine(file, line);
        }
        std::fclose(file);
    } else {
        Luna::MessageBox(0, "test", "ダイアグラムの結果の出力に失敗しました");
    }
    Luna::Exit();
}
