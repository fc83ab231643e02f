// Titles and names of the sixteen characters as the menus show them.
#pragma once

struct CharactorNameRow {
    char title[64];
    char name[64];
};

struct CharactorNameTable {
    CharactorNameRow rows[16];
    void Fill();  // copies the table in, zero-padding every row
};
