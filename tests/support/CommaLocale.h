#pragma once

#include <QString>

// German for numbers (de_DE.UTF-8, whose decimal separator is a comma), to show that a text
// is written in the C locale whatever the user's is. Where the system has no such locale, one
// is made with localedef in a folder of the test's own, given to this process and to programs
// it starts through LOCPATH.
class CommaLocale {
public:
    static constexpr const char* Name = "de_DE.UTF-8";

    // Whether the locale can be had; why not when it cannot.
    static bool Available(QString* why = nullptr);
    // The LOCPATH that finds the locale ("" when the system has it).
    static QString Path();
    // The C library's locale and Qt's default become German, and go back to C after.
    static bool Switch();
    static void Restore();
};
