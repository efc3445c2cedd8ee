#!/bin/sh
# The web tests' bridge ends its browser, with everything the browser started, and removes its
# profile, however it ends: on SIGINT, SIGTERM and SIGHUP while the browser starts, and when
# the browser's start fails. The browsers are stand-ins that start a child of their own and
# then never answer (or name an address where nothing listens).
#   BridgeEndsTest.sh NODE BRIDGE SITE_DIR
set -u
node=$1 bridge=$2 site=$3
. "$(dirname "$0")/../support/processes.sh"
work_dir bridgeends
mkdir "$work/tmp"
# Debian's ws module, for a Node.js without a WebSocket of its own.
NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export NODE_PATH
# A browser that says nothing: its own PID and its child's go into $TTT_MARK.
standin() {  # FILE [LINE]: a stand-in browser that prints LINE on standard error, if given
    {
        echo '#!/bin/sh'
        echo 'sleep 600 & echo "$$ $!" >"$TTT_MARK"'
        [ -n "${2:-}" ] && echo "echo '$2' >&2"
        echo 'exec sleep 600'
    } >"$1"
    chmod +x "$1"
}
standin "$work/silent"
standin "$work/chromium-nowhere" "DevTools listening on ws://127.0.0.1:9/devtools/browser/none"
standin "$work/firefox-nowhere" "WebDriver BiDi listening on ws://127.0.0.1:9"
failed=0
attempt() {  # WHAT ENGINE BROWSER SIGNAL|-
    what=$1 engine=$2 browser=$3 signal=$4
    mark=$work/mark
    rm -f "$mark"
    CHROMIUM=$browser FIREFOX=$browser TTT_MARK=$mark TMPDIR=$work/tmp \
        env --default-signal=INT,TERM,HUP "$node" "$bridge" "$site" index.html "$engine" \
        >"$work/out" 2>&1 </dev/null &
    pid=$!
    pids="$pids $pid"
    if ! appears "$mark" 100; then
        echo "FAILED: $what: the browser never started"
        cat "$work/out"
        failed=1
        return
    fi
    read -r browser_pid child_pid <"$mark"
    [ "$signal" = - ] || kill -s "$signal" "$pid"
    if ! ends "$pid" 150; then
        echo "FAILED: $what: the bridge still runs 15 s later"
        failed=1
    elif alive "$browser_pid" || alive "$child_pid"; then
        echo "FAILED: $what: the browser or its child still runs"
        kill -9 "$browser_pid" "$child_pid" 2>/dev/null
        failed=1
    elif [ -n "$(ls -A "$work/tmp")" ]; then
        echo "FAILED: $what: left $(ls -A "$work/tmp")"
        rm -rf "${work:?}/tmp/"*
        failed=1
    else
        echo "ok: $what: ended in $((waited * 100)) ms, its browser gone and its profile removed"
    fi
}
for signal in INT TERM HUP; do
    attempt "SIG$signal while chromium starts" chromium "$work/silent" "$signal"
    attempt "SIG$signal while firefox starts" firefox "$work/silent" "$signal"
done
attempt "chromium at an address where nothing listens" chromium "$work/chromium-nowhere" -
attempt "firefox at an address where nothing listens" firefox "$work/firefox-nowhere" -
exit $failed
