// What the game's entry offers beside the platform's callbacks.
#pragma once

// Every game object back to its construction state: the game object, the
// media handles, the sound and every scene. For a process that starts the
// game more than once.
void ResetGameObjects();
