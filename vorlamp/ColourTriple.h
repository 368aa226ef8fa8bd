#pragma once

#include <string>

// Three double-precision components whose meaning is the colour space they are used in:
// (R, G, B), (Y, I, Q) or (H, S, V). A plain value; the conversions return new triples.
// Kept apart from the shared single-precision ColourVector: every intermediate stays double.
struct ColourTriple {
    double first = 0.0;
    double second = 0.0;
    double third = 0.0;

    ColourTriple() = default;
    ColourTriple(double a, double b, double c) : first(a), second(b), third(c) {}

    bool operator==(const ColourTriple&) const = default;
};

ColourTriple RgbToYiq(const ColourTriple& rgb);
// The rounded coefficients make this only nearly the inverse of RgbToYiq (up to about 0.0006).
ColourTriple YiqToRgb(const ColourTriple& yiq);
// Black and every grey have the hue 180.
ColourTriple RgbToHsv(const ColourTriple& rgb);
ColourTriple HsvToRgb(const ColourTriple& hsv);

// (Y, U, V) of a (Y, I, Q) triple: I and Q turned back by the 33 degrees of the chroma axes.
ColourTriple YiqToYuv(const ColourTriple& yiq);

// The chroma amplitude of a (Y, I, Q) triple: the signal swings between Y - A and Y + A.
double ChromaAmplitude(const ColourTriple& yiq);

// A number as the program writes it: general notation, six significant digits.
std::string NumberText(double value);
// "first, second, third", each as NumberText.
std::string ToText(const ColourTriple& triple);
