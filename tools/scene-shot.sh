# Shell functions shared by run.sh and tools/render-docs.sh, sourced by both: they take a picture of
# the scene with the viewer's own --screenshot on a virtual X server. Messages go to the streams
# the caller gave (never reopened by path, which would truncate a redirected file).

# From the starting place (15, 4, 0), looking along +z, the sphere and the cube stand beside the
# view. 35 units back, turned 0.3 radian to the right and looking up one wheel notch (7 degrees),
# the sphere's dome, the cube over it and the sofa on its rise are in one view. At the 60th frame
# (tick 59) the cube's cutting sphere rests, so its corners are whole.
scene_camera=15,4,-35,-0.3,-7

# shoot_scene DIR VIEWER PICTURE [ARGUMENTS...]: runs VIEWER with working directory DIR under
# Xvfb (1024 x 768) with --screenshot PICTURE and the given arguments; answers its exit status.
# PICTURE is taken relative to the caller's folder.
shoot_scene() {
  local dir=$1 viewer=$2 picture=$3
  shift 3
  case $picture in /*) ;; *) picture="$PWD/$picture" ;; esac
  (cd "$dir" && exec xvfb-run -a -s "-screen 0 1024x768x24" "$viewer" --screenshot "$picture" "$@")
}
