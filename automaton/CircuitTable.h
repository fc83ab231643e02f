// The circuit editor's pages: names and help texts of every row.
#pragma once
#include <cstdint>

struct CircuitRowText {
    const char* name;
    const char* help;  // UTF-8, '\n' breaks lines
};

constexpr int kCircuitPages = 7;
constexpr int kTemplatePage = 6;

// Row 0 is the page header; rows 1.. the page's rows.
const CircuitRowText& CircuitTableRow(int32_t page, int32_t row);

struct MenuEntryText {
    const char* label;
    float x, y;
    const char* help;
};
extern const MenuEntryText kGhostMenuEntries[8];
