#!/usr/bin/env bash
# Builds the game and writes a picture of every screen, panel and dialog into shots/, each named
# after what it shows, with the headless runner (no display needed):
#   01..05  a new player's start (tools/scripts/tour-start.txt)
#   06..10  the tutorial (tools/scripts/tour-tutorial.txt), then an hour of play after it
#   11..    from the save that hour leaves: the main screen, offline earnings, and one short run
#           for each panel and dialog, side by side
# With --readme it also writes the small pictures near the top of the README into docs/.
set -euo pipefail
readme=false
[ "${1:-}" = "--readme" ] && readme=true
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOLVARN_BENCH=OFF >/dev/null
cmake --build build/play -j "$(nproc)" --target solvarn-headless
runner=build/play/apps/solvarn-headless
start=1700000000  # the runner's own default start, written out: the later runs count from it
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf shots
mkdir -p shots

# Its dump and log go to the work folder (next to a script of the tree they would dirty it).
play() {  # play <data dir> <start time> <script file>: the runner, quiet unless it fails
  local out="$work/$(basename "$3")"
  "$runner" --data-dir "$1" --start-time "$2" --script "$3" >"$out.out" 2>"$out.log" ||
    { echo "screenshots: $3 failed:" >&2; tail -n 5 "$out.log" >&2; return 1; }
}

# One minute of play past the tutorial: level up the heroes and hire the next (the hero panel's
# buttons, row by row), dismiss a hint or collect a pop-up that came up, tap the monsters.
# (The game closes a panel of its own accord at times, so the panel is never toggled blindly.)
minute() {
  # The gem tab first: whatever came up meanwhile, the hero tab then opens the hero panel.
  cat <<'S'
tap 180 50
wait 0.3
tap 60 50
wait 0.5
tap 603 990
tap 603 990
tap 603 990
tap 603 762
tap 603 762
tap 603 534
tap 603 534
tap 603 306
tap 603 306
tap 60 50
wait 0.3
tap 360 540
wait 0.3
tap 360 620
wait 0.3
S
  for _ in $(seq 1 55); do printf 'tap 360 600\nwait 1\n'; done
}

play "$work/new" "$start" tools/scripts/tour-start.txt

{
  cat tools/scripts/tour-tutorial.txt tools/scripts/tour-first-boss.txt
  for m in $(seq 1 60); do
    minute
    [ $((m % 5)) -eq 0 ] && printf 'tap 595 1090\n'  # try the boss again now and then
  done
  # A pause stamps the time the hour ends at (game time, Unix seconds + 8 hours) into the dump.
  printf 'wait 1\nscreenshot shots/11-main-after-an-hour.png\npause\nwait 1\ndump\nresume\nexit\n'
} >"$work/hour.txt"
play "$work/hour" "$start" "$work/hour.txt"
# Later runs start from a copy of the hour's save, a minute after it ended.
paused=$(grep -o '"_lastPauseTime":"[0-9]*"' "$work/hour.txt.out" | tail -n 1 | tr -dc '0-9')
later=$((paused - 28800 + 60))

to_main='wait 3.2
tap 140 180
wait 15.5
tap-node Button_1
wait 2'
shot() {  # shot <name> <start time> <commands...>: one run from a copy of the hour's save
  local name=$1 at=$2; shift 2
  cp -r "$work/hour" "$work/$name"
  { echo "$to_main"; printf '%s\n' "$@"; printf 'wait 1\nscreenshot shots/%s.png\nexit\n' "$name"; } \
    >"$work/$name.txt"
  play "$work/$name" "$at" "$work/$name.txt"
}

shots=(
  "12-offline-earnings|$((later + 4 * 3600))|wait 0.1"
  "13-hero-panel|$later|tap-node menu_button_0"
  "14-settings|$later|tap-node Button_5"
  "15-about|$later|tap-node Button_5|wait 1|tap-node Button_6_0"
  "16-customer-service|$later|tap-node Button_5_0"
  "17-information|$later|tap-node Button_3"
  "18-nickname|$later|tap-node Button_4"
  "20-gem-panel|$later|tap-node menu_button_1"
  "21-quests|$later|tap-node menu_button_2"
  "22-achievements|$later|tap-node menu_button_3"
  "23-rank|$later|tap-node menu_button_4"
  "24-shop|$later|tap-node menu_button_5"
  "25-daily-tasks|$later|tap-node Button_5_4"
  "26-online-rewards|$later|tap-node Button_5_6"
  "27-login-gift|$later|tap-node Button_5_7"
  "28-lifelong-card|$later|tap-node Button_5_1"
  "29-month-card|$later|tap-node Button_5_2"
)
for k in 0 1 2 3 4 5 6; do shots+=("3$k-skill-$k|$later|tap-node skill_$k"); done
for k in 0 1 2 3; do shots+=("4$k-item-$k|$later|tap-node iteam_$k"); done

pids=()
for entry in "${shots[@]}"; do
  IFS='|' read -r -a fields <<<"$entry"
  shot "${fields[@]}" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || exit 1
ls shots

if $readme; then
  mkdir -p docs
  /usr/bin/python3 - <<'PY'
from PIL import Image
for shot, name in (("11-main-after-an-hour", "main-screen"), ("13-hero-panel", "hero-panel"),
                   ("20-gem-panel", "gem-panel")):
    picture = Image.open(f"shots/{shot}.png").convert("RGB").resize((270, 480), Image.LANCZOS)
    picture.quantize(colors=128, dither=Image.Dither.NONE).save(f"docs/{name}.png", optimize=True)
PY
  ls -l docs/*.png
fi
