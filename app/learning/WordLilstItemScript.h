#pragma once
#include <functional>

#include "engine/core/Component.h"

class Check_Multiple_Script;
class Data_EnglishContent;
class SSSParentScript;
namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

// One word row of a word list: the word, its short meaning with one part of
// speech, its speaker, the often-wrong sign, the star, the outline of a word
// missed this session and the two tap-to-hide covers. A tap on the row opens
// the word detail through the origin window.
class WordLilstItemScript : public engine::Component {
public:
    static constexpr const char* kTemplate = "WordLilstItem";
    static constexpr float kHeight = 190;
    // A row template of `width` under `parent`.
    static engine::Node* build(engine::Node* parent, float width);

    void SetItemData(Data_EnglishContent* word, int index, int fromType);
    void RemoveCover();
    Data_EnglishContent* data() const { return data_; }
    Check_Multiple_Script* star() const { return star_; }
    int fromWindowType = -1;
    // A tap on the row (not on its speaker, star or covers): the list's owner
    // hands its words to the word detail.
    std::function<void(Data_EnglishContent& word)> onTap;

    std::string typeName() const override { return "WordLilstItemScript"; }

private:
    void drawCovers(bool animate);
    void tapCover(bool english);

    Data_EnglishContent* data_ = nullptr;
    engine::ui::Label* englishText_ = nullptr;
    engine::ui::Label* chineseText_ = nullptr;
    engine::ui::Label* partText_ = nullptr;
    SSSParentScript* sound_ = nullptr;
    engine::Node* alertSign_ = nullptr;
    engine::ui::Image* outline_ = nullptr;
    Check_Multiple_Script* star_ = nullptr;
    engine::Node* chineseCover_ = nullptr;
    engine::Node* englishCover_ = nullptr;
};
