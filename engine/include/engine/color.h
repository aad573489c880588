/*
 * Colour values as 8-bit or float channels, opaque white unless set, with compile-time conversions
 * between them and a per-channel product for tinting.
 */
#pragma once
#include <cstdint>

namespace eng {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    // Only declared here, since the type is incomplete inside its own body; the inline definitions
    // below let many sources include the header.
    static const Color3B WHITE;
    static const Color3B BLACK;
};
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(Color3B c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr Color3B rgb() const { return {r, g, b}; }
    constexpr bool operator==(const Color4B&) const = default;

    static const Color4B WHITE;
    static const Color4B BLACK;
};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

// Components in 0..1.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Dividing by 255 maps 0 to 0 and 255 to exactly 1; explicit, so bytes never turn into floats
    // unnoticed.
    constexpr explicit Color4F(Color4B c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    constexpr bool operator==(const Color4F&) const = default;
};

// Channel product used for tints and cascaded colours: 255 is neutral.
constexpr uint8_t multiplyChannel(uint8_t x, uint8_t y) {
    // Adding 127 rounds to nearest: 200 by 200 gives 40127 / 255 = 157, where plain truncation
    // gives 156. With 255 the other channel returns unchanged.
    return static_cast<uint8_t>((static_cast<unsigned>(x) * y + 127) / 255);
}
constexpr Color3B multiply(Color3B x, Color3B y) {
    return {multiplyChannel(x.r, y.r), multiplyChannel(x.g, y.g), multiplyChannel(x.b, y.b)};
}

}  // namespace eng
