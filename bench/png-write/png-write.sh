#!/usr/bin/env bash
# png-write.sh BUILD [ROUNDS]: the scene at --window 1280x720 with everything on (the shipped
# Main.ini, the README's camera), taken with the viewer's --screenshot under Xvfb, then written again
# and again by the picture writer alone (orvalis-png-write-bench) into a folder of the source tree's
# file system, against libpng's defaults.
set -euo pipefail
build=$(cd "${1:?usage: png-write.sh BUILD [ROUNDS]}" && pwd)
rounds=${2:-15}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "$source_dir/build-png-write.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin" "$scratch/Log"
cp "$source_dir/bin/Main.ini" "$scratch/bin/"
ln -s "$source_dir/Resources" "$scratch/Resources"
(cd "$scratch/bin" && xvfb-run -a -s "-screen 0 1920x1080x24" "$build/orvalis" --window 1280x720 \
  --camera 15,4,-35,-0.3,-7 --screenshot "$scratch/scene.png")
"$build/orvalis-png-write-bench" "$scratch/scene.png" "$scratch" "$rounds"
