// A look at an X file before the model loader is given it: the element
// counts it declares must fit in the file, so that no count makes the
// loader allocate more than the file could ever fill.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace luna {

constexpr size_t kMaxXFileBytes = 4u << 20;
constexpr uint32_t kMaxXElements = 1u << 18;  // vertices, faces, normals ... in one list
constexpr int kMaxXDepth = 32;                // nested objects

// True when the text X file ("xof 0302txt " or "0303txt ") is well formed
// as far as its counted lists go: every count is a plain number no larger
// than kMaxXElements, the file holds that many elements, and indices stay
// within their lists. Binary and compressed X files are refused, as they
// cannot be checked this way. Otherwise false, and error says why.
bool CheckXFile(const uint8_t* data, size_t size, std::string& error);

}  // namespace luna
