#!/usr/bin/env bash
# Every link and picture of the given Markdown files that points into the
# project (not to the web) names a file that exists, relative to the file.
set -euo pipefail
status=0
for md in "$@"; do
    dir=$(dirname "$md")
    # ](target) of links and pictures; an optional title after a blank is dropped.
    while IFS= read -r target; do
        target=${target%% *}
        target=${target%%#*}
        case "$target" in ''|http://*|https://*|mailto:*) continue ;; esac
        if [ ! -e "$dir/$target" ]; then
            echo "$md: $target does not exist" >&2
            status=1
        fi
    done < <(grep -o '](\([^)]*\))' "$md" | sed 's/^](//; s/)$//')
done
[ $status -eq 0 ] && echo "links: all found in $*"
exit $status
