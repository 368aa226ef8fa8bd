#pragma once

#include <functional>

#include <QString>

// Tells the user something in a modal message box captioned with the program's name. Tests
// replace the box with a recorder, so nothing waits for a click.
void AfxMessageBox(const QString& text);

using MessageBoxHandler = std::function<void(const QString& caption, const QString& text)>;
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
