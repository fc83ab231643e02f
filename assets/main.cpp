// gw_assetgen BUILD_DIR: writes BUILD_DIR/data/..., BUILD_DIR/data.bin and BUILD_DIR/contact_sheet.png.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "contact_sheet.h"
#include "painters.h"
#include "preview.h"

namespace {

// Generates all game assets and writes them under one build directory. Music and textures are made
// in parallel tasks, then gathered on the main thread into one set of named files, to which the
// models, fog effect and sound effects are added. That set is written twice, as loose files under
// data and as the archive data.bin, so both hold the same bytes. The painted images are also kept
// for a preview and a contact sheet, which stay out of the set.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// The tga flag picks the encoder: true keeps all eight bits of alpha, false writes a BMP whose
// pixels are either opaque or the colour key.
struct Texture {
    const char* file;
    bool tga;
    std::function<gen::Image()> paint;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gw_assetgen BUILD_DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // The order matters: the preview below picks its images by position in this table.
    const std::vector<Texture> textures = {
        {"block.bmp", false, gen::PaintBlockSheet},         {"bullet.bmp", false, gen::PaintBulletSheet},
        {"effect.tga", true, gen::PaintEffectSheet},        {"hsfont.bmp", false, gen::PaintFontSheet},
        {"charachip.bmp", false, gen::PaintCharaChipSheet}, {"charastand.bmp", false, gen::PaintCharaStandSheet},
        {"explode.tga", true, gen::PaintExplodeSheet},      {"cloud.tga", true, gen::PaintCloudSheet},
        {"bg.tga", true, gen::PaintBackgroundSheet},        {"font00.tga", true, gen::PaintFontPage},
    };
    // The slow parts run side by side; the results do not depend on the order.
    auto battle = std::async(std::launch::async, gen::MakeBattleMusic);
    auto menu = std::async(std::launch::async, gen::MakeMenuMusic);
    std::vector<std::future<gen::Image>> painted;
    for (const Texture& t : textures) painted.push_back(std::async(std::launch::async, t.paint));

    gen::Files files;
    std::vector<std::pair<std::string, gen::Image>> sheet;
    for (size_t i = 0; i < textures.size(); ++i) {
        // Waits in table order, whichever painter finishes first, so sheet lines up with textures.
        // An exception thrown in a painter comes out here.
        gen::Image image = painted[i].get();
        files[std::string("texture/") + textures[i].file] =
            textures[i].tga ? gen::EncodeTga32(image) : gen::EncodeBmp24(image);
        // The image is moved away, so it has to be encoded before this.
        sheet.emplace_back(textures[i].file, std::move(image));
    }
    files["texture/font.lfd"] = Bytes(gen::FontDescription());
    files["x/build.x"] = Bytes(gen::TownModel());
    files["x/cloud.x"] = Bytes(gen::CloudModel());
    files["x/fog.fx"] = Bytes(gen::FogEffect());
    gen::MakeSoundEffects(files);
    files["bgm/seg4boss.ogg"] = battle.get();
    files["bgm/menu2t3.ogg"] = menu.get();

    bool ok = true;
    // The write stands before the && so that one failure does not stop the remaining files from
    // being tried.
    for (const auto& [name, bytes] : files) ok = WriteFile(root / "data" / name, bytes) && ok;
    ok = WriteFile(root / "data.bin", gen::ZipArchive(files)) && ok;
    // Takes block, effect, hsfont, charastand and charachip, in that order. This must run before
    // the preview itself is inserted at the front, which shifts every index by one.
    gen::Image preview =
        gen::PreviewScreen({sheet[0].second, sheet[2].second, sheet[3].second, sheet[5].second, sheet[4].second});
    sheet.insert(sheet.begin(), {"preview 640x480", std::move(preview)});
    ok = WriteFile(root / "contact_sheet.png", gen::EncodePng(gen::ContactSheet(sheet))) && ok;
    if (!ok) {
        std::fprintf(stderr, "gw_assetgen: cannot write under %s\n", root.string().c_str());
        // Status 1 means a failed write, 2 a wrong argument count.
        return 1;
    }
    return 0;
}
