/*
 * One slot for the whole process owns the capture; get lends a bare pointer, which must not be
 * kept across an install.
 */
#include "app/native/ScreenCapture.h"

namespace {
std::shared_ptr<ScreenCapture>& installed() {
    static std::shared_ptr<ScreenCapture> c;
    return c;
}
}  // namespace

ScreenCapture* ScreenCapture::get() { return installed().get(); }

void ScreenCapture::install(std::shared_ptr<ScreenCapture> capture) { installed() = std::move(capture); }
