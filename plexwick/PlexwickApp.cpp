/*
 * Gives the shell two factories, so that it can create documents and views without naming their
 * types.
 */
#include "PlexwickApp.h"

#include "PlexwickDoc.h"
#include "PlexwickResources.h"
#include "PlexwickView.h"

CPlexwickApp::CPlexwickApp()
    : CMdiShellApp(
          PlexwickResources(), 16, [] { return std::make_unique<CPlexwickDoc>(); },
          [](CDocument* document) { return new CPlexwickView(document); })
{}
