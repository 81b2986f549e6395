#!/usr/bin/env bash
# Installs, for this user, the desktop entry that opens quillamo:// links with
# the app built by run-app.sh: the running app receives the link (through
# "quillamo --open-link"), or the app starts with it. Quiet when the entry is
# already current. Never fails: without a desktop's tools (a CI machine, a
# server) it writes the entry, says what it could not do, and goes on.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
entry="$apps/quillamo.desktop"

# A desktop entry's Exec quotes an argument in double quotes, with \ " ` $ escaped.
quote() { local s=${1//\\/\\\\}; s=${s//\"/\\\"}; s=${s//\`/\\\`}; s=${s//\$/\\\$}; printf '"%s"' "$s"; }

text="[Desktop Entry]
Type=Application
Name=Quillamo
Comment=Vocabulary orchard
Exec=$(quote "$root/build/release/app/quillamo") --assets-dir $(quote "$root/assets") --open-link %u
Terminal=false
NoDisplay=true
MimeType=x-scheme-handler/quillamo;
Categories=Education;
"

if [ -f "$entry" ] && [ "$(cat "$entry")" = "${text%$'\n'}" ]; then
  exit 0
fi
if ! mkdir -p "$apps" 2>/dev/null || ! printf '%s' "$text" > "$entry.tmp" 2>/dev/null || ! mv -f "$entry.tmp" "$entry"; then
  echo "setup: could not write $entry; quillamo:// links will not open the app" >&2
  rm -f "$entry.tmp" 2>/dev/null
  exit 0
fi
echo "setup: installed $entry for quillamo:// links"
if command -v xdg-mime >/dev/null 2>&1; then
  xdg-mime default quillamo.desktop x-scheme-handler/quillamo 2>/dev/null ||
    echo "setup: xdg-mime could not make quillamo.desktop the handler of quillamo:// links" >&2
else
  echo "setup: xdg-mime is not installed; the desktop may not know quillamo.desktop handles quillamo:// links" >&2
fi
if command -v update-desktop-database >/dev/null 2>&1; then
  update-desktop-database "$apps" 2>/dev/null || true
fi
exit 0
