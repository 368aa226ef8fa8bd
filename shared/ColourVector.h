#pragma once

// A colour as three single-precision components, with the conversions between RGB and the
// colour-difference spaces of analogue television. The meaning of x, y, z follows the space
// (R, G, B or Y, U, V or Y, I, Q); the caller knows which. Nothing is clamped.
//
// Every product and sum is formed in double precision and rounded to single precision as it
// is stored, so the results are the same on every machine (build without FMA contraction).
struct ColourVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    ColourVector() = default;
    ColourVector(float x, float y, float z) : x(x), y(y), z(z) {}

    void Clear() { x = y = z = 0.0f; }

    ColourVector ToYUV() const;
    ColourVector ToYIQ() const;
    ColourVector FromYUV() const;
    ColourVector FromYIQ() const;
};
