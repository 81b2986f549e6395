/*
 * Records crash report calls as text for tests to read back, and answers the readiness query from
 * a flag the test sets.
 */
#pragma once
#include "engine/native/CrashReports.h"
#include "engine/native/fake/CallRecorder.h"

namespace engine {

class FakeCrashReports final : public CrashReports {
public:
    CallRecorder calls;
    bool ready = true;

    // Leaves no record. The flag does not gate the other methods either: they record while it is
    // false.
    bool isReady() override { return ready; }
    void log(const std::string& line) override { calls.record("log", {line}); }
    void setCustomKey(const std::string& key, const std::string& value) override {
        calls.record("setCustomKey", {key, value});
    }
    void recordError(const std::string& typeName, const std::string& message) override {
        calls.record("recordError", {typeName, message});
    }
    void setUserId(const std::string& id) override { calls.record("setUserId", {id}); }
};

}  // namespace engine
