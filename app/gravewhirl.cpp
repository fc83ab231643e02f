// The game binary: the platform's process entry calls the game's callbacks.
