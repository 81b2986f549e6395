/*
 * Assembles the help entries in display order and supplies the actions their buttons run.
 * BuildData makes each entry through the Make overloads, which build on one another, and passes
 * some through Pos or HideForJapaneseAndKorean to set a flag. Texts are looked up while building,
 * so a change of language needs a new build, whereas actions run only when called.
 */
#include "app/settings/FAQItemData.h"

#include <cstdlib>

#include "app/ui/HubService.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/native/Platform.h"

using L = engine::Localization;

// A missing term reads "" (and is logged once by the table).
std::string FAQItemData::T(const std::string& term) { return L::get(term); }

// The question comes as a term and is looked up here, but the answer comes as finished text, which
// lets a caller choose it first, as P does.
FAQItemData::Entry FAQItemData::Make(int category, const std::string& qTerm, const std::string& answer) {
    auto e = std::make_shared<FAQData>();
    e->category = category;
    e->question = T(qTerm);
    e->answer = answer;
    return e;
}

FAQItemData::Entry FAQItemData::Make(int category, const std::string& qTerm, const std::string& answer,
                                     const std::string& supplementary) {
    Entry e = Make(category, qTerm, answer);
    e->supplementaryText = supplementary;
    return e;
}

FAQItemData::Entry FAQItemData::Make(int category, const std::string& qTerm, const std::string& answer,
                                     const std::string& btnTerm, std::function<void()> action,
                                     const std::string& supplementary) {
    Entry e = Make(category, qTerm, answer, supplementary);
    e->actionButtonText = T(btnTerm);
    e->action = std::move(action);
    return e;
}

// Changes the entry it is given and returns the same pointer, so it can wrap a Make call; the
// entry must not be null.
FAQItemData::Entry FAQItemData::Pos(Entry e) {
    e->usePosPanel = true;
    return e;
}

FAQItemData::Entry FAQItemData::HideForJapaneseAndKorean(Entry e) {
    e->hideForJapaneseAndKorean = true;
    return e;
}

std::string FAQItemData::P(const std::string&, const std::string& androidTerm) { return T(androidTerm); }

std::string FAQItemData::Lang() { return L::currentLanguage(); }

bool FAQItemData::OpenURL(const std::string& url) {
    if (url.rfind("https://", 0) != 0 || url.size() <= 8) {
        engine::Log::tagged(engine::LogLevel::Warning, "Help", "Not an https address; nothing opened: " + url);
        return false;
    }
    if (!engine::Platform::urlOpener().open(url)) {
        engine::Log::tagged(engine::LogLevel::Warning, "Help", "The browser did not open " + url);
        return false;
    }
    return true;
}

void FAQItemData::OpenEvaluationHalf() { HubService::get().openHalf("evaluation"); }

std::string FAQItemData::TarnwellCoursesUrl() {
    // An empty variable counts as unset. Its value still goes through OpenURL, so an override that
    // is not https opens nothing.
    if (const char* e = std::getenv("QUILLAMO_COURSES_URL"); e && *e) return e;
    return "https://quillamo.example/courses";
}

void FAQItemData::OpenTarnwellCoursesUrl() { OpenURL(TarnwellCoursesUrl()); }

// The order here is the order on screen, and each category must stay in one run, because the list
// adds a header at every change of category.
FAQEntries FAQItemData::BuildData() {
    // q gives only the term's name, while a gives the translated text: q(1, 2) is "FAQ/Q1_2", but
    // a(1, 2) is whatever "FAQ/A1_2" reads.
    auto q = [](int c, int n) { return "FAQ/Q" + std::to_string(c) + "_" + std::to_string(n); };
    auto a = [](int c, int n) { return T("FAQ/A" + std::to_string(c) + "_" + std::to_string(n)); };
    FAQEntries out;
    // Both ends are included: plain(1, 6, 8) adds three entries and plain(3, 4, 4) adds one.
    auto plain = [&](int c, int from, int to) {
        for (int n = from; n <= to; ++n) out.push_back(Make(c, q(c, n), a(c, n)));
    };
    out.push_back(Make(1, q(1, 1), a(1, 1)));
    out.push_back(Make(1, q(1, 2), a(1, 2), "FAQ/Btn_2", [] { OpenEvaluationHalf(); }, ""));
    out.push_back(HideForJapaneseAndKorean(Make(1, q(1, 3), a(1, 3))));
    out.push_back(Make(1, q(1, 4), a(1, 4)));
    out.push_back(Pos(Make(1, q(1, 5), a(1, 5))));
    plain(1, 6, 8);
    out.push_back(HideForJapaneseAndKorean(Make(1, q(1, 9), a(1, 9))));
    plain(2, 1, 8);
    plain(3, 1, 2);
    out.push_back(HideForJapaneseAndKorean(Make(3, q(3, 3), a(3, 3))));
    plain(3, 4, 4);
    plain(4, 1, 3);
    // These terms do not follow the numbered pattern, so they are spelled out.
    out.push_back(Make(4, "QA/Q24", T("QA/A24")));
    plain(5, 1, 4);
    plain(6, 1, 2);
    plain(8, 1, 1);
    out.push_back(Make(8, q(8, 2), P({}, "FAQ/A8_2_Android")));
    out.push_back(HideForJapaneseAndKorean(Make(9, q(9, 1), a(9, 1))));
    out.push_back(Make(9, q(9, 2), a(9, 2), "FAQ/Btn_Tarnwell", [] { OpenTarnwellCoursesUrl(); }, ""));
    return out;
}
