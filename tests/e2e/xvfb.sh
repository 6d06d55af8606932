# Starts a private Xvfb on a free display number (Xvfb picks it: -displayfd) and exports DISPLAY.
# Sourced by the end-to-end tests and by with_xvfb.sh. Only the processes started here are ended.

XVFB_PID=""

start_xvfb() {  # [screen geometry, default 1280x1024x24]
    local geometry=${1:-1280x1024x24}
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    local n=""
    if ! read -r -t 20 n <"$fifo"; then
        rm -f "$fifo"
        echo "Xvfb did not start" >&2
        return 1
    fi
    rm -f "$fifo"
    export DISPLAY=":$n"
}

stop_xvfb() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    fi
}
