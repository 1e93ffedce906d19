# shellcheck shell=bash
# lintian as a sponsor runs it on everything an upload holds, for the package tests (sourced
# after the shell test library, whose `fail` it uses). Every tag it still shows fails,
# informational and experimental ones too: each is either mended or overridden in
# debian/*lintian-overrides with the reason why.
#   lintian_shows_no_tag CHANGES_FILE REPORT_FILE
lintian_shows_no_tag() {
    local status=0
    lintian --pedantic --display-info --display-experimental \
        --fail-on error,warning,info,pedantic,experimental "$1" >"$2" 2>&1 || status=$?
    cat "$2"
    [[ $status -eq 0 ]] || fail "lintian reported tags on $(basename "$1") (status $status)"
    ! grep -qE '^[EWIPX]: ' "$2" || fail "lintian printed tags on $(basename "$1")"
}
