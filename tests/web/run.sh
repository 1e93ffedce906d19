#!/usr/bin/env bash
# `make web-test`: each case of web_test.py in a browser of its own.
#   run.sh SITE_DIR LAYOUT_TOOL   (the layout tool of a desktop build, beside its assets)
set -euo pipefail
site=$(realpath "$1")
tool=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
# The layout tool reads the game's assets from its working folder, the build folder.
cd "$(dirname "$tool")/.."
failed=0
for case_name in play frame_rate; do
    start=$SECONDS
    if /usr/bin/python3 "$here/web_test.py" "$site" "$tool" "$case_name"; then
        echo "web.$case_name passed ($((SECONDS - start)) s)"
    else
        echo "web.$case_name FAILED ($((SECONDS - start)) s)"
        failed=1
    fi
done
exit "$failed"
