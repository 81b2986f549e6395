/*
 * Records each address asked for, opens nothing, and returns the result the test has set.
 */
#pragma once
#include "engine/native/UrlOpener.h"
#include "engine/native/fake/CallRecorder.h"

namespace engine {

class FakeUrlOpener final : public UrlOpener {
public:
    CallRecorder calls;
    bool answer = true;

    bool open(const std::string& url) override {
        calls.record("open", {url});
        return answer;
    }
};

}  // namespace engine
