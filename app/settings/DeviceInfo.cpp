/*
 * Gathers the machine's system, model, processor and memory from uname, sysfs, /proc/cpuinfo and
 * sysconf. The machine is read once, at the first call without an override, and the result is
 * kept. A text that cannot be read becomes "unknown".
 */
#include "app/settings/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

namespace {

// A file that cannot be opened gives an empty string, which read() later replaces.
std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

// The first "model name" of /proc/cpuinfo.
std::string cpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // rfind from position 0 matches only at the start of the line.
        if (line.rfind("model name", 0) != 0) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) break;
        std::string v = line.substr(colon + 1);
        while (!v.empty() && v.front() == ' ') v.erase(v.begin());
        return v;
    }
    return {};
}

DeviceInfo read() {
    DeviceInfo d;
    utsname u{};
    if (uname(&u) == 0) {
        d.operatingSystem = std::string(u.sysname) + " " + u.release + " (" + u.machine + ")";
        d.processor = u.machine;
    }
    d.model = firstLine("/sys/devices/virtual/dmi/id/product_name");
    // The CPU's name replaces the architecture from uname, which stays as the fallback.
    if (const std::string cpu = cpuModel(); !cpu.empty()) d.processor = cpu;
    d.type = "Desktop";
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    // Multiplied as long long, then bytes to megabytes: 4194304 pages of 4096 bytes give 16384.
    if (pages > 0 && pageSize > 0) d.memoryMegabytes = int((static_cast<long long>(pages) * pageSize) >> 20);
    for (std::string* s : {&d.operatingSystem, &d.model, &d.processor})
        if (s->empty()) *s = "unknown";
    return d;
}

// Not owned: the object must outlive its use here, and null brings the real machine back.
const DeviceInfo* overrideInfo = nullptr;

}  // namespace

const DeviceInfo& DeviceInfo::current() {
    if (overrideInfo) return *overrideInfo;
    static const DeviceInfo machine = read();
    return machine;
}

void DeviceInfo::setForTests(const DeviceInfo* info) { overrideInfo = info; }
