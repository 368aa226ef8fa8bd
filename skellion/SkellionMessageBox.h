#pragma once

class QString;

// A message box with the program's title as caption and an OK button, owned by no window.
void ShowSkellionMessage(const QString& text);
