#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb, and ends that Xvfb afterwards.
set -u
. "$(dirname "$0")/xvfb.sh"
trap stop_xvfb EXIT
start_xvfb "${XVFB_GEOMETRY:-}" || exit 1
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
"$@"
