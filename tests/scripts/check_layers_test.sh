#!/usr/bin/env bash
# The layering check passes on a tree that includes downward only and fails on
# an upward include, a peer include, and SDL outside the desktop back end.
set -u
script="$1/scripts/check-layers.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

tree() {
    rm -rf "$tmp/t"
    mkdir -p "$tmp/t"/{engine/base,engine/sdl,kit/foundation,model,play/board,rewards,guides,home/dialogs,app}
    echo '#include "engine/base/A.h"' > "$tmp/t/kit/foundation/F.h"
    echo '#include "kit/foundation/F.h"' > "$tmp/t/model/M.h"
    echo '#include "model/M.h"' > "$tmp/t/play/board/B.h"
    echo '#include "play/board/B.h"' > "$tmp/t/rewards/R.h"
    echo '#include "rewards/R.h"' > "$tmp/t/home/dialogs/D.h"
    echo '#include <SDL.h>' > "$tmp/t/engine/sdl/S.cpp"
    echo '#include "engine/sdl/S.h"' > "$tmp/t/app/main.cpp"
}
expect() { # expect STATUS WHAT
    "$script" "$tmp/t" > "$tmp/out" 2>&1
    local rc=$?
    if [ "$rc" -ne "$1" ]; then echo "FAIL: $2 (exit $rc)"; cat "$tmp/out"; fail=1; fi
}

tree; expect 0 "a downward tree"
tree; echo '#include "play/board/B.h"' >> "$tmp/t/model/M.h"; expect 1 "model including the board"
tree; echo '#include "guides/G.h"' >> "$tmp/t/rewards/R.h"; expect 1 "rewards including guides"
tree; echo '#include "home/dialogs/D.h"' >> "$tmp/t/play/board/B.h"; expect 1 "the board including home dialogs"
tree; echo '#include <SDL2/SDL.h>' >> "$tmp/t/engine/base/A.h"; expect 1 "SDL in the engine core"
tree; echo '#include "engine/sdl/S.h"' >> "$tmp/t/model/M.h"; expect 1 "the desktop back end outside app"
exit $fail
