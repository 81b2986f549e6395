#pragma once
#include <optional>
#include <string>
#include <vector>

// How a window shows itself: a full page on the window stack, a half that
// rises from the bottom, a panel from the right, or an activity window on
// the 3D layer (stacked with the halves).
enum class WindowKind { Full, Half, Right, Activity };

const char* windowKindName(WindowKind kind);

struct WindowEntry {
    std::string key;
    WindowKind kind = WindowKind::Full;
    std::string asset;  // the prefab name its factory is registered under
};

// The one table of window keys. Every opener, the popup queue and the script
// command `open KEY` look a key up here; a window's own screen registers a
// prefab factory under its asset name, and until it does, the hub opens a
// placeholder page with the window's title.
class WindowTable {
public:
    // The app's windows, in the order halves, right panels, activities after
    // the full windows.
    static const WindowTable& standard();

    explicit WindowTable(std::vector<WindowEntry> rows);
    std::optional<WindowEntry> find(const std::string& key) const;
    bool has(const std::string& key) const { return find(key).has_value(); }
    const std::vector<WindowEntry>& rows() const { return rows_; }
    std::vector<std::string> keysOf(WindowKind kind) const;
    // The localisation term of a window's title: "UI/Window_" + key.
    static std::string titleTerm(const std::string& key) { return "UI/Window_" + key; }

private:
    std::vector<WindowEntry> rows_;
};
