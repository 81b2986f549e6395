#pragma once
#include <string>

#include "engine/core/Engine.h"

// The store's facade: what other subsystems ask of the local store beyond
// reading its records. A thin layer over DataBaseScript; the base class is
// the real store, so it answers even before the app registers it, and a
// test's fake overrides what it records.
class StoreService : public engine::Service {
public:
    // A user value saved with its real-time mirror (the learner's change
    // reaches the cloud with the next upload).
    virtual void saveUserValue(const std::string& key, const std::string& value);
    // The stored settings and the interface language read again from the
    // user database (the warm reload after a restore).
    virtual void reloadStoredState();

    static StoreService& get() { return engine::serviceOrDefault<StoreService>(); }
};
