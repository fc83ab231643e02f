#!/bin/sh
# The layers include one way, from the bottom: platform/, frame/, battle/,
# automaton/, menus/, app/. Each folder names none above it: the platform no
# game folder, the frame no scene and not the entry, the battle neither the
# computer opponent's folder nor the menus nor the entry, the computer
# opponent neither the menus nor the entry, and the menus not the entry.
# Usage: tests/layering_check.sh [SOURCE_DIR]
set -u
root="${1:-$(dirname "$0")/..}"
status=0

# Prints the #include lines of the files under $1 that name one of the
# folders in the pattern $2.
includes_of() {
    grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($2)/" "$root/$1" \
        --include='*.cpp' --include='*.h' 2>/dev/null
}

check() {
    found="$(includes_of "$1" "$2")"
    if [ -n "$found" ]; then
        echo "$1/ must not include $3:"
        echo "$found"
        status=1
    fi
}

check platform "frame|battle|menus|automaton|app" "game headers"
check frame "battle|menus|automaton|app" "scene or entry headers"
check battle "automaton|menus|app" "computer opponent, menu or entry headers"
check automaton "menus|app" "menu or entry headers"
check menus "app" "entry headers"
[ "$status" -eq 0 ] && echo "layering: every include runs one way"
exit $status
