// The circuit editor's pages, the names and help texts of every row, and its menu entries.
#include "automaton/CircuitTable.h"

namespace {

// Holds the editor's text as constant arrays, one per page, and hands out single rows by page and
// row number. Each array starts with its header, so an index in the array is also the row number
// that CircuitTableRow expects, and inserting a row shifts those after it. Page turns an array
// into a pointer and a length, kPages puts them in page order, and CircuitTableRow keeps both
// numbers in range. The menu entries at the end are a separate table, read directly.
const CircuitRowText kGeneral[] = {
    {"GENERAL", "[その他]\n特殊な思考をします"},
    {"RANDOMISER",
     "[乱されし者]"
     "\n全ての選択肢に0～評価値の範囲で乱数を入れます。\n乱数はツモした瞬間に決定され、そのツモの間は固定されます。"},
    {"DEATH DODGER", "[死を避ける者]\nショットを撃つと敗北する場所を回避します。"},
    {"TARA MIMICRIST", "[鱈の模倣者]\nたら積みをします。"},
    {"HARPY MIMICRIST", "[ハーピーの模倣者]\nハーピー積みをします。"},
    {"KAERU MIMICRIST", "[蛙の模倣者]\nかえる積みをします。\n3列でなく右半分が対象となります。"},
    {"SKELETON MIMICRIST", "[日本茶を好む骸骨の模倣者]\nスワップを禁止します。"},
    {"FOOL", "[愚者]\nツモから評価値秒間ショットを撃ちません。"},
};

// Rows whose name ends in ": N" set a threshold, and the row right after sets the weight for it.
// The help of the second row points at the first with an up arrow, so the two must stay adjacent
// and in this order.
const CircuitRowText kDecider1[] = {
    {"GROUND OR EXCITED DECIDER 1", "[基底/励起選択]\n基底ショットと励起ショットの\nどちらを撃つかを決めます"},
    {"GROUND SPIRIT SHOOTER", "[基底魂の撃ち手]\n基底ショットを撃ちます。"},
    {"EXCITED SPIRIT SHOOTER", "[励起魂の撃ち手]\n励起ショットを撃ちます。"},
    {"OVER N+3 CHAIN TEAR : N", "[連鎖を考慮する起爆者-連鎖数]\nn+3以上の連鎖が存在した場合に励起ショットを撃ちます。"},
    {"OVER N+3 CHAIN TEARER", "[連鎖を考慮する起爆者]\n↑に対する評価値です。"},
    {"UNDER N+3 CHAIN UPKEEP : N",
     "[連鎖を考慮する維持者-連鎖数]\nn+3以下の連鎖しか存在しない場合基底ショットを撃ちます。"},
    {"UNDER N+3 CHAIN UPKEEPER", "[連鎖を考慮する維持者]\n↑に対する評価値です。"},
    {"OVER ALL 2/3 TEARER", "[高みを見る者]\n全ての列が領域の2/3を超えた場合励起ショットを撃ちます。"},
    {"OVER 30*N CRYSTALS TEAR : N",
     "[支配空間の魂量を見る起爆者-魂結晶量]\n30*n結晶を超えた場合励起ショットを撃ちます。"},
    {"OVER 30*N CRYSTALS TEARER", "[支配空間の魂量を見る起爆者]\n↑に対する評価値です。"},
};

// Follows the same pairing of threshold and weight as the page before, except for the last row,
// which stands alone and has its limits written into its help text.
const CircuitRowText kDecider2[] = {
    {"GROUND OR EXCITED DECIDER 2", "[基底/励起選択]\n基底ショットと励起ショットの\nどちらを撃つかを決めます"},
    {"UNDER 30*N CRYSTALS UPKEEP : N",
     "[支配空間の魂量を見る維持者-魂結晶量]\n30*n結晶を下回った場合基底ショットを撃ちます。"},
    {"UNDER 30*N CRYSTALS UPKEEPER", "[支配空間の魂量を見る維持者]\n↑に対する評価値です。"},
    {"OVER 2*N LINES BULLET TEAR : N",
     "[攻撃弾幕を見る起爆者-弾幕量]\n送る弾幕が2*n段を超えた場合励起ショットを撃ちます。"},
    {"OVER 2*N LINES BULLET TEARER", "[攻撃弾幕を見る起爆者]\n↑に対する評価値です。"},
    {"UNDER 2*N LINES BULLET UPKEEP : N",
     "[攻撃弾幕を見る維持者-弾幕量]\n送る弾幕が2*n段を下回った場合基底ショットを撃ちます。"},
    {"UNDER 2*N LINES BULLET UPKEEPER", "[攻撃弾幕を見る維持者]\n↑に対する評価値です。"},
    {"TO REDUCE NEUTRALIZE BULLET DROPPER",
     "[圧死を回避するためサプレッションレディアスを解除する者]"
     "\n攻撃予告の中和強度が5～8で1度被弾しても死なないか、\n9～16で2度被弾しても死なない場合基底ショットを撃ちます。"},
};

const CircuitRowText kGroundLine[] = {
    {"GROUND LINE SELECTER", "[基底ショット位置選択]\n基底ショットをどこに撃つか決めます"},
    {"GLS-MOST UP SAME COLOR", "[最上段の色を見る基底者]\nツモと一番上の色が同じ列で基底ショットを撃ちます。"},
    {"GLS-MANY SAME COLOR THIS LINE", "[列の色を数える基底者]\nツモと同じ色の多い列で基底ショットを撃ちます。"},
    {"GLS-MANY SAME COLOR NEIGHBOR LINE",
     "[隣列の色を数える基底者]\nツモと同じ色の多い横の列で基底ショットを撃ちます。"},
    {"GLS-NOT SHOT TALL LINE", "[高さを観測する基底者]\n高い列に対しては基底ショットを撃ちません。"},
    {"GLS-SHOT LOW LINE", "[低さを観測する基底者]\n低い列に対して基底ショットを撃ちます。"},
    {"GLS-SHOT SIDE SAME COLOR", "[隣の色を見る基底者]\n横に同じ色がくっつく列に基底ショットを撃ちます。"},
    {"GLS-GROWTH CHAIN", "[連鎖を伸ばす基底者]\n一番連鎖が伸びる列に基底ショットを撃ちます。"},
    {"GLS-GROWTH ACQUISITION SPIRIT", "[獲得魂を伸ばす基底者]\n一番獲得魂が伸びる列に基底ショットを撃ちます。"},
    {"GLS-NO SPIRIT CRYSTAL LINE", "[隙間を埋める基底者]\n1つも魂結晶が置かれていない列に基底ショットを撃ちます。"},
};

const CircuitRowText kExcitedLine[] = {
    {"EXCITED LINE SELECTER", "[励起ショット位置選択]\n励起ショットをどこに撃つか決めます"},
    {"ELS-TORE SIDE SAME COLOR", "[隣の色を見る励起者]\n横に同じ色がくっつく列に励起ショットを撃ちます。"},
    {"ELS-TORE MAX CHAIN SPIRIT CRYSTAL", "[最大連鎖を起爆する励起者]\n最も連鎖数が大きい列に励起ショットを撃ちます。"},
    {"ELS-TORE LARGER CHAIN SPIRIT CRYSTAL", "[連鎖数を採点する励起者]\n連鎖数に比例して励起ショットを撃ちます。"},
    {"ELS-TORE MAX GAIN SPIRIT CRYSTAL",
     "[最大獲得魂を起爆する励起者]\n最も獲得魂が大きい列に励起ショットを撃ちます。"},
    {"ELS-TORE LARGER GAIN SPIRIT CRYSTAL", "[獲得魂を採点する励起者]\n獲得魂に比例して励起ショットを撃ちます。"},
};

// Adjacent string literals join without a break, so only a '\n' starts a new line on screen. In
// the SPBT row "100" and "0以上" join to read 1000, the same limit that CircuitExcitedAspireSpbt
// tests. The 24 crystals per point in the FEW SPIRIT CRYSTAL row likewise match the division in
// CircuitGroundFewSpiritCrystal, so text and code have to change together.
const CircuitRowText kAssessmenter[] = {
    {"ASSESSMENTER", "[状況判断]\n弾幕などの状況を考えます"},
    {"EXCITED SHOOTER-OVER NEUTRALIZE 5",
     "[致死弾幕を中和する判断者]\n被予告中和強度が5以上で、\nかつ即死する予告魂結晶量ならば励起ショットを撃ちます。"},
    {"GROUND SHOOTER-UNDER NEUTRALIZE 4",
     "[励起魂を被弾する判断者]\n被予告中和強度が4以下ならば基底ショットを撃ちます。"},
    {"GROUND SHOOTER-FEW SPIRIT CRYSTAL",
     "[支配空間の魂結晶量を数える判断者]"
     "\n魂結晶が少ない場合基底ショットを撃ちます。\n評価値1毎に考慮する結晶の量が24増え、\n結晶の量が多いほど影響が少な"
     "くなります。"},
    {"EXCITED SHOOTER-CAUSE FATAL ATTACK",
     "[致死弾幕を予感する判断者]"
     "\n死に至る攻撃を受けた場合励起ショットを撃ちます。\n致死量であっても中和強度が4以下のときは考慮しません。"},
    {"EXCITED SHOOTER-ASPIRE SPBT",
     "[魂羽化を狙う判断者]"
     "\nスピリットブレイクを狙えそうな場合に励起ショットを撃ちます。\n致死量の弾幕を送ったか、\nスピリットブレイクに100"
     "0以上近づく場合を考慮します。"},
    {"EXCITED SHOOTER-ASPIRE KLBT",
     "[殺害羽化を狙う判断者]"
     "\nキルブレイクが狙えそうな場合に励起ショットを撃ちます。\n残りキル数が評価値列以下かつ\n的弾がないか中和強度が5以"
     "上のとき考慮します。"},
    {"EXCITED SHOOTER-KEEP FATAL BULLETS",
     "[致死弾幕を維持する判断者]"
     "\n死に至る弾幕を維持するために励起ショットを撃ちます。\n中和強度が5以上かつ288発以上のとき考慮します。"},
};

// The RESET help holds a %d and needs one integer formatted into it before display; no other text
// in these tables has a percent sign. Rows 2 to 5 follow the order of AutomatonLevel, so row 4,
// BROAD, is level 2 after subtracting 2.
const CircuitRowText kTemplate[] = {
    {"TEMPLATE", "[雛形]\n評価値を代入します"},
    {"RESET", "[再設定]\n全ての評価値に%dを代入します"},
    {"DISCONNECT", "[DISCONNECT]\nDISCONNECT相当の評価値を代入します"},
    {"NARROW", "[NARROW]\nNARROW相当の評価値を代入します"},
    {"BROAD", "[BROAD]\nBROAD相当の評価値を代入します"},
    {"FRAWLESS", "[FRAWLESS]\nFRAWLESS相当の評価値を代入します"},
};

// Only points at the rows; the arrays are constants that live as long as the program.
struct PageText {
    const CircuitRowText* rows;
    int32_t count;  // header included
};

// The compiler deduces N from the array, so adding a row updates the count without a number to
// maintain.
template <int N>
constexpr PageText Page(const CircuitRowText (&rows)[N]) {
    return {rows, N};
}

// The position is the page number, and kTemplate has to stay at index 6 to agree with
// kTemplatePage. If kCircuitPages grew without a new entry here, the extra page would have a null
// row pointer, which CircuitTableRow would then follow.
const PageText kPages[kCircuitPages] = {Page(kGeneral),     Page(kDecider1),     Page(kDecider2), Page(kGroundLine),
                                        Page(kExcitedLine), Page(kAssessmenter), Page(kTemplate)};

}  // namespace

