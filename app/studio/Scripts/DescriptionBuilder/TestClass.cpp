/*
 * Registers a sample record's members under text names, so that the description builder can read
 * them by path, and runs the builder on it. Each table is set up on the first call of
 * reflectedType and kept for the process; its lambdas reach the private members and receive the
 * object at each read.
 */
#include "app/studio/Scripts/DescriptionBuilder/TestClass.h"

#include "app/studio/Scripts/DescriptionBuilder/DescriptionBuilder.h"
#include "engine/core/Log.h"

using OrvantaGames::Object;
using OrvantaGames::TypeBuilder;
using OrvantaGames::TypeInfo;

const TypeInfo& NameTest::reflectedType() {
    static const TypeInfo& t =
        TypeBuilder<NameTest>("NameTest")
            .property("myName", [](NameTest& n) -> std::string { return n.myName_; },
                      std::function<void(NameTest&, std::string)>([](NameTest& n, std::string v) { n.myName_ = std::move(v); }))
            .build();
    return t;
}

TestClass::TestClass() {
    nameTests_.emplace("name01", NameTest("Pebble"));
    nameTests_.emplace("name02", NameTest("Clover"));
    nameIntTests_.emplace(8, NameTest("Eight"));
    nameIntTests_.emplace(66, NameTest("Sixty-six"));
}

namespace {
// A dictionary in its own insertion order.
Object orderedDict(const std::vector<std::pair<std::string, std::string>>& pairs) {
    // A sequence of pairs keeps the given order, which matters because the dictionary lookup takes
    // the first match.
    Object::Dict d;
    for (const auto& [k, v] : pairs) d.emplace_back(Object(k), Object(v));
    return Object(std::move(d));
}
}  // namespace

const TypeInfo& TestClass::reflectedType() {
    // The return type is written out because a deduced one would drop the reference and return a
    // copy of the table.
    static const TypeInfo& t = [] () -> const TypeInfo& {
        TypeBuilder<TestClass> b("TestClass");
        b.field("hp", &TestClass::hp).field("atk", &TestClass::atk);
        b.property("level", [](TestClass& c) { return c.level_; });
        b.property("name", [](TestClass& c) { return c.name_; });
        b.property("nameTest", [](TestClass& c) -> NameTest& { return c.nameTest_; });
        b.property("sss", [](TestClass& c) -> std::vector<std::string>& { return c.sss_; });
        // Dictionaries have to be registered as properties: the dictionary lookup does not search
        // fields.
        b.property("dddd", [](TestClass& c) { return orderedDict(c.dddd_); });
        b.property("intDic", [](TestClass& c) -> std::map<int, float>& { return c.intDic_; });
        b.property("nameTests", [](TestClass& c) -> std::map<std::string, NameTest>& { return c.nameTests_; });
        b.property("nameIntTests", [](TestClass& c) -> std::map<int, NameTest>& { return c.nameIntTests_; });
        b.property("dicList", [](TestClass& c) -> std::map<std::string, std::vector<int>>& { return c.dicList_; });
        return b.build();
    }();
    return t;
}

// With the default desc and finder, level 7 and the name give "Lv.7 Captain Shell".
std::string DebugPanelOptions::RunDescriptionBuilder() const {
    TestClass record;
    const std::string text = DescriptionBuilder::GetDescriptionFormat(desc, record);
    engine::Log::info(text);
    return text;
}
