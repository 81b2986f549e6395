/*
 * Tests two parts of the studio code: templates whose placeholders are filled from an object's
 * members, and the reflection layer that reads, writes and calls members by description. The
 * template tests use TestClass as their record, while the reflection tests use Counter, a small
 * type described by hand through TypeBuilder. The last tests drive ReflectorCache with their own
 * Create methods, to see what happens when threads meet, when creation fails and when it calls
 * itself. The parameter finder is shared by all templates, so a test that replaces it must put the
 * default back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "app/studio/Scripts/DescriptionBuilder/DescriptionBuilder.h"
#include "app/studio/Scripts/DescriptionBuilder/TestClass.h"
#include "app/studio/Scripts/Utilitys/Reflactor/ReflectionUtility.h"
#include "app/studio/Scripts/Utilitys/Utility.h"

using namespace OrvantaGames;

namespace {

// Builds the text expected in place of a value that cannot be found. For a dotted path, p is just
// the piece that failed: "nameTest.missing" reports "missing".
std::string diag(const char* lookup, const std::string& p) {
    return std::string("[DescriptionBuilder] ") + lookup + " | <color=red>#" + p + " not found in script#</color>";
}

TEST(DescriptionBuilder, TemplatesByMemberIndexAndKey) {
    TestClass record;
    // A lookup that fails leaves its message inside the finished text and throws nothing. Keys
    // work with or without quotes, and one template may use the same placeholder twice.
    const std::pair<std::string, std::string> rows[] = {
        {"Lv.{[level]} {[name]}", "Lv.7 Captain Shell"},
        {"Deals {[atk]} damage, {[hp]} HP", "Deals 35 damage, 120 HP"},
        {"{[nameTest.myName]}", "Mossy"},
        {"{[sss[1]]}", "second"},
        {"{[sss[5]]}", diag("ReturnDictionaryValueInScript", "sss[5]")},
        {"{[dddd[\"a\"]]} {[dddd[a]]} {[dddd[b]]}", "apple apple banana"},
        {"{[intDic[0]]} {[intDic[5]]}", "1.5 2.25"},
        {"{[nameTests[name02].myName]}", "Clover"},
        {"{[nameTests[name].myName]}", "Pebble"},  // the first key containing the text
        {"{[nameIntTests[66].myName]}", "Sixty-six"},
        {"{[dicList[dicList02]]}", "list"},
        {"{[missing]}", diag("ReturnDictionaryValueInScript", "missing")},
        {"{[level]}-{[level]}", "7-7"},
        {"no placeholders", "no placeholders"},
        {"{[nameTest.missing]}", diag("ReturnDictionaryValueInScript", "missing")},
    };
    for (const auto& [tmpl, expected] : rows) EXPECT_EQ(DescriptionBuilder::GetDescriptionFormat(tmpl, record), expected) << tmpl;
    EXPECT_EQ(DebugPanelOptions{}.RunDescriptionBuilder(), "Lv.7 Captain Shell");
}

TEST(DescriptionBuilder, AFinderOfOnesOwnReplacesTheDefault) {
    // Echoing the name shows what a finder receives: the whole path "a.b" in one piece, without
    // the brackets and not split at the dot.
    struct Upper : IParameterValueFinder {
        std::string TryGetParameter(const std::string& p, const Object&) override { return "<" + p + ">"; }
    };
    TestClass record;
    DescriptionBuilder::SetParameterValueFinder(std::make_shared<Upper>());
    EXPECT_EQ(DescriptionBuilder::GetDescriptionFormat("{[a.b]} {[c]}", record), "<a.b> <c>");
    // The finder is global state; leaving Upper in place would make later templates echo their
    // placeholders.
    DescriptionBuilder::SetParameterValueFinder(std::make_shared<DefaultDescriptionBuilderParameterValueFinder>());
}

// A type with one member of each sort the reflection tests need: a field, a static field, a
// property that transforms its value, a property without a getter and two methods.
struct Counter {
    int value = 3;
    static int shared;
    static const TypeInfo& reflectedType() {
        // A static local is initialised once, so every call returns the same TypeInfo. The cache
        // tests rely on this when they use a member's address as their key.
        static const TypeInfo& t = TypeBuilder<Counter>("Counter")
                                       .field("value", &Counter::value)
                                       .staticField("shared", &Counter::shared)
                                       .property("twice", [](Counter& c) { return c.value * 2; },
                                                 std::function<void(Counter&, int)>([](Counter& c, int v) { c.value = v / 2; }))
                                       .writeOnlyProperty<int>("sink", [](Counter& c, int v) { c.value = v; })
                                       .method("add", {"int"}, "int",
                                               [](Counter& c, const std::vector<Object>& a) {
                                                   // Indexing the vector checks nothing, so a call with
                                                   // too few arguments has to be refused before it gets
                                                   // here. The test expects std::out_of_range for that.
                                                   c.value += a[0].as<int>();
                                                   return Object(c.value);
                                               })
                                       .method("reset", {}, "void",
                                               [](Counter& c, const std::vector<Object>&) {
                                                   c.value = 0;
                                                   // The method is declared "void" yet returns a value
                                                   // here, so the test can check that the invoker
                                                   // discards it and gives back none.
                                                   return Object(c.value);
                                               })
                                       .build();
        return t;
    }
};
int Counter::shared = 11;

// The lookup result is dereferenced straight away, so name and kind must match a member registered
// above.
const MemberInfo& member(const char* name, MemberKind kind) { return *Counter::reflectedType().member(name, kind); }

TEST(Reflection, AccessorsReadWriteAndInvoke) {
    Counter c;
    // The box refers to c and holds no copy: values set through self show up in c.value, and the
    // steps below build on one another.
    const Object self = box(c);
    const auto& twice = member("twice", MemberKind::Property);
    EXPECT_EQ(ReflectionUtility::FastGetValue(twice, self, true), ReflectionUtility::FastGetValue(twice, self, false));
    // The setter halves its input, so 10 stores 5. The add call that follows makes 5 + 4 = 9.
    ReflectionUtility::FastSetValue(twice, self, Object(10));
    EXPECT_EQ(c.value, 5);
    EXPECT_EQ(ReflectionUtility::FastInvoke(member("add", MemberKind::Method), self, {Object(4)}), Object(9));
    EXPECT_TRUE(ReflectionUtility::FastInvoke(member("reset", MemberKind::Method), self, {}).isNone());
    EXPECT_THROW(ReflectionUtility::FastInvoke(member("add", MemberKind::Method), self, {}), std::out_of_range);
    // A static member ignores the instance, which may be none.
    EXPECT_EQ(ReflectionUtility::FastGetValue(member("shared", MemberKind::Field), Object()), Object(11));
    // An instance member needs an object: none gives std::invalid_argument, while an object of
    // another type gives std::bad_cast.
    EXPECT_THROW(ReflectionUtility::FastGetValue(member("value", MemberKind::Field), Object()), std::invalid_argument);
    TestClass other;
    EXPECT_THROW(ReflectionUtility::FastGetValue(twice, box(other)), std::bad_cast);
    // EXPECT_THROW checks only the type of an exception, so a try block is used to compare the
    // message. FAIL() is reached only if nothing was thrown.
    try {
        ReflectionUtility::FastGetValue(member("sink", MemberKind::Property), self);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Get method is not defined for this property.");
    }
    EXPECT_EQ(ReflectionUtility::GetMemberType(twice), "int");
    EXPECT_THROW(ReflectionUtility::GetMemberType(member("add", MemberKind::Method)), std::logic_error);
    // The field holds an int, so asking for "string" yields no value instead of converting or
    // throwing.
    EXPECT_FALSE(ReflectionUtility::TryGetValue(member("value", MemberKind::Field), self, "string").hasValue);
    EXPECT_TRUE(ReflectionUtility::TryGetValue(member("value", MemberKind::Field), self, "int").hasValue);
    EXPECT_TRUE(ReflectionUtility::TryGetValue(member("add", MemberKind::Method), self, "int").hasValue);
    EXPECT_TRUE(ReflectionUtility::FilterWithAttribute({}, "Serialized").empty());
    EXPECT_EQ(Utility::GetType("Counter"), std::optional<std::string>("Counter"));
    EXPECT_EQ(Utility::GetType("float"), std::optional<std::string>("float"));
    EXPECT_EQ(Utility::GetType("System.Nothing"), std::nullopt);
}

// A factory that counts its calls and is slow enough for threads to meet in it.
struct CountingFactory : ICacheFactory<const FieldInfo*, AccessorPtr> {
    // Atomic because a cache that let several threads in would call Create at the same time, and
    // the count must be right in that very case.
    std::atomic<int> calls{0};
    AccessorPtr Create(const FieldInfo* key) override {
        ++calls;
        // The pause keeps the first creation open while the other threads arrive. Without it the
        // first could finish before the rest start, and a cache without locking might pass too.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::make_shared<FieldAccessor>(*key);
    }
};

TEST(Reflection, CachesCreateOncePerMemberUnderManyThreads) {
    struct Local : ReflectorCache<const FieldInfo*, AccessorPtr> {
        std::shared_ptr<CountingFactory> factory = std::make_shared<CountingFactory>();
        AccessorPtr Create(const FieldInfo* k) override { return factory->Create(k); }
    } cache;
    const FieldInfo* key = &member("value", MemberKind::Field);
    std::vector<AccessorPtr> got(8);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop changes it. The vector has its full size
    // already and each thread writes only its own slot, so the results need no lock.
    for (size_t i = 0; i < got.size(); ++i) threads.emplace_back([&, i] { got[i] = cache.Get(key); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(cache.factory->calls.load(), 1);
    // Shared pointers compare by address, so this shows that all eight threads got the same
    // accessor, not merely equal ones.
    for (const auto& a : got) EXPECT_EQ(a, got[0]);
}

TEST(Reflection, AFailedCreateStoresNothingAndARecursiveOneIsRefused) {
    // Create either throws or, with recurse set, asks the cache for the very key that is being
    // created.
    struct Failing : ReflectorCache<const FieldInfo*, AccessorPtr> {
        int calls = 0;
        bool recurse = false;
        AccessorPtr Create(const FieldInfo* k) override {
            ++calls;
            if (recurse) return Get(k);
            throw std::runtime_error("broken");
        }
    } cache;
    const FieldInfo* key = &member("value", MemberKind::Field);
    EXPECT_THROW(cache.Get(key), std::runtime_error);
    // The second call must fail with the same error and run Create again, which makes the count 2.
    // A leftover entry would be returned instead, and a leftover mark of creation in progress
    // would look like recursion.
    EXPECT_THROW(cache.Get(key), std::runtime_error);
    EXPECT_EQ(cache.calls, 2);
    cache.recurse = true;
    // Asking for a key during its own creation can never finish, so the cache has to refuse.
    // std::logic_error tells this apart from the std::runtime_error that Create throws.
    EXPECT_THROW(cache.Get(key), std::logic_error);
}

}  // namespace
