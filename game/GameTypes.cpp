// Anchor of the game library; component types register themselves in their own files.
