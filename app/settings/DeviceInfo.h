#pragma once
#include <string>

// What the support diagnostics say about the machine the app runs on.
struct DeviceInfo {
    std::string operatingSystem;  // name, release and machine
    std::string model;
    std::string type;  // "Desktop" here; a phone says "Handheld"
    std::string processor;
    int memoryMegabytes = 0;

    // This machine, read once; a value the system does not give reads "unknown" (or 0 MB).
    static const DeviceInfo& current();
    // Replaces what current() returns (tests); nullptr: this machine again.
    static void setForTests(const DeviceInfo* info);
};
