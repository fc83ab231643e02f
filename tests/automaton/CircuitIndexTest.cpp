// The circuit index names against the circuit editor: each name is the
// index whose value the editor shows beside that circuit's row.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "automaton/CircuitIndex.h"
#include "automaton/CircuitTable.h"
#include "automaton/Script_ClipboardGhost.h"
#include "support/Harness.h"

namespace {

// An index and the full row text expected beside it; the text is compared whole, so case, spaces
// and punctuation count.
struct NamedIndex {
    CircuitIndex index;
    const char* row;
};

// A circuit with a parameter takes two entries, one for the row ending in ": N" and one for its
// weight, because each has an index of its own. An index added to the enumeration belongs here or
// in the unused list, or the count at the end of the test no longer matches.
const NamedIndex kCircuits[] = {
    {CI_RANDOMISER, "RANDOMISER"},
    {CI_DEATH_DODGER, "DEATH DODGER"},
    {CI_TARA_MIMICRIST, "TARA MIMICRIST"},
    {CI_HARPY_MIMICRIST, "HARPY MIMICRIST"},
    {CI_KAERU_MIMICRIST, "KAERU MIMICRIST"},
    {CI_SKELETON_MIMICRIST, "SKELETON MIMICRIST"},
    {CI_FOOL, "FOOL"},
    {CI_GROUND_SPIRIT_SHOOTER, "GROUND SPIRIT SHOOTER"},
    {CI_EXCITED_SPIRIT_SHOOTER, "EXCITED SPIRIT SHOOTER"},
    {CI_OVER_N3_CHAIN_TEARER_PARAM, "OVER N+3 CHAIN TEAR : N"},
    {CI_OVER_N3_CHAIN_TEARER_WEIGHT, "OVER N+3 CHAIN TEARER"},
    {CI_UNDER_N3_CHAIN_UPKEEPER_PARAM, "UNDER N+3 CHAIN UPKEEP : N"},
    {CI_UNDER_N3_CHAIN_UPKEEPER_WEIGHT, "UNDER N+3 CHAIN UPKEEPER"},
    {CI_OVER_ALL_TWO_THIRDS_TEARER, "OVER ALL 2/3 TEARER"},
    {CI_OVER_30N_CRYSTALS_TEARER_PARAM, "OVER 30*N CRYSTALS TEAR : N"},
    {CI_OVER_30N_CRYSTALS_TEARER_WEIGHT, "OVER 30*N CRYSTALS TEARER"},
    {CI_UNDER_30N_CRYSTALS_UPKEEPER_PARAM, "UNDER 30*N CRYSTALS UPKEEP : N"},
    {CI_UNDER_30N_CRYSTALS_UPKEEPER_WEIGHT, "UNDER 30*N CRYSTALS UPKEEPER"},
    {CI_OVER_2N_LINES_BULLET_TEARER_PARAM, "OVER 2*N LINES BULLET TEAR : N"},
    {CI_OVER_2N_LINES_BULLET_TEARER_WEIGHT, "OVER 2*N LINES BULLET TEARER"},
    {CI_UNDER_2N_LINES_BULLET_UPKEEPER_PARAM, "UNDER 2*N LINES BULLET UPKEEP : N"},
    {CI_UNDER_2N_LINES_BULLET_UPKEEPER_WEIGHT, "UNDER 2*N LINES BULLET UPKEEPER"},
    {CI_TO_REDUCE_NEUTRALIZE_BULLET_DROPPER, "TO REDUCE NEUTRALIZE BULLET DROPPER"},
    {CI_GLS_MOST_UP_SAME_COLOR, "GLS-MOST UP SAME COLOR"},
    {CI_GLS_MANY_SAME_COLOR_THIS_LINE, "GLS-MANY SAME COLOR THIS LINE"},
    {CI_GLS_MANY_SAME_COLOR_NEIGHBOR_LINE, "GLS-MANY SAME COLOR NEIGHBOR LINE"},
    {CI_GLS_NOT_SHOT_TALL_LINE, "GLS-NOT SHOT TALL LINE"},
    {CI_GLS_SHOT_LOW_LINE, "GLS-SHOT LOW LINE"},
    {CI_GLS_SHOT_SIDE_SAME_COLOR, "GLS-SHOT SIDE SAME COLOR"},
    {CI_GLS_GROWTH_CHAIN, "GLS-GROWTH CHAIN"},
    {CI_GLS_GROWTH_ACQUISITION_SPIRIT, "GLS-GROWTH ACQUISITION SPIRIT"},
    {CI_GLS_NO_SPIRIT_CRYSTAL_LINE, "GLS-NO SPIRIT CRYSTAL LINE"},
    {CI_ELS_TORE_SIDE_SAME_COLOR, "ELS-TORE SIDE SAME COLOR"},
    {CI_ELS_TORE_MAX_CHAIN, "ELS-TORE MAX CHAIN SPIRIT CRYSTAL"},
    {CI_ELS_TORE_LARGER_CHAIN, "ELS-TORE LARGER CHAIN SPIRIT CRYSTAL"},
    {CI_ELS_TORE_MAX_GAIN, "ELS-TORE MAX GAIN SPIRIT CRYSTAL"},
    {CI_ELS_TORE_LARGER_GAIN, "ELS-TORE LARGER GAIN SPIRIT CRYSTAL"},
    {CI_EXCITED_OVER_NEUTRALIZE5, "EXCITED SHOOTER-OVER NEUTRALIZE 5"},
    {CI_GROUND_UNDER_NEUTRALIZE4, "GROUND SHOOTER-UNDER NEUTRALIZE 4"},
    {CI_GROUND_FEW_SPIRIT_CRYSTAL, "GROUND SHOOTER-FEW SPIRIT CRYSTAL"},
    {CI_EXCITED_CAUSE_FATAL_ATTACK, "EXCITED SHOOTER-CAUSE FATAL ATTACK"},
    {CI_EXCITED_ASPIRE_SPBT, "EXCITED SHOOTER-ASPIRE SPBT"},
    {CI_EXCITED_ASPIRE_KLBT, "EXCITED SHOOTER-ASPIRE KLBT"},
    {CI_EXCITED_KEEP_FATAL_BULLETS, "EXCITED SHOOTER-KEEP FATAL BULLETS"},
};

// Indices that no editor page may show. They are listed so that the test covers the whole range
// and notices when one of them gains a row.
const CircuitIndex kUnused[] = {CI_UNUSED_7,  CI_UNUSED_8,  CI_UNUSED_25, CI_UNUSED_35,
                                CI_UNUSED_36, CI_UNUSED_42, CI_UNUSED_43, CI_UNUSED_51};

// The row name the editor shows beside each value index, "" for none.
std::string EditorRowOf(int32_t index) {
    const Script_ClipboardGhost& editor = g_ClipboardGhost;
    for (int32_t page = 0; page < kTemplatePage; ++page) {
        // Rows count from 1, so a page's first index is on row 1. For a page starting at index 10
        // with 5 rows, index 12 gives row 3, index 9 gives row 0 and index 15 gives row 6; the
        // last two are outside the page.
        const int32_t row = index - editor.pageFirstIndex[page] + 1;
        // The range check comes before the table lookup, so the table is asked only for rows the
        // page has. Should two pages cover the same index, the earlier page decides.
        if (row >= 1 && row <= editor.pageRowCount[page]) return CircuitTableRow(page, row).name;
    }
    return "";
}

// Checks both directions: a named index must show its own row, and an unused one must show none.
// EXPECT lets the loops run on, so one run reports every mismatch with its index.
TEST(CircuitIndex, EveryNameIsTheIndexTheEditorShowsForThatCircuit) {
    harness::Boot(1, false);
    // A set, so an index listed twice, in one table or across both, counts once and leaves the
    // total short.
    std::set<int32_t> named;
    for (const NamedIndex& c : kCircuits) {
        EXPECT_EQ(EditorRowOf(c.index), c.row) << "index " << c.index;
        named.insert(c.index);
    }
    for (CircuitIndex unused : kUnused) {
        EXPECT_EQ(EditorRowOf(unused), "") << "index " << unused;
        named.insert(unused);
    }
    // The 44 named and 8 unused entries make 52 when all differ. One repeated index would leave
    // 51, and an enumeration that grew without a new entry here would raise the expected count;
    // either way the sizes differ.
    EXPECT_EQ(named.size(), static_cast<size_t>(CI_COUNT)) << "each index named once";
}

}  // namespace
