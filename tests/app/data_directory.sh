#!/usr/bin/env bash
# Which folder the program works in: the folder it is started in when that holds data,
# else the folder it used last time.
set -u
program=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export QT_QPA_PLATFORM=offscreen TMPDIR="$dir" XDG_CONFIG_HOME="$dir/config" HOME="$dir/home"
mkdir -p "$dir/home" "$dir/shop" "$dir/elsewhere"
fail() { echo "$1"; cat "$dir/log" 2>/dev/null; exit 1; }

# Runs the program in a folder until a database appears in `shop` or there, then stops it.
run() {
    (cd "$1" && exec "$program" >"$dir/log" 2>&1) &
    local pid=$!
    for _ in $(seq 100); do
        [ -f "$dir/shop/zedaviz.sqlite3" ] || [ -f "$1/zedaviz.sqlite3" ] && break
        sleep 0.1
    done
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null
}

# Started in a folder with data: it works there and remembers the folder.
printf '7000\r\n' >"$dir/shop/Rate.INI"
run "$dir/shop"
[ -f "$dir/shop/zedaviz.sqlite3" ] || fail "no database in the folder with data"
grep -qx "DataDirectory=$dir/shop" "$dir/config/Torvane/Torvane.conf" ||
    fail "the folder was not remembered"

# Started in a folder without data: the folder of last time.
rm -f "$dir/shop/zedaviz.sqlite3"*
run "$dir/elsewhere"
[ -f "$dir/shop/zedaviz.sqlite3" ] || fail "the remembered folder was not taken"
[ -e "$dir/elsewhere/zedaviz.sqlite3" ] && fail "a database was made where the program started"
echo "data directory chosen as expected"
