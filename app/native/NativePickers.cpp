/*
 * Holds the installed picker implementation and supplies the fallback used when there is none. The
 * fallback shows nothing: it logs each picker, toast, rate-us or permission request, and answers
 * pickers inside the call itself, before it returns.
 */
#include "app/native/NativePickers.h"

#include "engine/core/Log.h"

namespace {
// Shared by the fallbacks so that their lines carry one tag.
void note(const std::string& what) { engine::Log::tagged(engine::LogLevel::Info, "Native", what); }

// Created on first use and never empty, which lets get dereference it without a test.
std::shared_ptr<NativePickers>& slot() {
    static std::shared_ptr<NativePickers> impl = std::make_shared<NativePickers>();
    return impl;
}
}  // namespace

void NativePickers::showDatePicker(const std::string&, const std::string&,
                                   std::function<void(const std::string&)> onResult) {
    note("No date picker on this platform; answered as cancelled");
    // An empty date is how cancelling is told; NativeDialogs then closes its count and calls
    // nothing.
    if (onResult) onResult("");
}

void NativePickers::showListPicker(const std::string& title, const std::vector<std::string>&, int,
                                   const std::string&, std::function<void(int)>, std::function<void()> onCancelled) {
    note("No list picker on this platform for \"" + title + "\"; answered as cancelled");
    if (onCancelled) onCancelled();
}

void NativePickers::showToast(const std::string& message) { note("Toast: " + message); }

void NativePickers::showRateUs() { note("No rate-us dialog on this platform"); }

void NativePickers::requestPermission(const std::string& name) { note("Permission " + name + " needs no request here"); }

int NativePickers::permissionState(const std::string&) { return 0; }

bool NativePickers::hasPermission(const std::string&) { return true; }

bool NativePickers::needShowRationale(const std::string&) { return false; }

// The reference is valid only while this implementation stays installed, so fetch it anew for each
// call.
NativePickers& NativePickers::get() { return *slot(); }

void NativePickers::install(std::shared_ptr<NativePickers> impl) {
    // A null argument is replaced by a new fallback, which keeps the slot filled.
    slot() = impl ? std::move(impl) : std::make_shared<NativePickers>();
}
