#!/usr/bin/env bash
# The run of test_run.sh in a 1280 x 960 window, whose captures show the run at that size.
exec bash "$(dirname "$0")/test_run.sh" "$1" 1280 960
