#!/usr/bin/env bash
# The game in a real window, driven through the window system as a person would: a click on
# Play reaches the level selection, Escape opens the exit dialog, a recorded session replays
# headless to the same summary, Space and J fly and fire in a level, and screenshots of the
# menu, a level's HUD and a dialog are neither blank nor alike, and a script's own play can be
# measured. Exit 77 (skipped) without a display or xdotool.
set -euo pipefail
game=$1 pngstats=$2 content=$3
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
command -v xdotool >/dev/null || { echo "no xdotool: skipped"; exit 77; }

work=$(mktemp -d)
cleanup() {
    local pids
    pids=$(jobs -p)
    [ -n "$pids" ] && kill $pids 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
clock=2026-03-01T10:00:00
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do echo "--- $f"; tail -20 "$f"; done; exit 1; }

# Waits for a line in a log file, up to $3 seconds.
wait_for_line() {
    local file=$1 text=$2 seconds=$3
    for _ in $(seq $((seconds * 10))); do
        grep -qF -- "$text" "$file" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "no \"$text\" in $file after $seconds s"
}

# The window of the game started last, once it is shown.
game_window() {
    xdotool search --sync --onlyvisible --name '^Ironshift$' | head -1
}

# Centre of a control in a 1280x720 window: its rectangle is on the 1920x1080 reference layout.
centre_of() {
    python3 - "$content/scenes/parts/$1" "$2" <<'PY'
import json, sys
def find(nodes, name):
    for node in nodes:
        if node.get("name") == name:
            return node
        found = find(node.get("children", []), name)
        if found:
            return found
tree = json.load(open(sys.argv[1]))
node = find(tree["objects"], sys.argv[2])
rect = next(c["rect"] for c in node["components"] if "rect" in c)
scale = 1280 / 1920
print(round((rect[0] + rect[2] / 2) * scale), round((rect[1] + rect[3] / 2) * scale))
PY
}

summary_of() { grep '^summary:' "$1" | tail -1; }

# A save past the first start's consent and welcome bonus, so the menu is the first screen.
cat > "$work/prep.txt" <<'SCRIPT'
until active Consent/Dialog within 5
click Consent/Dialog/No
click WelcomeBonus/Claim
frames 5
SCRIPT
"$game" --headless --save "$work/save.db" --clock $clock --script "$work/prep.txt" \
    > "$work/prep.log" 2>&1 || fail "the save could not be prepared"
cp "$work/save.db" "$work/start.db"

# 1. A real click at Play's position, recorded; the screenshot shows the level selection.
"$game" --window --size 1280x720 --save "$work/save.db" --clock $clock --seconds 12 \
    --record "$work/session.txt" --log "$work/session.log" > "$work/session.out" 2>&1 &
session=$!
wid=$(game_window)
wait_for_line "$work/session.log" "Analytics: MainMenu_Scene_Start" 30
sleep 0.5
read -r x y < <(centre_of MainMenu.json Play)
xdotool mousemove --window "$wid" "$x" "$y"
sleep 0.2
xdotool click 1
wait $session || fail "the window session failed"
summary=$(summary_of "$work/session.out")
[[ $summary == *"screen=level_selection"* ]] || fail "the click did not reach the level selection: $summary"

# 2. The recording replays headless, from the save as it was, to the same summary line.
"$game" --headless --scene Splash --seed 1 --clock $clock --screen 1280x720x96 \
    --save "$work/start.db" --script "$work/session.txt" > "$work/replay.log" 2>&1 ||
    fail "the recorded session does not replay"
replayed=$(summary_of "$work/replay.log")
[ "$summary" = "$replayed" ] || fail "replay differs: window \"$summary\", replay \"$replayed\""

# 3. Escape opens the exit dialog; the screenshot shows it.
"$game" --window --size 1280x720 --save "$work/start.db" --clock $clock --seconds 8 \
    --screenshot "$work/dialog.png" --log "$work/escape.log" > "$work/escape.out" 2>&1 &
escape=$!
wid=$(game_window)
wait_for_line "$work/escape.log" "Analytics: MainMenu_Scene_Start" 30
sleep 0.5
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key Escape
wait_for_line "$work/escape.log" "Exit dialog shown" 5
wait $escape || fail "the escape session failed"

# 4. Keys in a level: Space flies and a held J fires, through the robot's on-screen controls.
here=$(dirname "$0")
"$game" --window --size 1280x720 --save :memory: --scene Sandbox --script "$here/level_keys.txt" \
    > "$work/keys.log" 2>&1 &
keys=$!
wid=$(game_window)
for _ in $(seq 80); do
    kill -0 $keys 2>/dev/null || break
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    xdotool key space keydown j
    sleep 0.3
    xdotool keyup j
    sleep 0.2
done
wait $keys || fail "the keys did not reach the level's controls"

# 5. Screenshots of the main menu and of a level's HUD, from the scripts README names.
"$game" --window --size 1280x720 --save :memory: --script "$here/main_menu.txt" \
    --screenshot "$work/menu.png" > "$work/menu.log" 2>&1 || fail "no menu screenshot"
"$game" --window --size 1280x720 --save :memory: --scene Sandbox --script "$here/level_hud.txt" \
    --screenshot "$work/level.png" > "$work/level.log" 2>&1 || fail "no level screenshot"

# 6. A full-screen ad suspends the game under it, in a window only.
"$game" --window --size 1280x720 --save :memory: --script "$here/ad_suspends_game.txt" \
    > "$work/ad.log" 2>&1 || fail "the game ran on under a full-screen ad: $(tail -3 "$work/ad.log")"

# 7. A script's own play, measured frame by frame: the figures come with its summary.
"$game" --window --size 1280x720 --save :memory: --script "$here/main_menu.txt" --bench-play \
    > "$work/play.log" 2>&1 || fail "the measured play failed"
grep -q '^bench: frame median [0-9.]* ms p99' "$work/play.log" || fail "the measured play gave no figures"
measured=$(grep -m1 '^bench: frames' "$work/play.log" | awk '{ print $3 }')
[ "${measured:-0}" -ge 30 ] || fail "the measured play measured ${measured:-no} frames"
summary_of "$work/play.log" | grep -q 'result=ok' || fail "the measured play ended $(summary_of "$work/play.log")"

for picture in menu level dialog; do
    read -r _ colours < <("$pngstats" "$work/$picture.png")
    [ "$colours" -ge 50 ] || fail "$picture.png looks blank: $colours colours"
done
for pair in "menu level" "menu dialog" "level dialog"; do
    read -r a b <<< "$pair"
    read -r _ percent < <("$pngstats" "$work/$a.png" "$work/$b.png")
    [ "$percent" -ge 2 ] || fail "$a.png and $b.png are alike: $percent% of pixels differ"
done
echo "window session: click, escape, replay, keys, screenshots, ad suspension and measured play as expected"
