#pragma once
#include "engine/core/Routine.h"

// What hands-free auto-play drives, as the word detail page's cards offer
// it. The pager and each card are components that also implement these, so
// auto-play holds them by handle and finds them gone when the page is.

// One word card: its four sounds, each awaited until its clip ends or is cut
// off. A form must not touch the card once its wait has begun (the card may
// go while the sound plays). A translated sound whose pack is missing ends at
// once without sound.
class AutoPlayCard {
public:
    virtual ~AutoPlayCard() = default;
    // The English word and sentence, slow when asked; auto-play ignores the
    // sentence buttons' alternating slow state (the second argument true).
    virtual engine::Routine PlaySoundAsync(bool isSlow, bool ignoreAutoPlay) = 0;
    virtual engine::Routine PlaySentenceAsync(bool isSlow, bool ignoreSentenceSlow) = 0;
    // The word's and the sentence's translation.
    virtual engine::Routine PlaySoundLocalizeAsync() = 0;
    virtual engine::Routine PlaySentenceLocalizeAsync(bool ignoreSentenceSlow) = 0;
};

// The pager of cards.
class AutoPlayPager {
public:
    virtual ~AutoPlayPager() = default;
    // The card in the middle of the pager (a component that is an AutoPlayCard), or none.
    virtual engine::Component* GetMainCard() const = 0;
    // To the next word, from the last word to the first; `playsound` plays the page's effect.
    virtual void NextPage(bool playsound) = 0;
    virtual bool IsLastPage() const = 0;
    virtual bool isOnePage() const = 0;
};
