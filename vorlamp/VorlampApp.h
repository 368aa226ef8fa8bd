#pragma once

#include <QString>

#include "WinApp.h"

// Vorlamp's application: one document, one view and one main window for the whole run, a list
// of 4 recent files, and the About command.
class CVorlampApp : public CWinApp {
public:
    CVorlampApp();

    bool InitInstance() override;
    // Why the command line could not be processed, for the program to say before it ends.
    const QString& StartupFailure() const { return m_startupFailure; }

protected:
    const MessageMap* GetMessageMap() const override;
    void OnAppAbout();

private:
    QString m_startupFailure;
};

// The program's version, as the build gives it (TvVersion.h).
QString VorlampVersion();
