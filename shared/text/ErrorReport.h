#pragma once

#include <functional>
#include <string>

// The library's one way of telling the user that a platform call failed. Each program
// installs a sink (a message box in the Qt programs); without one the text goes to stderr.
using ErrorSink = std::function<void(const std::string& caption, const std::string& text)>;

// Installs the sink that receives every report; returns the one it replaces.
ErrorSink SetErrorSink(ErrorSink sink);

// Hands a message to the sink: the one way the library and the programs built on it tell
// the user something.
void ShowMessage(const std::string& caption, const std::string& text);

// Shows "text\nError code is N." (or "Error code N encountered." without text) captioned
// "Message", and returns when the sink has shown it.
void ReportError(int code, const char* text);

// ReportError with the calling thread's last error code (errno).
void ReportLastError(const char* text);

// The message text that ReportError shows, cut to 999 characters.
std::string FormatErrorText(int code, const char* text);
