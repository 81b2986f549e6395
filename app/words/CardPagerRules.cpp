/*
 * Pure arithmetic without state, folding an unbounded content position into a ring of n words.
 */
#include "app/words/CardPagerRules.h"

#include <cmath>

namespace CardPagerRules {

int Nearest(float x) { return int(std::nearbyint(double(x))); }  // the default mode rounds halves to even

int CurrentPage(float y, int n, float height) {
    if (n <= 0 || height <= 0) return 0;
    const double span = double(n) * height;
    // The floor keeps negative positions in the ring: with n = 3 and height 1000, y = -1000 gives
    // origin -3000 and page 2.
    const double origin = span * std::floor(double(y) / span);
    return int(std::nearbyint((double(y) - origin) / height));
}

int LabelPage(int currentPage, int n) {
    int p = currentPage + 1;
    if (p > n) p = 1;
    if (p <= 0) p = n;
    return p;
}

int Neighbour(float d, int c, int n) {
    if (d > 0) return c + 1 > n - 1 ? 0 : c + 1;
    return c - 1 < 0 ? n - 1 : c - 1;
}

int Condition2(float d, float height) {
    if (std::fabs(d) < height / 2) return 0;
    return d > 0 ? 2 : 1;
}

Release OnRelease(float y, float anchorY, float speed, float height) {
    const float r = height * float(Nearest(y / height));
    if (std::fabs(speed) < 5) return {r, false};
    // With height 1000 and anchor 0, y = 300 at speed 8 goes to 1000; at speed 3 it returns to 0.
    const float t = speed > 0 ? r + height : r - height;
    if (std::fabs(y - anchorY) < height / 2) return {t, true};
    return {r, false};
}

}  // namespace CardPagerRules
