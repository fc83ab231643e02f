// Titles and names of the sixteen characters as the menus show them.
#include "menus/CharactorNameTable.h"
#include <cstring>

namespace {

struct NameSource {
    const char* title;
    const char* name;
};

constexpr NameSource kNames[16] = {
    {"DEAD LIAR", "HOLLOW TENOR"}, {"", "FOSSIL MAIDEN"},     {"BUDDHIST MUMMY", "MINOGAME"},
    {"", "THE UNNAMED 771"},       {"WLS001", "AOXOLA"},      {"WLS002", "DENLI"},
    {"WLS003", "MAHILO"},          {"WLS004", "YOXOLA"},      {"HEROIC DEAD", "MILLION LIVES"},
    {"HEROIC DEAD", "NINE LIVES"}, {"GREAT IMPURE", "AL4TH"}, {"LOSTONE", "TEMPERMENT NIL"},
    {"USE-01W", "NYPHN"},          {"USE-01L", "GOPHN"},      {"GREAT ONE", "S_M_O_G"},
    {"GREAT ONE", "HYM-AWALY"},
};

// strncpy pads the rest of the row with zeros.
void Copy(char (&to)[64], const char* from) {
    std::strncpy(to, from, sizeof to - 1);
    to[sizeof to - 1] = '\0';
}

}  // namespace

void CharactorNameTable::Fill() {
    for (int i = 0; i < 16; ++i) {
        Copy(rows[i].title, kNames[i].title);
        Copy(rows[i].name, kNames[i].name);
    }
}
