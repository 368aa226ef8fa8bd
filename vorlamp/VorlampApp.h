#pragma once

#include <QString>

#include "WinApp.h"

// Vorlamp's application: one document, one view and one main window for the whole run, a list
// of 4 recent files, and the About command.
class CVorlampApp : public CWinApp {
public:
    CVorlampApp();

    bool InitInstance() override;

protected:
    const MessageMap* GetMessageMap() const override;
    void OnAppAbout();
};

// The program's version, as the build gives it (TvVersion.h).
QString VorlampVersion();
