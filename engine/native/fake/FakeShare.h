/*
 * Records what would be shared, text or file, and shares nothing.
 */
#pragma once
#include "engine/native/Share.h"
#include "engine/native/fake/CallRecorder.h"

namespace engine {

class FakeShare final : public Share {
public:
    CallRecorder calls;

    void shareText(const std::string& subject, const std::string& message) override {
        calls.record("shareText", {subject, message});
    }
    void shareFile(const std::string& path, ShareType type, const std::string& subject,
                   const std::string& message) override {
        // The type is recorded as its enum number, so reordering ShareType changes the text that
        // tests compare.
        calls.record("shareFile", {path, std::to_string(static_cast<int>(type)), subject, message});
    }
};

}  // namespace engine
