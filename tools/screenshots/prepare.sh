# Sourced by the screenshot scripts, with their arguments: sets $root (the
# checkout), $app (the first argument, or the Release build's program) and a
# scratch folder $work, removed on exit, whose data/ holds a fresh user database.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
app=${1:-$root/build/rel/app/quillamo}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
cp "$root/assets/quillamo_user.db" "$work/data/"
