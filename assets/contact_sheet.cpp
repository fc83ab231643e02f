// The contact sheet: every texture side by side, labelled, on a checkerboard.
#include "contact_sheet.h"

#include <algorithm>
#include <cctype>

#include "font.h"

namespace gen {

// Lays the textures out in one pass and paints them in a second, so the sheet's size is known
// before any texel is written. The places list runs parallel to the textures, and each entry is
// the top of a label strip with its image starting kLabel texels lower. Names are upper-cased
// because the 5x7 face has no small letters.
Image ContactSheet(const std::vector<std::pair<std::string, Image>>& textures) {
    // Shelf packing, widest row 1100 texels.
    const int kGap = 8, kLabel = 12, kMaxWidth = 1100;
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = kGap, y = kGap, rowHeight = 0, width = 0;
    for (const auto& [name, img] : textures) {
        // The second test keeps a texture wider than the limit from opening a new shelf when its
        // own is still empty; it stays at x = 8 and the sheet grows past 1100 to hold it.
        if (x + img.width + kGap > kMaxWidth && x > kGap) {
            x = kGap;
            y += rowHeight + kLabel + kGap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += img.width + kGap;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, img.height);
    }
    Image sheet(width, y + rowHeight + kLabel + kGap);
    sheet.Fill(0, 0, sheet.width, sheet.height, Rgb(40, 40, 48));
    for (size_t i = 0; i < textures.size(); ++i) {
        const Image& img = textures[i].second;
        int px = places[i].x, py = places[i].y + kLabel;
        for (int j = 0; j < img.height; ++j)
            for (int k = 0; k < img.width; ++k)
                sheet.Set(px + k, py + j, ((k / 8 + j / 8) % 2) ? Rgb(90, 90, 100) : Rgb(70, 70, 80));
        sheet.BlendBlit(img, 0, 0, img.width, img.height, px, py);
        std::string label = textures[i].first;
        std::transform(label.begin(), label.end(), label.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        TextStyle s;
        DrawText(sheet, px, places[i].y + 2, label, 7, s);
    }
    return sheet;
}

}  // namespace gen
