#pragma once

#include <string>

// A number as printf writes it in the C locale ("%g" with conversion 'g', "%.3f" with 'f' and
// precision 3), whatever locale the program runs in: Qt takes the user's at start-up, and then
// printf would write "0,886" where the programs' formats mean "0.886".
std::string CNumber(double value, char conversion, int precision);
