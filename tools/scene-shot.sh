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
