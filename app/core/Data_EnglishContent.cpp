/*
 * Turns a word's stored fields and the localized texts for its id into display text: trimmed
 * lines, spelling masks, sentences with blanks and bold definitions in rich-text tags. These are
 * worked out on each call from the fields, Localization and GameManager settings. Searches for
 * ASCII marks run on UTF-8 bytes, while steps that count or replace characters convert to UTF-32
 * first. Learning results go outward instead, as a row whose column order GetSaveSQL and ToCache
 * share.
 */
#include "app/core/Data_EnglishContent.h"

#include <vector>

#include "app/core/DataBaseScript.h"
#include "app/core/GameManager.h"
#include "app/core/ObjectInSceenInfo.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/locale/Utf8.h"

namespace {

using engine::utf8::toUtf32;
using engine::utf8::toUtf8;

// The result has at least one entry, even for empty text, which is why callers may take front()
// unchecked. A trailing newline adds an empty last entry.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

// Bars mark the bold part for ProcessDefinitionBold. Text that has been through here has lost
// those marks.
std::string withoutBars(std::string s) {
    std::erase(s, '|');
    return s;
}

void replaceAll(std::u32string& s, const std::u32string& from, const std::u32string& to) {
    for (size_t pos = s.find(from); pos != std::u32string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

// The search resumes behind the inserted text. verb_status_text needs this, because its `to`
// contains `from` and a search from the same place would never end. `from` must not be empty.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
    return s;
}

bool isSpace(char32_t c) { return engine::utf8::isWhiteSpace(c); }

}  // namespace

Data_EnglishContent::Data_EnglishContent(int32_t i, std::string w, std::string uk, std::string us, std::string k,
                                         std::string p, std::string s, std::string v)
    : id(i),
      word(std::move(w)),
      ipa_uk(std::move(uk)),
      ipa_us(std::move(us)),
      kk(std::move(k)),
      pos(std::move(p)),
      sentence(std::move(s)),
      verb_status(std::move(v)) {}

Data_EnglishContent::Data_EnglishContent(int32_t i, std::string w) : id(i), word(std::move(w)) {}

// The phonetic setting matters only while pronounce is 0; otherwise the UK form is used whatever
// it says.
std::string Data_EnglishContent::phonetic() const {
    if (GameManager::pronounce != 0) return ipa_uk;
    return GameManager::phonetic != 0 ? kk : ipa_us;
}

std::string Data_EnglishContent::definition() const {
    return engine::Localization::get("englishcontent_translate/" + std::to_string(id));
}

std::string Data_EnglishContent::choice() const {
    return engine::Localization::get("englishcontent_translate_select/" + std::to_string(id));
}

std::string Data_EnglishContent::example() const {
    return engine::Localization::get("englishcontent_sentence/" + std::to_string(id));
}

std::string Data_EnglishContent::one_pos() const { return engine::utf8::trim(lines(pos).front()); }

std::vector<std::string> Data_EnglishContent::all_pos() const {
    std::vector<std::string> out;
    for (const auto& l : lines(pos)) out.push_back(engine::utf8::trim(l));
    return out;
}

std::string Data_EnglishContent::one_definition() const {
    return withoutBars(engine::utf8::trim(lines(definition()).front()));
}

std::vector<std::string> Data_EnglishContent::all_definition() const {
    std::vector<std::string> out;
    for (const auto& l : lines(definition())) out.push_back(withoutBars(engine::utf8::trim(l)));
    return out;
}

// Cuts at the first parenthesis: "bank (river)" becomes "bank".
std::string Data_EnglishContent::word_processed() const {
    const size_t paren = word.find('(');
    if (paren == std::string::npos) return word;
    return engine::utf8::trim(std::string_view(word).substr(0, paren));
}

std::string Data_EnglishContent::stands_for() const { return ObjectInSceenInfo::StandsFor(id); }

std::string Data_EnglishContent::sentence_bold() const {
    // One pass, so the ">" of an inserted tag is never replaced again.
    std::string out;
    // Bytes can be compared singly, since no byte of a multi-byte UTF-8 character equals an ASCII
    // one.
    for (char c : sentence) {
        if (c == '<')
            out += "<b><color=#000000aa>";
        else if (c == '>')
            out += "</color></b>";
        else
            out.push_back(c);
    }
    return out;
}

// Keeps the first character and the separators and blanks the rest: "ice-cream" gives "i__-_____".
// `b` is a scratch copy in which an asterisk means that the original character stays visible.
std::string Data_EnglishContent::word_spelling_processed() const {
    const std::u32string w = toUtf32(word_processed());
    std::u32string mask = w;
    // The first character stays visible below, so a one-letter word would give itself away.
    if (w.size() == 1) return "_";
    std::u32string b = w;
    // For this id range, placeholder words stay readable: "give sb sth" gives "g___ sb sth". Each
    // replacement is as long as what it replaces, because `b`, `w` and `mask` are matched by
    // index. "sb's" must go before "sb", or its last letter would be blanked.
    if (id >= 14000 && id <= 14999) {
        replaceAll(b, U" one's", U" *****");
        replaceAll(b, U"sb's", U"****");
        replaceAll(b, U"sb", U"**");
        replaceAll(b, U"sth", U"***");
        replaceAll(b, U"oneself", U"*******");
    }
    for (char32_t& c : b)
        if (c == U' ' || c == U'&' || c == U'\'' || c == U'-' || c == U'.') c = U'*';
    for (size_t i = 1; i < b.size(); ++i) mask[i] = b[i] == U'*' ? w[i] : U'_';
    return toUtf8(mask);
}

// Returns empty text when the translation is blank, so no label appears without forms.
std::string Data_EnglishContent::verb_status_text() const {
    std::string t = engine::Localization::get("englishcontent_verbstatus/" + std::to_string(id));
    if (engine::utf8::trim(t).empty()) return {};
    if (verb_status.find('\n') != std::string::npos) {
        const auto ls = lines(t);
        engine::Log::info("[verb_status_text] has newline, lines.Length=" + std::to_string(lines(verb_status).size()));
        t = ls.front();
    }
    // Splits at slashes, "went/gone" into two forms. There is at least one entry, so forms[0]
    // below exists.
    std::vector<std::string> forms;
    size_t start = 0;
    while (true) {
        const size_t slash = t.find('/', start);
        forms.push_back(t.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::string joined;
    for (size_t i = 0; i < forms.size(); ++i) joined += (i ? "|" : "") + forms[i];
    engine::Log::info("[verb_status_text] vals.Length=" + std::to_string(forms.size()) + ", vals=" + joined);
    for (auto& f : forms) {
        for (const char* orWord : {"或", "または", "또는"}) {
            if (f.find(orWord) != std::string::npos) {
                // The grey starts at the or-word and runs to the end of the form: "A或B" becomes
                // "A<color=#BBBBBB>或B</color>". The break stops a different or-word from adding a
                // second tag.
                f = replaceAll(f, orWord, std::string("<color=#BBBBBB>") + orWord) + "</color>";
                break;
            }
        }
    }
    // The content always has two forms; a lone form is shown as the first.
    const std::string first = engine::utf8::trim(forms[0]);
    const std::string second = forms.size() > 1 ? engine::utf8::trim(forms[1]) : std::string();
    return engine::Localization::format("Word/String_VerbStatus", first, second);
}

// Compares whole trimmed lines, so "n" does not match "n.".
bool Data_EnglishContent::ContainsPos(const std::string& label) const {
    for (const auto& p : all_pos())
        if (p == label) return true;
    return false;
}

// Marks are appended to vals[0], so it must come in empty. "He <gave> it <up>." yields "gave … up"
// and a sentence with two blanks; its three spaces give a count of 4. Spaces inside marks count
// too.
int Data_EnglishContent::ProcessSentenceBlank(std::array<std::string, 2>& vals) const {
    const std::u32string s = toUtf32(sentence);
    std::u32string out;
    bool inside = false;
    bool pending = false;
    size_t start = 0;
    int spaces = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char32_t c = s[i];
        if (c == U'<') {
            pending = true;
            start = i + 1;
            inside = true;
        } else if (c == U'>') {
            if (pending) {
                const std::string m = toUtf8(s.substr(start, i - start));
                // A second mark equal to the text so far is not repeated: "<as> tall <as>" gives
                // just "as".
                if (vals[0].empty())
                    vals[0] = m;
                else if (vals[0] != m)
                    vals[0] += " … " + m;
                out += U"<color=#67D5DE>______</color>";
                inside = false;
            }
            pending = false;
        } else {
            if (c == U' ') ++spaces;
            if (!inside) out.push_back(c);
        }
    }
    vals[1] = toUtf8(out);
    return spaces + 1;
}

// A pair of bars decides in any language: "a|b|c" becomes "a<b>b</b>c". With fewer than two bars
// the language chooses the rule, and languages not named here get the text back unchanged.
std::string Data_EnglishContent::ProcessDefinitionBold(const std::string& def) const {
    const size_t bar = def.find('|');
    if (bar != std::string::npos) {
        const size_t bar2 = def.find('|', bar + 1);
        if (bar2 != std::string::npos)
            return def.substr(0, bar) + "<b>" + def.substr(bar + 1, bar2 - bar - 1) + "</b>" + def.substr(bar2 + 1);
    }
    const std::string& code = GameManager::languageCode;
    if (code == "zh" || code == "zh-TW") return ProcessFirstBold(def);
    if (code == "ja" || code == "ko") return ProcessFirstMatchingBold(def, choice());
    return def;
}

// Bolds up to the first comma or semicolon outside parentheses, or everything if there is none:
// "run (a, b), go" becomes "<b>run (a, b)</b>, go".
std::string Data_EnglishContent::ProcessFirstBold(const std::string& str) {
    bool inParens = false;
    for (size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        if (c == '(') inParens = true;
        else if (c == ')') inParens = false;
        else if ((c == ',' || c == ';') && !inParens) return "<b>" + str.substr(0, i) + "</b>" + str.substr(i);
    }
    return "<b>" + str + "</b>";
}

// The first closing mark of the same width ends the group, so "(a(b)c)" gives 5. An unclosed one
// gives 0, and callers then treat it as an ordinary character.
size_t Data_EnglishContent::ParenMatchAt(const std::u32string& s, size_t pos) {
    if (pos >= s.size()) return 0;
    if (s[pos] == U'(') {
        const size_t close = s.find(U')', pos + 1);
        return close == std::u32string::npos ? 0 : close - pos + 1;
    }
    if (s[pos] == U'（') {
        const size_t close = s.find(U'）', pos + 1);
        return close == std::u32string::npos ? 0 : close - pos + 1;
    }
    return 0;
}

std::u32string Data_EnglishContent::RemoveParens(const std::u32string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const size_t m = ParenMatchAt(s, i);
        if (m > 0) {
            i += m;
        } else {
            out.push_back(s[i]);
            ++i;
        }
    }
    return out;
}

// Compares both texts without groups and leading spaces, then maps the matched length back onto
// the original. For "(a) run, go" and "run", the core is 3 long and FindBoldEnd returns 7, giving
// "<b>(a) run</b>, go". Text that does not begin with the core is returned unchanged.
std::string Data_EnglishContent::ProcessFirstMatchingBold(const std::string& str, const std::string& boldstr) {
    if (boldstr.empty()) return str;
    auto stripped = [](const std::string& t) {
        std::u32string r = RemoveParens(toUtf32(t));
        size_t i = 0;
        while (i < r.size() && isSpace(r[i])) ++i;
        return r.substr(i);
    };
    const std::u32string core = stripped(boldstr);
    const std::u32string body = stripped(str);
    if (core.empty() || body.compare(0, core.size(), core) != 0) return str;
    const std::u32string s = toUtf32(str);
    const int end = FindBoldEnd(s, static_cast<int>(core.size()));
    if (end <= 0) return str;
    return "<b>" + toUtf8(s.substr(0, static_cast<size_t>(end))) + "</b>" + toUtf8(s.substr(static_cast<size_t>(end)));
}

int Data_EnglishContent::FindBoldEnd(const std::u32string& str, int coreLen) {
    size_t index = 0;
    int counted = 0;
    while (index < str.size() && counted < coreLen) {
        const size_t m = ParenMatchAt(str, index);
        if (m > 0) {
            index += m;
            continue;
        }
        // Spaces before the first counted character are passed over, as `stripped` does; the two
        // must agree or the bold part ends in the wrong place.
        if (!(counted == 0 && isSpace(str[index]))) ++counted;
        ++index;
    }
    if (counted < coreLen) return -1;
    // Groups right behind the core join the bold part, with at most one space before each: "run
    // (fast), go" with length 3 ends at 10. The space is taken only if a group follows it.
    while (index < str.size()) {
        const size_t s = str[index] == U' ' ? index + 1 : index;
        const size_t m = ParenMatchAt(str, s);
        if (m == 0) break;
        index = s + m;
    }
    return static_cast<int>(index);
}

// The order is that of the LearningRecord columns, which Data_Backup::Validate reads by the same
// positions.
std::array<int64_t, 6> Data_EnglishContent::LearningRow() const {
    return {id, is_toggled, correct_answer, incorrect_answer, unsure_answer, learn_time};
}

void Data_EnglishContent::Save() {
    DataBaseScript::SaveLearningRecord(*this);
    ToCache();
}

// The number of placeholders must equal the length of LearningRow. The mirror is updated here,
// before the batch statement has run, and the closing comma of the last group is left for the
// caller to deal with.
std::string Data_EnglishContent::GetSaveSQL(SqlArgs& args) {
    ToCache();
    for (int64_t v : LearningRow()) args.emplace_back(v);
    return "(?, ?, ?, ?, ?, ?),";
}

void Data_EnglishContent::ToCache() const {
    if (!GameManager::CanMirror()) return;
    const auto row = LearningRow();
    GameManager::RT_Data_Backup.PutRow(std::vector<int64_t>(row.begin(), row.end()), Data_Backup::Learning);
}

// Any index other than 1, 2 or 3 gives the first option; GetErrorText does the same, so one index
// yields a matching id and text.
int32_t Data_SentenceBlank::GetErrorID(int idx) const {
    switch (idx) {
        case 1: return error_id1;
        case 2: return error_id2;
        case 3: return error_id3;
        default: return error_id0;
    }
}

const std::string& Data_SentenceBlank::GetErrorText(int idx) const {
    switch (idx) {
        case 1: return error_text1;
        case 2: return error_text2;
        case 3: return error_text3;
        default: return error_text0;
    }
}
