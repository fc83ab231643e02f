// Every picture, model, sound and archive the generator makes.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "image.h"

namespace gen {

Image PaintBlockSheet();
Image PaintBulletSheet();
Image PaintEffectSheet();
Image PaintFontSheet();
Image PaintCharaChipSheet();
Image PaintCharaStandSheet();
Image PaintExplodeSheet();
Image PaintCloudSheet();
Image PaintBackgroundSheet();
Image PaintFontPage();
std::string FontDescription();

// Portrait of character c (0..15), 48x48, on a clear background.
Image PaintPortrait(int c);

std::string TownModel();
std::string CloudModel();
std::string FogEffect();

using Files = std::map<std::string, std::vector<uint8_t>>;  // path under data/ -> bytes

void MakeSoundEffects(Files& out);  // se/*.wav
std::vector<uint8_t> MakeBattleMusic();
std::vector<uint8_t> MakeMenuMusic();

std::vector<uint8_t> ZipArchive(const Files& files);  // sorted by path, fixed times

}  // namespace gen
