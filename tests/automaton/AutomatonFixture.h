// A booted game with the battle scene current and side 0 thinking as the
// computer opponent, with helpers to set up one decision situation.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>
#include "battle/Player.h"
#include "app/ComputerVersus.h"
#include "automaton/CircuitIndex.h"
#include "battle/Script_Main.h"
#include "frame/GameInput.h"
#include "frame/GameSystem.h"
#include "support/GridFixture.h"
#include "support/Harness.h"

// A fresh game with an AUTOMATON VS AUTOMATON versus battle of the two
// characters set up as the title scene does it, and A pressed at "PUSH A".
inline void StartAutomatonBattle(uint32_t seed, int32_t level, int32_t left = 0, int32_t right = 1) {
    harness::Boot(seed, false);
    OpenComputerVersus(level, left, right);
    harness::Tap(harness::KeyOf(0, BTN_A));
}

class AutomatonTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::Boot(11, false);
        g_Game.currentScene = &g_Main;
        g_Main.ResetBattle();
        Player& p = P();
        p.automaton = 1;
        p.state = PS_AIMING;
        SetValues({});
        SetPiece(1, 2, 0, 0);
    }

    static Player& P() { return g_Main.players[0]; }
    static Player& Rival() { return g_Main.players[1]; }

    // Every circuit value 0 but the ones given as (index, value).
    static void SetValues(std::initializer_list<std::pair<CircuitIndex, int32_t>> values) {
        CircuitValues set{};
        for (auto [index, value] : values) set.v[index] = value;
        P().SetCircuitValues(set);
    }

    static void SetPiece(int32_t bl, int32_t br, int32_t tl, int32_t tr) {
        int32_t* piece = P().plannedPiece;
        piece[PIECE_BL] = bl;
        piece[PIECE_BR] = br;
        piece[PIECE_TL] = tl;
        piece[PIECE_TR] = tr;
    }

    // The field picture on grid 0, settled into grid 1 and measured.
    static void SetField(std::initializer_list<std::string> rows) {
        SetGrid(P(), 0, rows);
        P().AutomatonThinkSettle();
    }

    // Column heights as measured, without a field picture.
    static void SetHeights(std::initializer_list<int32_t> heights) {
        Player& p = P();
        int c = 0;
        p.maxHeight = 0;
        for (int32_t h : heights) {
            p.columnHeights[c++] = h;
            if (h > p.maxHeight) p.maxHeight = h;
        }
    }

    static void ClearScores() {
        for (int k = 0; k < 44; ++k) {
            P().candidateScores[k] = 0;
            P().candidateAllowed[k] = 1;
        }
    }

    static std::vector<int32_t> Scores() { return std::vector<int32_t>(P().candidateScores, P().candidateScores + 44); }

    // The candidates whose allowed flag is cleared.
    static std::vector<int> Forbidden() {
        std::vector<int> out;
        for (int k = 0; k < 44; ++k) {
            if (!P().candidateAllowed[k]) out.push_back(k);
        }
        return out;
    }

    using Rows = std::vector<std::string>;

    // Scores of 44 candidates with the given (candidate, score) entries, 0 elsewhere.
    static std::vector<int32_t> Expect(std::initializer_list<std::pair<int, int32_t>> entries) {
        std::vector<int32_t> out(44, 0);
        for (auto [k, s] : entries) out[k] += s;
        return out;
    }
};
