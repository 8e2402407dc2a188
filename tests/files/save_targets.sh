#!/bin/sh
# Saving to a disk that is full or read-only: numora-stats --plot and the
# lab's class file and handout each fail with one message that says why, exit
# with their failure status, and leave the old file as it was and nothing
# beside it. Needs root to mount two small tmpfs; skips (77) where that is not
# permitted.
# usage: save_targets.sh LAB_FILES_TEST NUMORA_STATS
set -u
lab_files_test=$1
stats=$2
root=$(mktemp -d)
cleanup() {
    umount "$root/full" 2>/dev/null
    umount "$root/ro" 2>/dev/null
    rm -rf "$root"
}
trap cleanup EXIT
mkdir "$root/full" "$root/ro"
if ! mount -t tmpfs -o size=64k tmpfs "$root/full" 2>/dev/null; then
    echo "SKIP: mounting a tmpfs is not permitted here (the test needs root)"
    exit 77
fi
mount -t tmpfs -o size=64k tmpfs "$root/ro" || exit 1

# The old files, then the full disk: 8 KiB left, fewer than any plot needs.
for d in full ro; do
    printf 'old plot' >"$root/$d/map.png"
    printf 'old class results' >"$root/$d/class.csv"
    printf 'old handout' >"$root/$d/handout.pdf"
done
dd if=/dev/zero of="$root/full/spare" bs=1k count=8 2>/dev/null
dd if=/dev/zero of="$root/full/filler" bs=1k 2>/dev/null
rm "$root/full/spare"
mount -o remount,ro "$root/ro" || exit 1

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

for d in full ro; do
    case $d in
    full) says="not enough free space" ;;
    ro) says="read-only" ;;
    esac
    before=$(ls -a "$root/$d")
    LANG=C.UTF-8 LANGUAGE= "$stats" --runs 50 --plot "$root/$d/map.png" >"$root/out" 2>"$root/err"
    status=$?
    [ "$status" -eq 1 ] || fail "$d: numora-stats --plot exited $status"
    [ "$(wc -l <"$root/err")" -eq 1 ] || fail "$d: numora-stats said more than one line: $(cat "$root/err")"
    grep -q "$says" "$root/err" || fail "$d: numora-stats said: $(cat "$root/err")"
    [ "$(cat "$root/$d/map.png")" = "old plot" ] || fail "$d: the old plot changed"
    [ "$(ls -a "$root/$d")" = "$before" ] || fail "$d: files were left behind: $(ls -a "$root/$d")"
done

# The lab's class file and handout on the same disks, the full one now full
# to the last block: even a class file of a few bytes does not fit.
dd if=/dev/zero of="$root/full/filler2" bs=1k 2>/dev/null
NUMORA_SAVE_TARGETS=$root QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LANGUAGE= "$lab_files_test" savingFailsWholeAndSaysWhy ||
    fail "the lab's saves"
for d in full ro; do
    [ "$(cat "$root/$d/class.csv")" = "old class results" ] || fail "$d: the old class file changed"
    [ "$(cat "$root/$d/handout.pdf")" = "old handout" ] || fail "$d: the old handout changed"
done
exit $failed
