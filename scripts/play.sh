#!/usr/bin/env bash
# Sets up, builds and plays the game: a window where a display exists, otherwise a headless demo with screenshots.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
./scripts/setup.sh
./scripts/build.sh build --target game --target assets

game=(build/bin/game --assets build/assets "$@")
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "${game[@]}"
fi
shots=${QV_SCREENSHOT_DIR:-$root/build/screenshots}
mkdir -p "$shots"
echo "No display found: running a headless demo (the pilot plays a fresh install)."
demo_save=$(mktemp -d)
trap 'rm -rf "$demo_save"' EXIT
"${game[@]}" --headless --autoplay --writable "$demo_save/" --frames 5400 --screenshot-every 600 --screenshot-dir "$shots"
echo "Screenshots written to $shots"
