/*
 * Configures the MDI shell; documents come from their factory as unique_ptr, views as raw
 * pointers.
 */
#include "TessalyApp.h"

#include "TessalyDoc.h"
#include "TessalyResources.h"
#include "TessalyView.h"

CTessalyApp::CTessalyApp()
    : CMdiShellApp(
          TessalyResources(), 4, [] { return std::make_unique<CTessalyDoc>(); },
          [](CDocument* document) { return new CTessalyView(document); })
{}
