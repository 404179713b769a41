# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The skeleton that run-on-xvfb and run-on-weston share: a scratch folder removed on exit, a
# private runtime directory and home, servers started with a few tries and a deadline, and a D-Bus
# session of its own around the command, so that the accessibility bus is private too.

scratch=$(mktemp -d)
servers=()
# Whether the process runs: a child that has ended stays, a zombie, until it is waited for.
running() {
    local state
    { read -r _ _ state _ <"/proc/$1/stat"; } 2>/dev/null && [ "$state" != Z ]
}
session_cleanup() {
    local pid
    for ((i = ${#servers[@]} - 1; i >= 0; i--)); do
        pid=${servers[i]}
        kill "$pid" 2>/dev/null || true
        # A server that does not end on the polite signal within 5 s (fluxbox can hang in its
        # handler) is ended outright.
        for _ in $(seq 50); do
            running "$pid" || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap session_cleanup EXIT
mkdir -m 0700 "$scratch/runtime" "$scratch/home"
export XDG_RUNTIME_DIR="$scratch/runtime"
# The servers, the window manager and the command read and write their settings, caches and
# state in a home of their own: the user's, and what the user has set there, stay out of it.
export HOME="$scratch/home"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME

# start_server NAME PREPARE READY COMMAND...: runs PREPARE, then starts COMMAND in the
# background, its output in $scratch/NAME.log, and waits up to 30 s for the command READY to
# succeed while it runs. A server that dies or never gets ready is started again, PREPARE
# first, up to three times; then the script stops with the server's own output. PREPARE,
# READY and COMMAND see the try's number in $try. The running server's process is left in
# $server, the try that started it in $server_try.
start_server() {
    local name=$1 prepare=$2 ready=$3 try deadline
    shift 3
    for try in 1 2 3; do
        $prepare
        "$@" >"$scratch/$name.log" 2>&1 &
        server=$!
        deadline=$((SECONDS + 30))
        while [ "$SECONDS" -lt "$deadline" ]; do
            running "$server" || break
            if $ready; then
                servers+=("$server")
                server_try=$try
                return 0
            fi
            sleep 0.1
        done
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
        echo "$(basename "$0"): $name did not start (try $try of 3); it said:" >&2
        sed 's/^/    /' "$scratch/$name.log" >&2
    done
    echo "$(basename "$0"): giving up on $name" >&2
    exit 1
}

# Runs the command in a D-Bus session of its own, its errors with its output.
run_in_session() {
    dbus-run-session -- "$@" 2>&1
}
