#pragma once

// The studio's easing equations, each (t, b, c, d): time, start value, total
// change, duration. All arithmetic is single precision. Where an equation is
// the engine's ease scaled to b + c (most of them), it calls the engine's, so
// the two never drift apart; Expo In (which stops 0.1 % short of the end) and
// the Elastic forms with an amplitude and period of their own are the
// studio's alone.
class EaseImplement {
public:
    static constexpr float _2PI = 6.2831855f;
    static constexpr float _HALF_PI = 1.5707964f;
    static constexpr float kBackOvershoot = 1.70158f;

    static float LinearEaseNone(float t, float b, float c, float d);
    static float LinearEaseIn(float t, float b, float c, float d);
    static float LinearEaseOut(float t, float b, float c, float d);
    static float LinearEaseInOut(float t, float b, float c, float d);

    static float QuadEaseIn(float t, float b, float c, float d);
    static float QuadEaseOut(float t, float b, float c, float d);
    static float QuadEaseInOut(float t, float b, float c, float d);
    static float CubicEaseIn(float t, float b, float c, float d);
    static float CubicEaseOut(float t, float b, float c, float d);
    static float CubicEaseInOut(float t, float b, float c, float d);
    static float QuartEaseIn(float t, float b, float c, float d);
    static float QuartEaseOut(float t, float b, float c, float d);
    static float QuartEaseInOut(float t, float b, float c, float d);
    static float QuintEaseIn(float t, float b, float c, float d);
    static float QuintEaseOut(float t, float b, float c, float d);
    static float QuintEaseInOut(float t, float b, float c, float d);
    // Strong is another name for Quint.
    static float StrongEaseIn(float t, float b, float c, float d);
    static float StrongEaseOut(float t, float b, float c, float d);
    static float StrongEaseInOut(float t, float b, float c, float d);
    static float SineEaseIn(float t, float b, float c, float d);
    static float SineEaseOut(float t, float b, float c, float d);
    static float SineEaseInOut(float t, float b, float c, float d);
    static float ExpoEaseIn(float t, float b, float c, float d);
    static float ExpoEaseOut(float t, float b, float c, float d);
    static float ExpoEaseInOut(float t, float b, float c, float d);
    static float CircleEaseIn(float t, float b, float c, float d);
    static float CircleEaseOut(float t, float b, float c, float d);
    static float CircleEaseInOut(float t, float b, float c, float d);
    static float BackEaseIn(float t, float b, float c, float d);
    static float BackEaseOut(float t, float b, float c, float d);
    static float BackEaseInOut(float t, float b, float c, float d);
    static float BackEaseInFull(float t, float b, float c, float d, float s);
    static float BackEaseOutFull(float t, float b, float c, float d, float s);
    static float BackEaseInOutFull(float t, float b, float c, float d, float s);
    static float ElasticEaseIn(float t, float b, float c, float d);
    static float ElasticEaseOut(float t, float b, float c, float d);
    static float ElasticEaseInOut(float t, float b, float c, float d);
    // a: amplitude (0, or below |c|, means |c|); p: period (0 means 0.3 d, 0.45 d for InOut).
    static float ElasticEaseInFull(float t, float b, float c, float d, float a, float p);
    static float ElasticEaseOutFull(float t, float b, float c, float d, float a, float p);
    static float ElasticEaseInOutFull(float t, float b, float c, float d, float a, float p);
    static float BounceEaseIn(float t, float b, float c, float d);
    static float BounceEaseOut(float t, float b, float c, float d);
    static float BounceEaseInOut(float t, float b, float c, float d);
};
