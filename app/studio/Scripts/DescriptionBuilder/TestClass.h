#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/studio/Scripts/Utilitys/Reflactor/Reflection.h"

// A sample record covering every placeholder form of the description
// builder: plain members, a nested object, a list index and dictionary keys
// by text and by number. The debug entry below builds from it.
class NameTest {
public:
    NameTest() = default;
    explicit NameTest(std::string n) : myName_(std::move(n)) {}
    static const OrvantaGames::TypeInfo& reflectedType();

private:
    std::string myName_;
};

class TestClass {
public:
    TestClass();
    static const OrvantaGames::TypeInfo& reflectedType();

    int hp = 120;
    std::string atk = "35";

private:
    int level_ = 7;
    std::string name_ = "Captain Shell";
    NameTest nameTest_{"Mossy"};
    std::vector<std::string> sss_{"first", "second"};
    std::vector<std::pair<std::string, std::string>> dddd_{{"a", "apple"}, {"b", "banana"}};
    std::map<int, float> intDic_{{0, 1.5f}, {5, 2.25f}};
    std::map<std::string, NameTest> nameTests_;
    std::map<int, NameTest> nameIntTests_;
    std::map<std::string, std::vector<int>> dicList_{{"dicList01", {1, 2}}, {"dicList02", {3, 4}}};
};

// The debug console's entry: builds `desc` from a new TestClass and logs it.
class DebugPanelOptions {
public:
    std::string desc = "Lv.{[level]} {[name]}";
    std::string RunDescriptionBuilder() const;
};
