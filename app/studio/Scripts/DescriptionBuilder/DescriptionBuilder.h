#pragma once
#include <memory>
#include <string>

#include "app/studio/Scripts/Utilitys/Reflactor/Reflection.h"

// Finds the text of one placeholder path on an object.
class IParameterValueFinder {
public:
    virtual ~IParameterValueFinder() = default;
    virtual std::string TryGetParameter(const std::string& param, const OrvantaGames::Object& script) = 0;
};

// Reads members by their registered names: "a.b", "list[2]", "dict[key]" or dict["key"].
class DefaultDescriptionBuilderParameterValueFinder : public IParameterValueFinder {
public:
    std::string TryGetParameter(const std::string& param, const OrvantaGames::Object& script) override;
};

// Fills {[path]} placeholders of a template from an object's members. A
// failed lookup puts a red-marked diagnostic in place of the value.
class DescriptionBuilder {
public:
    static void SetParameterValueFinder(std::shared_ptr<IParameterValueFinder> finder);
    static std::string GetDescriptionFormat(const std::string& description, const OrvantaGames::Object& script);
    template <class T>
    static std::string GetDescriptionFormat(const std::string& description, T& script) {
        return GetDescriptionFormat(description, OrvantaGames::box(script));
    }

    static bool ReturnValueInScriptByStr(const std::string& param, const OrvantaGames::Object& script,
                                         OrvantaGames::Object& result);
    static bool ReturnListValueInScriptByStr(const std::string& param, const OrvantaGames::Object& script,
                                             OrvantaGames::Object& result);
    static bool ReturnDictionaryValueInScript(const std::string& DicParam, const OrvantaGames::Object& script,
                                              OrvantaGames::Object& result);
};
