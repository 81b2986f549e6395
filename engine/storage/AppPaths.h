#pragma once
#include <string>

namespace engine {

// Where the app keeps its data, where its packaged assets are, and a private
// scratch folder. Each folder is created (0700) the first time it is asked for.
//
// appStorage():     what --data-dir set, else $XDG_DATA_HOME/quillamo,
//                   else ~/.local/share/quillamo.
// packagedAssets(): what --assets-dir set, else $QUILLAMO_ASSETS_DIR, else the
//                   built-in default the app passes in (setBuiltInAssets).
// temporary():      $TMPDIR (or /tmp) /quillamo-<uid>, owned by this user and
//                   private to it; a fresh private folder when that name is
//                   taken by someone else or is not a real folder.
class AppPaths {
public:
    // Empty values leave that folder to its default. Tests point both at a
    // fresh temporary folder.
    static void configure(const std::string& dataDir, const std::string& assetsDir);
    static void setBuiltInAssets(const std::string& dir);
    // Forgets configured folders and the chosen scratch folder (tests).
    static void reset();

    static std::string appStorage();
    static std::string packagedAssets();
    static std::string temporary();
};

}  // namespace engine
