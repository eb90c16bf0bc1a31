# Shell functions shared by run.sh and tools/render-docs.sh, sourced by both: they steer a running
# viewer (on $DISPLAY) to a view of the whole scene and wait for a good moment for its picture.

# From the starting place (15, 4, 0), looking along +z, the sphere and the cube stand beside the
# view. Walking back some 35 units, turning 0.3 radian to the right and looking up one wheel notch
# brings the sphere's dome, the cube over it and the sofa on its rise into one view.
frame_the_scene() {
  xdotool key --repeat 70 --delay 20 s
  xdotool key --delay 40 d d d
  xdotool click 4
}

# The cube's cutting sphere swells for about a third of each turn and leaves only slivers of the
# corners then. The world time starts at the first frame's milliseconds within its minute / 30 and
# counts 30 ms ticks from there; the turn angle is ticks / 2 mod 359 degrees. Waits (at most some
# 15 s) until the predicted angle lies well inside the resting part of the turn. Frames drop the
# rest of each 30 ms, so the world time lags the prediction by a few percent: the window allows it.
# $1: the first frame's time in milliseconds since the epoch.
wait_for_whole_corners() {
  local first=$1 ticks angle
  while true; do
    ticks=$(( first % 60000 / 30 + ($(date +%s%3N) - first) / 30 ))
    angle=$(( ticks / 2 % 359 ))
    if (( angle >= 200 && angle <= 320 )); then return 0; fi
    sleep 0.1
  done
}

# Runs inside an X server: starts viewer $2 in working directory $1 (standard error to $4 when given),
# frames the scene, lets the shown camera glide to the steered one for $3 seconds, waits for whole
# corners, saves the screen to $5 and ends the viewer with Escape; answers the viewer's exit status.
shoot_scene() {
  local dir=$1 viewer=$2 settle=$3 errors=${4:-/dev/stderr} picture=$5
  (cd "$dir" && exec "$viewer" 2>"$errors") &
  local running=$!
  if ! timeout 30 xdotool search --sync --onlyvisible --name '^Orvalis$' >/dev/null; then
    echo "The viewer's window did not appear; see $dir/../Log/Main.log." >&2
    kill "$running" 2>/dev/null || true
    return 1
  fi
  local first
  first=$(date +%s%3N)
  frame_the_scene
  sleep "$settle"
  wait_for_whole_corners "$first"
  import -window root "$picture"
  xdotool key Escape
  local status=0
  wait "$running" || status=$?
  return "$status"
}
