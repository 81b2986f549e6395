#pragma once
#include <memory>
#include <string>

namespace engine {

class WebRequest;

// A catalogue load or a download of remote content; a routine can
// `co_await operation;` (a shared_ptr) until it is done.
class ContentOperation {
public:
    bool isDone() const { return done_; }
    bool succeeded() const { return done_ && ok_; }
    double progress() const;  // 0 … 1, moving while a transfer runs
    const std::string& error() const { return error_; }  // empty on success

    void setProgress(double p) {
        progress_ = p < 0 ? 0 : p > 1 ? 1 : p;
        transfer_.reset();
    }
    // While `request` runs, progress goes from `from` to `to` with its bytes.
    void follow(const std::shared_ptr<WebRequest>& request, double from, double to) {
        progress_ = from;
        transfer_ = request;
        to_ = to;
    }
    void finish(bool ok, std::string error = {}) {
        if (done_) return;
        done_ = true;
        ok_ = ok;
        error_ = std::move(error);
        if (ok) progress_ = 1;
    }

private:
    bool done_ = false;
    bool ok_ = false;
    double progress_ = 0;
    double to_ = 0;
    std::weak_ptr<WebRequest> transfer_;
    std::string error_;
};

}  // namespace engine
