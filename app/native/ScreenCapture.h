#pragma once
#include <memory>
#include <string>

// A picture of the screen as drawn, for the share of a screenshot. The
// runner installs the display's; without one (tests of screens alone)
// nothing can be captured.
class ScreenCapture {
public:
    // The captured frame; freed when its holder goes.
    class Picture {
    public:
        virtual ~Picture() = default;
        // Writes the frame to `path` as PNG; false (logged) on failure.
        virtual bool savePng(const std::string& path) = 0;
    };

    virtual ~ScreenCapture() = default;
    // The current frame; nullptr (logged) when none can be read.
    virtual std::unique_ptr<Picture> capture() = 0;

    // nullptr when none is installed.
    static ScreenCapture* get();
    // nullptr removes it.
    static void install(std::shared_ptr<ScreenCapture> capture);
};
