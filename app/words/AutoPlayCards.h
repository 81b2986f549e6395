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
    virtual engine::Routine PlaySoundAsync(bool slow) = 0;     // the English word
    virtual engine::Routine PlaySentenceAsync(bool slow) = 0;  // the English example sentence
    virtual engine::Routine PlaySoundLocalizeAsync() = 0;      // the word's translation
    virtual engine::Routine PlaySentenceLocalizeAsync() = 0;   // the sentence's translation
};

// The pager of cards.
class AutoPlayPager {
public:
    virtual ~AutoPlayPager() = default;
    // The card in the middle of the pager (a component that is an AutoPlayCard), or none.
    virtual engine::Component* GetMainCard() = 0;
    // To the next word, from the last word to the first; `withSound` plays the page's effect.
    virtual void NextPage(bool withSound) = 0;
    virtual bool IsLastPage() const = 0;
    virtual bool isOnePage() const = 0;
};
