// Building a side's grid from rows of letters, and printing one back.
#include "support/GridFixture.h"
#include <cctype>
#include "battle/Player.h"

namespace {

// Converts between a side's grid and rows of letters, so that tests can write a position as text
// and compare or print the result. SetGrid clears the grid and fills it from the rows;
// GridToStrings walks it from the top down and GridText joins those rows. Both directions use
// colour numbers 1 to 4.
int ColourOf(char letter) {
    switch (letter) {
        case 'R': return 1;
        case 'G': return 2;
        case 'B': return 3;
        case 'Y': return 4;
        default: return 0;
    }
}

// Indexed by colour number, so the order must match ColourOf: 'G' is 2 in both.
const char kLetters[] = ".RGBY";

}  // namespace

void SetGrid(Player& player, int grid, const std::vector<std::string>& rows) {
    for (auto& column : player.fields[grid]) {
        for (FieldCell& cell : column) {
            cell.content = 0;
            cell.links = 0;
            cell.visited = 0;
            cell.excited = 0;
            cell.seal = 0;
        }
    }
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count && i < kRows; ++i) {
        // Text runs top down while row 0 is the bottom: of three rows, the first lands in row 2
        // and the last in row 0.
        const int row = count - 1 - i;
        int column = -1;
        for (char ch : rows[i]) {
            if (ch == ' ') continue;
            if (ch == '*' || std::isdigit(static_cast<unsigned char>(ch))) {
                // A mark belongs to the letter before it; with no letter yet, or one past the last
                // column, it is dropped.
                if (column < 0 || column >= kColumns) continue;
                FieldCell& cell = player.fields[grid][column][row];
                if (ch == '*') {
                    cell.excited = 1;
                } else {
                    cell.seal = ch - '0';
                }
                // The column does not move, so marks add up: "R*3" is one excited red cell with
                // seal 3.
                continue;
            }
            ++column;
            if (column >= kColumns) continue;
            player.fields[grid][column][row].content = ColourOf(ch);
        }
    }
}

void SetGrid(Player& player, int grid, std::initializer_list<std::string> rows) {
    SetGrid(player, grid, std::vector<std::string>(rows));
}

std::vector<std::string> GridToStrings(const Player& player, int grid) {
    int top = -1;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // Overwritten by each higher occupied row; it stays -1 for an empty grid, which then
            // yields no rows.
            if (player.fields[grid][c][r].content != 0) top = r;
        }
    }
    std::vector<std::string> rows;
    for (int r = top; r >= 0; --r) {
        std::string line;
        for (int c = 0; c < kColumns; ++c) {
            const FieldCell& cell = player.fields[grid][c][r];
            const int content = (cell.content >= 0 && cell.content <= 4) ? cell.content : 0;
            line += kLetters[content];
            if (cell.content == 0) continue;
            if (cell.excited) line += '*';
            // A seal gets a single digit, so counts above 9 print as 9.
            if (cell.seal > 0) line += static_cast<char>('0' + (cell.seal > 9 ? 9 : cell.seal));
        }
        while (!line.empty() && line.back() == '.') line.pop_back();
        rows.push_back(line);
    }
    return rows;
}

std::string GridText(const Player& player, int grid) {
    std::string text;
    for (const std::string& row : GridToStrings(player, grid)) text += row + "\n";
    return text;
}
