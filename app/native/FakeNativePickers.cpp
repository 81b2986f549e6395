/*
 * Stands in for the native pickers in tests. Each request is recorded with its arguments, and the
 * picker callbacks wait in two queues, one for dates and one for lists, until answerDate or
 * chooseItem takes the oldest. One mutex guards the queues and the recording made here. The preset
 * answers are public fields that a test writes without that lock, so set them before other threads
 * ask.
 */
#include "app/native/FakeNativePickers.h"

void FakeNativePickers::showDatePicker(const std::string& okText, const std::string& cancelText,
                                       std::function<void(const std::string&)> onResult) {
    std::lock_guard lock(mutex_);
    calls.record("showDatePicker", {okText, cancelText});
    dates_.push_back(std::move(onResult));
}

void FakeNativePickers::showListPicker(const std::string& title, const std::vector<std::string>& options,
                                       int defaultIndex, const std::string& cancelText,
                                       std::function<void(int)> onSelected, std::function<void()> onCancelled) {
    std::lock_guard lock(mutex_);
    // The fixed arguments come first and the options from position 4 on: title "Pick", options A
    // and B, default 1 and cancel text "Back" are recorded as Pick, 2, 1, Back, A, B.
    std::vector<std::string> args{title, std::to_string(options.size()), std::to_string(defaultIndex), cancelText};
    args.insert(args.end(), options.begin(), options.end());
    calls.record("showListPicker", std::move(args));
    lists_.push_back({std::move(onSelected), std::move(onCancelled)});
}

void FakeNativePickers::showToast(const std::string& message) {
    std::lock_guard lock(mutex_);
    calls.record("showToast", {message});
}

void FakeNativePickers::showRateUs() {
    std::lock_guard lock(mutex_);
    calls.record("showRateUs");
}

// Only recorded: state and granted stay as the test set them.
void FakeNativePickers::requestPermission(const std::string& name) {
    std::lock_guard lock(mutex_);
    calls.record("requestPermission", {name});
}

int FakeNativePickers::permissionState(const std::string& name) {
    std::lock_guard lock(mutex_);
    calls.record("permissionState", {name});
    return state;
}

bool FakeNativePickers::hasPermission(const std::string& name) {
    std::lock_guard lock(mutex_);
    calls.record("hasPermission", {name});
    return granted;
}

bool FakeNativePickers::needShowRationale(const std::string& name) {
    std::lock_guard lock(mutex_);
    calls.record("needShowRationale", {name});
    return rationale;
}

bool FakeNativePickers::answerDate(const std::string& date) {
    std::function<void(const std::string&)> fn;
    {
        std::lock_guard lock(mutex_);
        if (dates_.empty()) return false;
        // Taken off the queue under the lock, so two threads cannot answer the same picker. The
        // callback runs after the lock is released, because one that opens another picker would
        // otherwise block on the mutex.
        fn = std::move(dates_.front());
        dates_.pop_front();
    }
    if (fn) fn(date);
    return true;
}

bool FakeNativePickers::chooseItem(int index) {
    List l;
    {
        std::lock_guard lock(mutex_);
        if (lists_.empty()) return false;
        l = std::move(lists_.front());
        lists_.pop_front();
    }
    // The index is passed on without a range check, since the options are not kept with the
    // callbacks. A missing callback is skipped, and the picker still counts as answered.
    if (index < 0) {
        if (l.cancelled) l.cancelled();
    } else if (l.selected) {
        l.selected(index);
    }
    return true;
}

// A picker whose callback is running has already left its queue and is not counted.
size_t FakeNativePickers::openPickers() const {
    std::lock_guard lock(mutex_);
    return dates_.size() + lists_.size();
}
