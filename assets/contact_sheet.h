// A PNG of every texture side by side, labelled, on a checkerboard.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "image.h"

namespace gen {

Image ContactSheet(const std::vector<std::pair<std::string, Image>>& textures);

}  // namespace gen
