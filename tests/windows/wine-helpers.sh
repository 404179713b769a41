# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the installers' checks do alike under Wine. Sourced where run_on_wine, window_texts and
# scratch are set, and programs and folder: the installed folder as Windows and as this machine
# see it.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# A Windows path as seen from here, and the other way round.
unix_path() { "$run_on_wine" --beside winepath -u "$1" | tr -d '\r'; }
wine_path() { "$run_on_wine" --beside winepath -w "$1" | tr -d '\r'; }
folder_variable() { "$run_on_wine" --beside cmd /c echo "%$1%" | tr -d '\r'; }
# What another program reads of the window TITLE, once it says TEXT.
texts_once_it_says() {
    local title=$1 text=$2 deadline=$((SECONDS + 60)) seen
    until seen=$("$run_on_wine" --beside "$window_texts" "$title" | tr -d '\r') && grep -qF "$text" <<<"$seen"; do
        [ $SECONDS -lt $deadline ] || fail "the window $title never said $text; it said: $seen"
        sleep 0.5
    done
    echo "$seen"
}
# Presses the control ID of the window TITLE, once the topmost window of that title has one.
press() {
    local title=$1 id=$2 deadline=$((SECONDS + 60))
    until "$run_on_wine" --beside "$window_texts" "$title" "$id" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || fail "the window $title never had a control $id"
        sleep 0.5
    done
}
# Starts the stand-in for an older release's program, at the Windows or Unix PATH, and waits for
# its window, which names its process ID as Windows numbers it.
start_stand_in() {
    "$run_on_wine" "$1" &
    started=$!
    local deadline=$((SECONDS + 60)) window
    until window=$(xdotool search --onlyvisible --name '^Stand-in [0-9]+$' 2>/dev/null | head -1) && [ -n "$window" ]; do
        [ $SECONDS -lt $deadline ] || fail "the stand-in $1 showed no window in 60 s"
        kill -0 "$started" 2>/dev/null || fail "the stand-in $1 ended before it showed a window"
        sleep 0.2
    done
    other_pid=$(xdotool getwindowname "$window" | awk '{print $2}')
}
files() { find "$folder" -type f -printf '%P\n' | sort; }
# The installed folder holds exactly these files.
expect_files() {
    local expected
    expected=$(printf '%s\n' "$@" | sort)
    [ "$(files)" = "$expected" ] || fail "$folder holds $(files | tr '\n' ' ') instead of $(tr '\n' ' ' <<<"$expected")"
}

# The installed program starts and shows its window. Wine may replace the X window it first
# shows: the window is looked for again on each look.
start_installed() {
    "$run_on_wine" "$programs"'\Quadrato.exe' &
    started=$!
    local deadline=$((SECONDS + 120))
    until [ -n "$(form1)" ]; do
        [ $SECONDS -lt $deadline ] || fail "the installed program showed no window in 120 s"
        kill -0 "$started" 2>/dev/null || fail "the installed program ended before it showed a window"
        sleep 0.2
    done
}
form1() { xdotool search --onlyvisible --name '^Form1$' 2>/dev/null || true; }
# An Italian locale for Wine, in LOCPATH=$scratch/locale.
italian_locale() {
    mkdir -p "$scratch/locale"
    localedef -i it_IT -f UTF-8 "$scratch/locale/it_IT.UTF-8" 2>/dev/null ||
        [ -e "$scratch/locale/it_IT.UTF-8/LC_MESSAGES" ] || fail "no Italian locale could be made"
}
