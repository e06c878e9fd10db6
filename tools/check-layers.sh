#!/bin/sh
# Fails when a file under src/ includes a header from a folder above its own.
# usage: check-layers.sh [SRC_DIR [CROSSINGS_FILE]]
#
# The folders, lowest first. A folder may include its own headers and those of the folders
# before it, never one after it; the README's layout section says what each one holds.
LAYERS="platform anim input core wins player social shell shop rewards content app"

here=$(cd "$(dirname "$0")" && pwd)
src=${1:-$here/../src}
crossings=${2:-$here/layer-crossings.txt}
known=$(grep -v '^#' "$crossings") || [ -r "$crossings" ] || exit 2
cd "$src" || exit 2

grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . |
awk -v layers="$LAYERS" -v known="$known" '
BEGIN {
    n = split(layers, names, " ")
    for (i = 1; i <= n; i++) rank[names[i]] = i
    m = split(known, lines, "\n")
    for (i = 1; i <= m; i++) if (lines[i] != "") { allowed[lines[i]] = 1; order[++k] = lines[i] }
}
{
    # ./core/SlotController.cpp:12:#include "player/SlotPlayer.h"
    file = $0; sub(/^\.\//, "", file); sub(/:.*/, "", file)
    header = $0; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
    from = file; sub(/\/.*/, "", from)
    to = header; sub(/\/.*/, "", to)
    if (!(from in rank)) { if (!(from in told)) print "src/" from "/ has no place in the layers (tools/check-layers.sh)"; told[from] = 1; bad = 1; next }
    if (header !~ /\// || !(to in rank) || rank[to] <= rank[from]) next
    pair = file " " header
    if (pair in allowed) { seen[pair] = 1; next }
    print "src/" file " includes " header ": " from "/ sits below " to "/"
    bad = 1
}
END {
    for (i = 1; i <= k; i++)
        if (!(order[i] in seen)) { print "no longer included, take it off the list of crossings: " order[i]; bad = 1 }
    exit bad
}'
