/*
 * Records each mail to compose, sends nothing, and returns the result the test has set.
 */
#pragma once
#include "engine/native/Email.h"
#include "engine/native/fake/CallRecorder.h"

namespace engine {

class FakeEmail final : public Email {
public:
    CallRecorder calls;
    // When false, compose() still records its arguments before it reports failure.
    bool answer = true;

    bool compose(const std::string& to, const std::string& subject, const std::string& body,
                 const std::string& htmlBody) override {
        calls.record("compose", {to, subject, body, htmlBody});
        return answer;
    }
};

}  // namespace engine
