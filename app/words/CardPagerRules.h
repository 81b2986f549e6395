#pragma once

// The arithmetic of the word card pager: page k lies at content position
// k * height and shows word k mod N; the content is unbounded, so the pager
// goes round.
namespace CardPagerRules {

// The integer nearest to x, a half going to the even neighbour.
int Nearest(float x);
// The page the content at `y` shows: 0 to N (N is the first word again).
int CurrentPage(float y, int n, float height);
// "p / N" with p wrapped into 1..N.
int LabelPage(int currentPage, int n);
// The word next to page `c` on the side the content moved to (d > 0: the
// next word).
int Neighbour(float d, int c, int n);
// 0 under half a page from rest; 2 at least half a page towards the next
// word; 1 towards the previous one.
int Condition2(float d, float height);

// Where a release sends the content: a slow release (|speed| < 5) to the
// nearest page; a flick under half a page from rest one page on in its
// direction (ease-out), a flick beyond half a page to the nearest page.
struct Release {
    float target;
    bool easeOut;
};
Release OnRelease(float y, float anchorY, float speed, float height);

}  // namespace CardPagerRules
