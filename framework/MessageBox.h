#pragma once

#include <QString>

// Tells the user something in a modal message box captioned with the program's name, through
// the same sink as the imaging library's error reports (tests record them instead).
void AfxMessageBox(const QString& text);
