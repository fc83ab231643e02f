// Replacing a small file whole, so an interrupted save never leaves it short.
#pragma once
#include <cstddef>
#include <cstdint>

// Writes the bytes to name + ".tmp" and renames that over name. False, with
// nothing changed, when name exists but cannot be written in place (a file
// made read-only is left alone) or when any step fails.
bool ReplaceFile(const char* name, const uint8_t* data, size_t size);
