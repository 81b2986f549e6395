/*
 * Turns small requests from the rest of the app into engine calls: random draws go to
 * engine::Random, timers and animations to the tween manager, and texts to the localization table
 * by term name. A stored setting text is trimmed, parsed strictly, and replaced by a substitute
 * value with a logged warning when the parse fails. The random and slicing helpers answer
 * impossible counts with a shorter or empty result. Layout refresh does its work through the
 * LayoutRefresher hook, which has to be installed first to have an effect.
 */
#include "app/core/ObjectInSceenInfo.h"
#include "app/studio/Scripts/Utilitys/ShakeWave.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/locale/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr const char* kTag = "ObjectInSceenInfo";

std::string term(std::string_view name) { return engine::Localization::get(name); }

// Returns a view into the caller's text, not a copy, so that text must outlive the result. Text of
// nothing but white space gives an empty view.
std::string_view trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// A whole number with an optional sign, as stored settings are written.
bool parseInt(std::string_view text, int32_t& out) {
    // `out` is written only on success, so callers can preset it or leave it unset. " +12 " gives
    // 12.
    std::string_view s = trimmed(text);
    // std::from_chars accepts a leading minus but not a plus, so the plus is taken off first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up: "12abc" stops at the "a" and is refused, and "3000000000" is
    // refused as out of range for 32 bits.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

// A decimal number with "." as the point, whatever the device's culture.
bool parseFloat(std::string_view text, float& out) {
    std::string_view s = trimmed(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    float v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // std::from_chars also reads "inf" and "nan", which must not reach the clamping in CheckValue,
    // so only finite values pass. "1,5" fails because parsing stops at the comma.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

void logNotANumber(std::string_view val, const char* kind, const std::string& used) {
    if (trimmed(val).empty()) return;  // an unset value is not news
    engine::Log::tagged(engine::LogLevel::Warning, kTag,
                        "not " + std::string(kind) + ": \"" + std::string(val) + "\", using " + used);
}

}  // namespace

// Filled during static initialization, so initializers of static objects in other source files
// must not rely on it.
const std::map<int32_t, std::string> ObjectInSceenInfo::StandsForDict = {
    {13011, "(communist)"},
    {13024, "(frozen yogurt)"},
    {13030, "(fear of missing out)"},
    {13031, "(not safe for work)"},
    {13042, "(politically correct)"},
    {13058, "(show business)"},
    {13085, "(legitimate)"},
    {13093, "(husband)"},
    {13100, "(orange juice)"},
    {13120, "(original gangster)"},
    {13166, "(radical)"},
    {13170, "(body odor)"},
    {13217, "(sheep people)"},
    {13250, "(rest and recuperation)"},
    {13259, "(underwear)"},
    {13272, "(friend enemy)"},
    {13296, "(pectoral muscles)"},
    {13361, "(ammunition)"},
    {13376, "(sunrays)"},
    {13400, "(pajamas)"},
    {13424, "(fabulous)"},
    {13441, "(bring up my post)"},
    {13520, "(greatest of all time)"},
    {13529, "(traditional)"},
    {13531, "(comfortable)"},
    {13550, "(as soon as possible)"},
    {13581, "(chill and relax)"},
    {13589, "(tuxedo)"},
    {13608, "(spectacles)"},
    {13645, "(glamorous camping)"},
    {13660, "(best friend forever)"},
    {13687, "(pregnant)"},
    {13690, "(overdose)"},
    {13732, "(fellow)"},
    {13751, "(asshole)"},
    {13791, "(bold and audacious)"},
    {13863, "(delicious)"},
    {13864, "(fat and ugly)"},
    {13894, "(glamorous)"},
    {13918, "(sister)"},
    {13920, "(abdominals)"},
    {13940, "(original poster)"},
    {13970, "(you only live once)"},
    {13993, "(difference)"},
    {13994, "(favorite)"},
    {13995, "(juvenile detention center)"},
    {13998, "(television)"},
};

// ---- tween timers

engine::Tween ObjectInSceenInfo::getTweener(float delay) { return engine::TweenManager::get().timer(delay); }

void ObjectInSceenInfo::KillTweener(engine::Tween tween) { tween.kill(false); }

// ---- shuffles and random values

void ObjectInSceenInfo::ShuffleArrayAndCheck(std::vector<int32_t>& array) {
    // Calling back() or front() on an empty vector is undefined, so this check has to come first.
    if (array.empty()) return;
    const int32_t last = array.back();
    ShuffleArray(array);
    // With distinct values, a reshuffled list so never opens with the value that closed the
    // previous order. If 1 2 3 4 is shuffled to 4 1 3 2, index 0 swaps with index 2 and gives 3 1
    // 4 2. A single element just swaps with itself.
    if (array.front() == last) std::swap(array.front(), array[array.size() / 2]);
}

std::vector<int32_t> ObjectInSceenInfo::ShuffleRangeArray(int32_t start, int32_t count) {
    std::vector<int32_t> out;
    if (count <= 0) return out;
    out.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) out.push_back(start + i);
    ShuffleArray(out);
    return out;
}

std::vector<int32_t> ObjectInSceenInfo::SliceMe(const std::vector<int32_t>& source, int32_t length) {
    // The sign is tested before the cast, since a negative length would become a huge size_t.
    if (length < 0 || static_cast<size_t>(length) > source.size()) {
        engine::Log::tagged(engine::LogLevel::Warning, kTag,
                            "SliceMe asked for " + std::to_string(length) + " of " + std::to_string(source.size()) +
                                " elements");
        length = std::clamp<int32_t>(length, 0, static_cast<int32_t>(source.size()));
    }
    return std::vector<int32_t>(source.begin(), source.begin() + length);
}

std::vector<int32_t> ObjectInSceenInfo::RandomValuesFromMinMax(int32_t num, int32_t min, int32_t max) {
    std::vector<int32_t> out;
    // Counted in 64 bits because a wide range, such as one from a large negative min to a large
    // positive max, does not fit in 32. A max below min gives zero or less and so an empty result.
    const int64_t available = static_cast<int64_t>(max) - static_cast<int64_t>(min) + 1;
    if (num <= 0 || available <= 0) return out;
    if (num > available) {
        // Drawing more distinct values than the range holds would never end.
        engine::Log::tagged(engine::LogLevel::Warning, kTag,
                            "RandomValuesFromMinMax asked for " + std::to_string(num) + " distinct values of " +
                                std::to_string(available));
        num = static_cast<int32_t>(available);
    }
    // The upper bound of Random::range is excluded, so 1 to 6 is drawn as range(1, 7).
    const int32_t end = max == INT32_MAX ? max : max + 1;
    out.reserve(static_cast<size_t>(num));
    // Values already drawn are rejected and drawn again. The closer `num` comes to the size of the
    // range, the more redraws the last values need, so this suits small counts.
    while (static_cast<int32_t>(out.size()) < num) {
        int32_t v = engine::Random::range(min, end);
        while (std::find(out.begin(), out.end(), v) != out.end()) v = engine::Random::range(min, end);
        out.push_back(v);
    }
    return out;
}

std::string ObjectInSceenInfo::GetRandomValue(const std::vector<std::string>& values) {
    if (values.empty()) return {};
    // The draws 0 to 6 out of 0 to 9 pick the first value, which gives the 70%.
    if (values.size() == 1 || engine::Random::range(0, 10) < 7) return values.front();
    // `k` counts the values after the first. With four values it is 0 to 2, so indexes 1 to 3
    // share the remaining 30% at 10% each.
    const int k = engine::Random::range(0, static_cast<int>(values.size()) - 1);
    return values[static_cast<size_t>(1 + k)];
}

bool ObjectInSceenInfo::RandomBoolean() { return engine::Random::range(0, 10) % 2 == 1; }

// ---- value checks

int32_t ObjectInSceenInfo::CheckValue(std::string_view val, int32_t fallback) {
    // Left unset because parseInt fills it whenever it returns true, and it is not read otherwise.
    int32_t v;
    if (parseInt(val, v)) return v;
    logNotANumber(val, "a whole number", std::to_string(fallback));
    return fallback;
}

int32_t ObjectInSceenInfo::CheckValue(std::string_view val, int32_t min, int32_t max) {
    int32_t v = min;
    if (!parseInt(val, v)) {
        logNotANumber(val, "a whole number", std::to_string(min));
        v = min;
    }
    // std::clamp is undefined when its upper bound is below the lower one, so a max under min is
    // raised to min and the result is then min.
    return std::clamp(v, min, std::max(min, max));
}

float ObjectInSceenInfo::CheckValue(std::string_view val, float min, float max) {
    float v = min;
    if (!parseFloat(val, v)) {
        logNotANumber(val, "a number", std::to_string(min));
        v = min;
    }
    return std::clamp(v, min, std::max(min, max));
}

// 2.995 counts as 3, while 2.98 does not.
bool ObjectInSceenInfo::IsNearest(float f, int32_t i) { return std::fabs(f - static_cast<float>(i)) <= 0.01f; }

// ---- feedback animations and layout

void ObjectInSceenInfo::NotifyTransEffect(engine::Node* trans) {
    if (!trans) return;
    // A pulse cut off halfway would leave the node at an in-between scale, so old tweens are
    // stopped and the scale is reset before the new pulse starts.
    engine::killTweens(trans);
    trans->localScale = {1, 1, 1};
    engine::Sequence pulse = engine::TweenManager::get().sequence();
    pulse.append(engine::tweenScale(trans, engine::Vec3{1.1f, 1.1f, 0}, 0.1f))
        .append(engine::tweenScale(trans, engine::Vec3{0.95f, 0.95f, 0}, 0.1f))
        .append(engine::tweenScale(trans, engine::Vec3{1, 1, 1}, 0.1f));
    pulse.setTarget(trans).setLink(*trans);
}

void ObjectInSceenInfo::ActivityWrongButtonEffect(engine::Node* trans) {
    if (!trans) return;
    // The shake ends at local x 0 and not at the node's starting position, so it fits nodes that
    // rest at 0.
    engine::Sequence shake = ShakeWave::no([trans](float x) { return engine::tweenLocalX(trans, x, 0.06f); });
    shake.setDelay(0.1f).setTarget(trans).setLink(*trans);
}

void ObjectInSceenInfo::RefreshContentFitter(engine::Node* rect) {
    if (!rect || !rect->activeSelf()) return;
    // A parent's size can depend on its children's, so they are laid out first.
    for (size_t i = 0; i < rect->childCount(); ++i) RefreshContentFitter(rect->child(i));
    // Calling an empty std::function throws, so the hook is tested before each use.
    if (LayoutRefresher) LayoutRefresher(rect);
}

// ---- shared texts

std::string ObjectInSceenInfo::GetLanguage(std::string_view key) { return term("ObjectInScene/" + std::string(key)); }

std::string ObjectInSceenInfo::GetOrchardText(int32_t orchard_id, bool with_english, bool withSpace) {
    switch (orchard_id) {
        // The exam-preparation orchards are named by the kind of test they prepare
        // for, in the learner's language only, like the slang and idiom orchards.
        case 10: return term("Common/Exam_Business");
        case 11: return term("Common/Exam_StudyAbroad");
        case 12: return term("Common/Exam_Academic");
        case 13: return term("Common/SLANG");
        case 14: return term("Common/IDIOM");
        default: {
            std::string text = term("Common/Orchard");
            if (withSpace) text += " ";
            // Ids start at 0 while the shown numbers start at 1: id 0 shows 1 and id 9 shows 10.
            // The sum is made in 64 bits so that the largest id cannot overflow.
            return text + std::to_string(static_cast<int64_t>(orchard_id) + 1);
        }
    }
}

std::string ObjectInSceenInfo::GetTurtleText(int32_t pet_id) {
    // The position in the array is the turtle's id, and the names are localization keys, not shown
    // texts. Keep the order in step with kKinds in GetTurtleInfoText.
    static const char* const kNames[] = {"片語龜", "拼字龜", "詞性龜", "猜拳龜", "流行語龜", "農夫龜",
                                         "肥料龜", "媽媽龜", "時間龜", "神龜",   "畢業龜",   "例句龜"};
    if (pet_id < 0 || pet_id >= static_cast<int32_t>(std::size(kNames))) return {};
    return GetLanguage(kNames[pet_id]);
}

std::string ObjectInSceenInfo::GetTurtleInfoText(int32_t pet_id) {
    // Indexed by the same ids as kNames, so a new turtle needs an entry at the same position in
    // both. Id 3 gives the term "Common/Turtle_Info_RPS".
    static const char* const kKinds[] = {"Idiom", "Spelling", "Part", "RPS", "Slang",    "Land",
                                         "Fertilizer", "Mom", "Time", "God", "Graduate", "Sentence"};
    if (pet_id < 0 || pet_id >= static_cast<int32_t>(std::size(kKinds))) return {};
    return term("Common/Turtle_Info_" + std::string(kKinds[pet_id]));
}

std::string ObjectInSceenInfo::GetLoginInfoText() { return term("Setting/Info_Login"); }
