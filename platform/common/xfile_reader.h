// The model reader: a text X file checked and read in one pass into the
// meshes the model loader draws. Every count it declares must fit in the
// file, so that no count makes the reader hold more than the file could
// ever fill.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "xfile_mesh.h"

namespace luna {

constexpr size_t kMaxXFileBytes = 4u << 20;
constexpr uint32_t kMaxXElements = 1u << 18;  // vertices, faces, normals ... in one list; face corners in all
constexpr int kMaxXDepth = 32;                // nested objects

// Reads the meshes of a text X file ("xof 0302txt " or "0303txt "): its
// frames with their transforms, their meshes with normals, vertex colours
// and material lists (materials given in the list, or earlier in the file
// and named there). Templates and other data objects are skipped. Each
// mesh gives one part per material its faces use; faces of more than three
// corners are fanned into triangles.
//
// False, with error saying why in a few words, when the file is binary or
// compressed, holds no mesh, or is damaged: a count past kMaxXElements or
// more than the file holds, an index past its list, a list cut short or a
// value that is not a number, objects nested past kMaxXDepth or left open.
// Running out of memory throws.
bool ReadXFile(const uint8_t* data, size_t size, std::vector<MeshData>& meshes, std::string& error);

}  // namespace luna
