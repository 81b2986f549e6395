#!/usr/bin/env python3
"""Keeps the app's subsystems apart: each may include, of another subsystem,
only what that subsystem offers the others (its facade header, and the
widgets and settings it lends), and the engine includes nothing of the app.

Run from anywhere: exits 0 when every include line keeps to this, 1 with
each offending line listed. The test command runs it (ctest:
SubsystemIncludes.OnlyFacades).
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# The layers under every subsystem: the store's records, its facade and the
# app's small shared helpers (core), the studio utility library, and the
# desktop stand-ins of the phone platform (native). Any subsystem may use them.
FOUNDATION = {"core", "studio", "native"}

# Where the subsystems are joined, and the programs around them: these may
# include anything of the app.
JOINERS = {"wiring", "runner", "demo"}

# What each subsystem offers the others besides its facade (<Name>Service.h):
# the hub's window and widget kit (and its effects), the sound layer's speaker buttons, the
# orchard's level-steps bar, the learning sessions' word row and star (which every word
# list shows) and the level test's word grid and rule (the first-run placement asks the same),
# the cloud's host settings.
OFFERED = {
    "ui": {"HubService.h", "HalfWindowScript.h", "FullWindowScript.h", "HalfDialogLayout.h", "TextFit.h",
           "ToggleScript.h", "ButtonScript.h", "Turtle2D.h", "RichTextLinkHandler.h", "DetectTouch.h",
           "effects/ConfettiScript.h", "effects/WaterEffectScript.h", "effects/CheckStarEffect.h",
           "effects/NoticeEffectScript.h", "effects/progress_explode_script.h", "effects/Effect_BrownPlotTexture.h",
           "effects/FadeCover.h", "effects/Ani_scale.h", "effects/AnimatedWaveGraphic.h",
           "effects/Effect_BottomModalFieldScript.h", "effects/turtleDropSmokeEffect.h"},
    # the sound layer also lends its voice-pack record and the download dialog's request (auto-play checks
    # packs), and its GET of the static host's files (the hosted announcements)
    "sound": {"SoundService.h", "SoundButton.h", "SoundButtonView.h", "SSSParentScript.h", "Data_SSS.h",
              "DownloadSoundRequest.h", "HostedJson.h"},
    "orchard": {"OrchardService.h", "FieldProgressScript.h", "PetManager.h"},  # the pet interface the turtles fill
    "learning": {"CourseService.h", "WordLilstItemScript.h", "Check_Multiple_Script.h", "LevelTestRule.h",
                 "LevelTestWords.h"},
    "cloud": {"CloudService.h", "CloudSettings.h"},
    "onboarding": {"OnboardingService.h"},
    "settings": {"SettingsService.h"},
    "messages": {"MessagesService.h", "MessageLinks.h"},  # the product's web pages, https only
    "pets": {"PetsService.h"},
    "words": {"WordsService.h", "WordAmountGraph.h"},  # the vocabulary graph, for the profile page
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"(app|engine)/([^/"]+)/([^"]+)"')


def offered(subsystem: str, header: str) -> bool:
    if subsystem in FOUNDATION:
        return True
    if header.endswith("Service.h") and "/" not in header:
        return True
    return header in OFFERED.get(subsystem, set())


def faults(root: pathlib.Path):
    for path in sorted(root.glob("app/**/*")) + sorted(root.glob("engine/**/*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(root)
        top, own = rel.parts[0], rel.parts[1] if len(rel.parts) > 2 else None
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            layer, subsystem, header = m.groups()
            if top == "engine":
                if layer == "app":
                    yield f"{rel}:{number}: the engine includes the app ({line.strip()})"
                continue
            if layer != "app" or own is None or own in JOINERS or subsystem == own:
                continue
            if not offered(subsystem, header):
                yield f"{rel}:{number}: {own} reaches into {subsystem} ({line.strip()}); use its facade"


def main() -> int:
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT
    found = list(faults(root))
    for f in found:
        print(f)
    if found:
        print(f"{len(found)} include line(s) cross a subsystem's boundary", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
