#pragma once

#include "Resources.h"

// Vorlamp's menus, accelerators, strings, dialogs and icon.
const ResourceSet& VorlampResources();
