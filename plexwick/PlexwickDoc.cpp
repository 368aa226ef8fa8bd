/*
 * Adds nothing to the base document beyond a default constructor.
 */
#include "PlexwickDoc.h"

CPlexwickDoc::CPlexwickDoc() = default;
