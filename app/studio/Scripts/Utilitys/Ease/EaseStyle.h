#pragma once

// The studio's easing styles. The values are stored in scenes and settings, so
// their order is fixed: the Quad styles stand In, InOut, Out; every other
// family In, Out, InOut.
enum class EaseStyle : int {
    Linear = 0,
    LinearEaseIn,
    LinearEaseOut,
    LinearEaseInOut,
    QuadEaseIn,
    QuadEaseInOut,
    QuadEaseOut,
    BounceEaseIn,
    BounceEaseOut,
    BounceEaseInOut,
    CircleEaseIn,
    CircleEaseOut,
    CircleEaseInOut,
    CubicEaseIn,
    CubicEaseOut,
    CubicEaseInOut,
    ElasticEaseIn,
    ElasticEaseOut,
    ElasticEaseInOut,
    ExpoEaseIn,
    ExpoEaseOut,
    ExpoEaseInOut,
    BackEaseIn,
    BackEaseOut,
    BackEaseInOut,
    QuartEaseIn,
    QuartEaseOut,
    QuartEaseInOut,
    QuintEaseIn,
    QuintEaseOut,
    QuintEaseInOut,
    SineEaseIn,
    SineEaseOut,
    SineEaseInOut,
    StrongEaseIn,
    StrongEaseOut,
    StrongEaseInOut,
};

constexpr int kEaseStyleCount = 37;
constexpr bool isEaseStyle(EaseStyle s) { return static_cast<int>(s) >= 0 && static_cast<int>(s) < kEaseStyleCount; }
