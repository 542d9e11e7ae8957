#!/usr/bin/env bash
# Checks that includes run one way only. Each folder may include folders later
# in this order, never an earlier one or a peer:
#   app -> home -> play -> home/dialogs -> rewards, guides -> play/board ->
#   kit/interface -> model -> kit/bridge -> kit/foundation, host -> engine
# engine/sdl and engine/testing see only engine; only app sees engine/sdl, and
# nothing but engine/sdl and app sees SDL. Usage: scripts/check-layers.sh [ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# folder rank: a lower rank may include a higher one.
ranks='app 0
home 1
play 2
home/dialogs 3
rewards 4
guides 4
play/board 5
kit/interface 6
model 7
kit/bridge 8
kit/foundation 9
host 9
host/jni 8
engine 10
engine/sdl 11
engine/testing 11'

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' | grep -E '^(app|home|play|rewards|guides|kit|model|host|engine)/' || true)
else
    files=$(find app home play rewards guides kit model host engine \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null || true)
fi

printf '%s\n' "$files" | awk -v ranks="$ranks" '
function folder(path,    best, f) {
    best = ""
    for (f in rank) if (index(path, f "/") == 1 && length(f) > length(best)) best = f
    return best
}
BEGIN {
    n = split(ranks, lines, "\n")
    for (i = 1; i <= n; i++) { split(lines[i], kv, " "); rank[kv[1]] = kv[2] + 0 }
    bad = 0
}
{
    file = $0
    if (file == "") next
    from = folder(file)
    if (from == "") next
    lineno = 0
    while ((getline line < file) > 0) {
        lineno++
        if (line !~ /^[ \t]*#[ \t]*include[ \t]*[<"]/) continue
        inc = line
        sub(/^[ \t]*#[ \t]*include[ \t]*[<"]/, "", inc)
        sub(/[>"].*$/, "", inc)
        if (inc ~ /^SDL2?\// || inc ~ /^SDL[_.]/) {
            if (from != "engine/sdl" && from != "app") {
                printf "%s:%d: %s sees SDL (%s)\n", file, lineno, from, inc; bad = 1
            }
            continue
        }
        to = folder(inc)
        if (to == "" || to == from) continue
        # engine/sdl and engine/testing are leaves beside the core, not below it.
        if (from == "engine/sdl" || from == "engine/testing") ok = (to == "engine")
        else if (to == "engine/sdl") ok = (from == "app")
        else if (to == "engine/testing") ok = 0
        else ok = rank[to] > rank[from]
        if (!ok) { printf "%s:%d: %s includes %s (%s)\n", file, lineno, from, to, inc; bad = 1 }
    }
    close(file)
}
END { exit bad }
'
