// Builds a grid of a side from rows of letters, and prints one back.
//
// Rows are given top row first; the last row is row 0. Each cell is a
// letter: '.' empty, 'R' 'G' 'B' 'Y' colours 1..4; a '*' after a letter
// makes that crystal excited, a digit after it is its seal count. Spaces
// are ignored. Cells beyond a row's letters, and rows above the given
// ones, are empty.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

class Player;

void SetGrid(Player& player, int grid, std::initializer_list<std::string> rows);
void SetGrid(Player& player, int grid, const std::vector<std::string>& rows);

// The grid from its highest occupied row down to row 0, in the letters of
// SetGrid, without trailing empty cells; an empty grid gives no rows.
std::vector<std::string> GridToStrings(const Player& player, int grid);
// The same rows joined by newlines, for failure messages.
std::string GridText(const Player& player, int grid);
