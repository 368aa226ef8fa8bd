#pragma once

struct ResourceSet;

// Plexwick's resources: the shell's, with the interlace and magnification items in the View
// menu, the Ctrl+I and Up accelerators and a three-line About box.
const ResourceSet& PlexwickResources();
