// The sixteen characters: battle name, piece shapes and bonus tables.
#include "battle/CharactorTable.h"
#include "battle/Player.h"

namespace {

// Gives the battle side its characters: Row builds a table entry from a name, and
// Player::SetCharactor copies an entry and the shared colour bonuses into a player. The sixteen
// rows differ only in name; shape pattern and bonus tables are the same for all. Names are cut at
// 63 letters, which leaves room for the closing zero.
constexpr CharactorRow Row(const char* name) {
    CharactorRow row{};
    for (int i = 0; i < 63 && name[i] != 0; ++i) row.name[i] = name[i];
    constexpr int32_t pattern[16] = {0, 0, 0, 1, 0, 2, 0, 3, 0, 1, 0, 2, 0, 0, 0, 3};
    constexpr int32_t connect[16] = {0, 0, 1, 3, 4, 4, 5, 6, 7, 8, 9, 10, 11, 11, 12, 12};
    constexpr int32_t firstChains[4] = {1, 4, 8, 16};
    for (int i = 0; i < 16; ++i) {
        row.pattern[i] = pattern[i];
        row.connectBonus[i] = connect[i];
    }
    // From index 4 on the bonus climbs by 12 a step: index 4 gives 28, index 23 gives 256.
    for (int i = 0; i < 24; ++i) row.chainBonus[i] = (i < 4) ? firstChains[i] : 28 + 12 * (i - 4);
    return row;
}

}  // namespace

const CharactorRow CharactorTable[kCharactorCount] = {
    Row("DEAD LIAR"), Row("FOSSIL MAIDEN"), Row("MINOGAME"),      Row("THE UNNAMED 771"), Row("AOXOLA"), Row("DENLI"),
    Row("MAHILO"),    Row("YOXOLA"),        Row("MILLION LIVES"), Row("NINE LIVES"),      Row("AL4TH"),  Row("NIL"),
    Row("NYPHN"),     Row("GOPHN"),         Row("S_M_O_G"),       Row("HYM-AWALY"),
};

const int32_t kColourBonus[4] = {0, 4, 9, 13};

void Player::SetCharactor(int32_t index) {
    // An index outside the table leaves the player's current character fully in place.
    if (index < 0 || index >= kCharactorCount) return;
    const CharactorRow& row = CharactorTable[index];
    for (int i = 0; i < 16; ++i) shapePattern[i] = row.pattern[i];
    for (int i = 0; i < 24; ++i) chainBonus[i] = row.chainBonus[i];
    for (int i = 0; i < 16; ++i) connectBonus[i] = row.connectBonus[i];
    for (int i = 0; i < 64; ++i) name[i] = row.name[i];
    for (int i = 0; i < 4; ++i) colourBonus[i] = kColourBonus[i];
    charactor = index;
}
