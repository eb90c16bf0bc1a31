# Sourced by the measurement scripts: the real viewer in a scratch tree of its own (bin/ with the given
# Main.ini, Log/, Resources/ linked to the repository's) on an Xvfb of its own (1024x768x24, the
# display number chosen by the server), so nothing is shared with another run.
#
#   session_start BUILD_DIR MAIN_INI_TEXT [VAR=VALUE...]   extra variables go to the viewer's environment
#   session_cpu_seconds / session_rss_kb                   of the running viewer, from /proc
#   session_quit                                           Escape, then the exit status in SESSION_STATUS
#   session_end                                            stops the server and removes the tree
# shellcheck shell=bash

SESSION_ROOT=
SESSION_XVFB=
SESSION_VIEWER=
SESSION_STATUS=
SESSION_WINDOW=

session_start() {
  local build=$1 ini=$2
  shift 2
  local repository
  repository=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  SESSION_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/orvalis-session-XXXXXX")
  mkdir "$SESSION_ROOT/bin" "$SESSION_ROOT/Log"
  ln -s "$repository/Resources" "$SESSION_ROOT/Resources"
  printf '%s' "$ini" >"$SESSION_ROOT/bin/Main.ini"

  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$SESSION_ROOT/display" \
    >"$SESSION_ROOT/xvfb.log" 2>&1 &
  SESSION_XVFB=$!
  local tries=0
  until grep -q . "$SESSION_ROOT/display" 2>/dev/null; do
    ((++tries > 300)) && { echo "Xvfb did not start" >&2; return 1; }
    sleep 0.1
  done
  export DISPLAY=:$(head -n 1 "$SESSION_ROOT/display")

  (cd "$SESSION_ROOT/bin" && exec env "$@" "$build/orvalis") >"$SESSION_ROOT/stdout.txt" 2>"$SESSION_ROOT/stderr.txt" &
  SESSION_VIEWER=$!
  SESSION_WINDOW=$(timeout 60 xdotool search --sync --onlyvisible --name '^Orvalis$' | head -n 1) || true
  if [[ -z $SESSION_WINDOW ]]; then
    echo "the viewer's window did not appear; see $SESSION_ROOT" >&2
    return 1
  fi
}

session_running() { kill -0 "$SESSION_VIEWER" 2>/dev/null; }

# utime and stime are fields 14 and 15 of /proc/PID/stat, counted after the command name's ')'.
session_cpu_seconds() {
  local fields
  fields=$(sed 's/.*) //' "/proc/$SESSION_VIEWER/stat")
  awk -v ticks="$(getconf CLK_TCK)" '{ printf "%.2f\n", ($12 + $13) / ticks }' <<<"$fields"
}

session_rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$SESSION_VIEWER/status"; }

session_quit() {
  xdotool key Escape
  local tries=0
  while session_running && ((tries++ < 300)); do sleep 0.1; done
  session_running && kill -KILL "$SESSION_VIEWER"
  SESSION_STATUS=0
  wait "$SESSION_VIEWER" || SESSION_STATUS=$?
}

session_end() {
  [[ -n $SESSION_VIEWER ]] && session_running && kill -KILL "$SESSION_VIEWER"
  [[ -n $SESSION_XVFB ]] && kill "$SESSION_XVFB" 2>/dev/null && wait "$SESSION_XVFB" 2>/dev/null
  [[ -n $SESSION_ROOT && -z ${KEEP_SESSION:-} ]] && rm -rf "$SESSION_ROOT"
  return 0
}
