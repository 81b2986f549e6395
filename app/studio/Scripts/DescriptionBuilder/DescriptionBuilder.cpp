/*
 * Turns a template with {[path]} marks into text. GetDescriptionFormat collects the paths and asks
 * the current finder for each; the default finder splits a path at its dots and walks from object
 * to object, trying each step as a plain member, then a list element, then a dictionary entry. A
 * failed lookup travels on as readable text in the result.
 */
#include "app/studio/Scripts/DescriptionBuilder/DescriptionBuilder.h"

#include <mutex>
#include <regex>
#include <vector>

#include "app/studio/Scripts/Utilitys/Reflactor/ReflectionUtility.h"

using OrvantaGames::MemberKind;
using OrvantaGames::Object;

namespace {

// The finder is a setting of the whole program (like the member tables it
// reads), not of one engine run; the lock lets any thread swap it.
std::mutex finderLock;
// Made on first use, so it does not depend on the order in which globals are set up. Callers hold
// finderLock while they touch the reference.
std::shared_ptr<IParameterValueFinder>& finder() {
    static std::shared_ptr<IParameterValueFinder> f = std::make_shared<DefaultDescriptionBuilderParameterValueFinder>();
    return f;
}

std::string diagnostic(const char* lookup, const std::string& param) {
    return std::string("[DescriptionBuilder] ") + lookup + " | <color=red>#" + param + " not found in script#</color>";
}

const OrvantaGames::TypeInfo* typeOf(const Object& o) { return o.isRef() ? o.ref().type : nullptr; }

Object read(const OrvantaGames::MemberInfo& m, const Object& o) {
    return OrvantaGames::ReflectionUtility::FastGetValue(m, o);
}

// Each failed attempt overwrites r, so when all three fail it holds the dictionary lookup's
// message. That is text and not none, so the caller's none checks catch members that read as none,
// not failed lookups.
Object step(const std::string& s, const Object& current) {
    Object r;
    if (DescriptionBuilder::ReturnValueInScriptByStr(s, current, r)) return r;
    if (DescriptionBuilder::ReturnListValueInScriptByStr(s, current, r)) return r;
    DescriptionBuilder::ReturnDictionaryValueInScript(s, current, r);
    return r;
}

}  // namespace

void DescriptionBuilder::SetParameterValueFinder(std::shared_ptr<IParameterValueFinder> f) {
    std::lock_guard lock(finderLock);
    finder() = std::move(f);
}

std::string DescriptionBuilder::GetDescriptionFormat(const std::string& description, const Object& script) {
    static const std::regex pattern(R"(\{\[(.*?)\]\})");  // compiled once; a std::regex is safe to share for reading
    std::vector<std::string> paths;
    // The lazy group stops at the first ]}, so {[sss[1]]} yields the path sss[1].
    for (auto it = std::sregex_iterator(description.begin(), description.end(), pattern); it != std::sregex_iterator(); ++it)
        paths.push_back((*it)[1].str());
    std::shared_ptr<IParameterValueFinder> f;
    {
        std::lock_guard lock(finderLock);
        // Copied under the lock, so lookups run without it and a swap meanwhile cannot destroy the
        // finder in use.
        f = finder();
    }
    std::string text = description;
    for (const std::string& path : paths) {
        // A null finder turns each placeholder into empty text.
        const std::string value = f ? f->TryGetParameter(path, script) : std::string();
        const std::string placeholder = "{[" + path + "]}";
        // Searching resumes behind the inserted value; a value that contains its own placeholder
        // would otherwise be replaced without end.
        for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
            text.replace(at, placeholder.size(), value);
    }
    return text;
}

std::string DefaultDescriptionBuilderParameterValueFinder::TryGetParameter(const std::string& param, const Object& script) {
    std::vector<std::string> steps;
    for (size_t from = 0;;) {
        const size_t dot = param.find('.', from);
        steps.push_back(param.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    Object current = script;
    for (const std::string& s : steps) {
        if (current.isNone()) return diagnostic("ReturnValueInScriptByStr", param);
        current = step(s, current);
    }
    if (current.isNone()) return diagnostic("ReturnValueInScriptByStr", param);
    return current.ToString();
}

bool DescriptionBuilder::ReturnValueInScriptByStr(const std::string& param, const Object& script, Object& result) {
    if (const auto* t = typeOf(script)) {
        // A readable property wins over a field of the same name; the list lookup tries them the
        // other way round.
        const auto* m = t->member(param, MemberKind::Property);
        if (!m || !m->canRead()) m = t->member(param, MemberKind::Field);
        if (m && m->canRead()) {
            result = read(*m, script);
            return true;
        }
    }
    result = diagnostic("ReturnValueInScriptByStr", param);
    return false;
}

bool DescriptionBuilder::ReturnListValueInScriptByStr(const std::string& param, const Object& script, Object& result) {
    static const std::regex shape(R"(^([^\[\]]+)\[([0-9]+)\]$)");
    std::smatch m;
    const auto* t = typeOf(script);
    // Nine digits at most keep stoul within a 32-bit range, so a longer index is refused instead
    // of throwing.
    if (t && std::regex_match(param, m, shape) && m[2].length() <= 9) {
        const std::string name = m[1].str();
        const size_t index = std::stoul(m[2].str());
        Object collection;
        if (const auto* f = t->member(name, MemberKind::Field); f && f->canRead()) collection = read(*f, script);
        if (collection.isNone())
            if (const auto* p = t->member(name, MemberKind::Property); p && p->canRead()) collection = read(*p, script);
        if (const auto* list = collection.list(); list && list->size() > index) {
            result = (*list)[index];
            return true;
        }
    }
    result = diagnostic("ReturnListValueInScriptByStr", param);
    return false;
}

bool DescriptionBuilder::ReturnDictionaryValueInScript(const std::string& DicParam, const Object& script, Object& result) {
    // Set up front so that the early returns below leave the message in result.
    result = diagnostic("ReturnDictionaryValueInScript", DicParam);
    const size_t i = DicParam.find('[');
    const size_t j = DicParam.rfind(']');
    // Something must stand between the first [ and the last ]: d[k] gives 1 and 3 and passes, d[]
    // gives 1 and 2 and is refused.
    if (i == std::string::npos || j == std::string::npos || i + 1 >= j) return false;
    const std::string name = DicParam.substr(0, i);
    std::string key = DicParam.substr(i + 1, j - i - 1);
    if (key.find('"') != std::string::npos) {
        const size_t b = key.find_first_not_of('"');
        const size_t e = key.find_last_not_of('"');
        key = b == std::string::npos ? std::string() : key.substr(b, e - b + 1);
    }
    const auto* t = typeOf(script);
    const auto* p = t ? t->member(name, MemberKind::Property, true) : nullptr;
    // An empty key, which is also what a key of nothing but quotes becomes, must not get through,
    // since find would match it in the first entry.
    if (!p || !p->canRead() || key.empty()) return false;
    const Object value = read(*p, script);
    const auto* dict = value.dict();
    if (!dict) return false;
    for (const auto& [k, v] : *dict) {
        // Part of the entry's key text is enough, and the first match in the dictionary's order
        // wins: with keys 8 and 66, [6] gives the entry of 66.
        if (k.ToString().find(key) != std::string::npos) {
            result = v;
            return true;
        }
    }
    return false;
}
