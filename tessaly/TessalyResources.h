#pragma once

struct ResourceSet;

// Tessaly's resources: the shell's, with the Channels menu, the magnification items and the
// Up and Down accelerators.
const ResourceSet& TessalyResources();
