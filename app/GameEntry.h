// The game's entry: the scene table it hands the frame. The platform's
// callbacks it defines are declared in Luna.h.
#pragma once

// Fills in GameScenes(); done before main in every program linked with the entry.
void InstallScenes();