const CircuitRowText& CircuitTableRow(int32_t page, int32_t row) {
    // The page is corrected first because the row limit depends on it. Page 2 has 8 rows, so row 8
    // falls back to its header, and page 9 with row 9 ends at the GENERAL header. The caller
    // therefore gets a valid reference for any pair of numbers.
    if (page < 0 || page >= kCircuitPages) page = 0;
    const PageText& p = kPages[page];
    if (row < 0 || row >= p.count) row = 0;
    return p.rows[row];
}

// Each x is 320 minus 8 times the label's length, which centres a label of 16-unit letters on 320:
// PLAY has 4 letters and starts at 288. A changed label needs a new x. Entries within a group are
// 32 apart in y, and groups are 48 apart.
const MenuEntryText kGhostMenuEntries[8] = {
    {"CIRCUIT SETTING", 200, 80, "[回路設定]\n回路毎の評価値を設定します"},
    {"HEROIC DEAD SELECT", 176, 112, "[英霊選択]"},
    {"GHOST SELECT", 224, 144, "[ゴースト切り替え]\n英霊の操作方法を切り替えます"},
    {"COPY TO CLIPBOARD", 184, 192, "[クリップボードへコピー]\n回路の評価値をコピーします"},
    {"SAVE TO FILE", 224, 224, "[ファイルにセーブ]\n回路の評価値を保存します"},
    {"PASTE FROM CLIPBOARD", 160, 272, "[クリップボードからペースト]\n回路の評価値を貼り付けます"},
    {"LOAD FROM FILE", 208, 304, "[ファイルからロード]\n回路の評価値を読み込みます"},
    {"PLAY", 288, 352, "[爪を立てあう]\nじゃれあいます"},
};
