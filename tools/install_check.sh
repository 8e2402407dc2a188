#!/usr/bin/env bash
# Installs the project into a temporary prefix and checks what landed, starts
# the installed program the way its menu entry does and waits for its window,
# then builds the Debian package and checks its contents.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install check: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
app=io.github.numora.Numora
lab=io.github.numora.NumoraLab
for f in bin/numora bin/numora-stats bin/numora-lab bin/numora-class lib/systemd/system/numora-class.service share/doc/numora/class-protocol.md share/applications/$lab.desktop share/metainfo/$lab.metainfo.xml share/numora/pinpon.wav share/numora/endpinpon.wav share/numora/logoff.wav \
         share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
         share/icons/hicolor/48x48/apps/$app.png share/icons/hicolor/256x256/apps/$app.png \
         share/man/man1/numora-stats.1.gz share/man/ja/man1/numora-stats.1.gz \
         share/doc/numora/guide.ja.md share/doc/numora/screenshots/lab.png share/doc/numora/which-search.ja.png \
         share/doc/numora/LICENSE share/doc/numora/IPA_Font_License.txt \
         share/numora/web/index.html share/numora/web/sw.js share/numora/web/numora.html share/numora/web/IPA_Font_License.txt; do
    [ -f "$prefix/$f" ] || fail "missing $f"
done
[ "$(identify -format %wx%h "$prefix/share/icons/hicolor/48x48/apps/$app.png")" = 48x48 ] || fail "48x48 icon has the wrong size"
[ "$(identify -format %wx%h "$prefix/share/icons/hicolor/256x256/apps/$app.png")" = 256x256 ] || fail "256x256 icon has the wrong size"
entry=$prefix/share/applications/$app.desktop
desktop-file-validate "$entry"
desktop-file-validate "$prefix/share/applications/$lab.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >/dev/null
appstreamcli validate --no-net "$prefix/share/metainfo/$lab.metainfo.xml" >/dev/null
"$prefix/bin/numora-stats" --help | grep -q -- --per-step || fail "numora-stats --help is incomplete"
"$prefix/bin/numora-class" --help | grep -q -- --data || fail "numora-class --help is incomplete"
grep -q "^ExecStart=$prefix/bin/numora-class " "$prefix/lib/systemd/system/numora-class.service" || fail "the unit does not start the installed numora-class"
if command -v systemd-analyze >/dev/null; then
    systemd-analyze verify "$prefix/lib/systemd/system/numora-class.service" 2>&1 | grep -v -e "not executable" -e "No such file" >&2 || true
fi
# The installed server serves the installed site on loopback and stops at once.
class_data=$work/class-data
LANG=C.UTF-8 LANGUAGE= "$prefix/bin/numora-class" --listen 127.0.0.1 --address 127.0.0.1 --port 0 --data "$class_data" > "$work/class.out" 2>&1 &
class_pid=$!
for _ in $(seq 50); do grep -q "Listening on port" "$work/class.out" && break; sleep 0.1; done
class_port=$(sed -n 's/^Listening on port \([0-9]*\).*/\1/p' "$work/class.out")
[ -n "$class_port" ] || { kill "$class_pid"; fail "the installed numora-class did not start: $(cat "$work/class.out")"; }
curl -fsS "http://127.0.0.1:$class_port/" | grep -q "<html" || { kill "$class_pid"; fail "the installed numora-class does not serve the site"; }
kill "$class_pid"; wait "$class_pid" 2>/dev/null || true
[ -f "$(ls "$class_data"/classes/*/journal | head -n 1)" ] || fail "the installed numora-class kept no journal in its data folder"
echo "installed files, desktop entry and AppStream metadata: ok"

# Start it as the menu does: in the entry's working directory, with its command.
start_from_entry() {  # ENTRY BIN_DIR
    local dir exec
    dir=$(sed -n 's/^Path=//p' "$1")
    exec=$(sed -n 's/^Exec=//p' "$1")
    [ -f "$dir/pinpon.wav" ] || fail "the entry's working directory $dir holds no cues"
    (cd "$dir" && PATH=$2:$PATH xvfb-run -a -s "-screen 0 800x600x24" sh -c "
        $exec >/dev/null 2>&1 &
        pid=\$!
        timeout 20 xdotool search --sync --name 'ヌモラ実験' >/dev/null
        status=\$?
        kill \$pid
        exit \$status") || fail "the installed program showed no main window"
}
start_from_entry "$entry" "$prefix/bin"
echo "the installed program started from its entry's directory: ok"

# The lab, started as its entry says, shows its window.
lab_exec=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$lab.desktop")
PATH=$prefix/bin:$PATH xvfb-run -a -s "-screen 0 1280x800x24" sh -c "
    $lab_exec >/dev/null 2>&1 &
    pid=\$!
    timeout 30 xdotool search --sync --name 'answer|答え合わせ' >/dev/null
    status=\$?
    kill \$pid
    exit \$status" || fail "the installed numora-lab showed no window"
echo "the installed numora-lab started from its entry: ok"

# The Debian package: its dependencies and contents, then the same start from
# the unpacked package with its own entry.
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/numora_*.deb | head -n 1)
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6multimedia6 libqt6gui6 libqt6httpserver6 libqt6websockets6 libqrencode4 fonts-ipafont-gothic qt6-translations-l10n; do
    grep -q "$dep" <<<"$depends" || fail "the package does not depend on $dep ($depends)"
done
dpkg-deb -c "$deb" | tee "$work/contents" | awk '{print $6}'
for f in ./usr/bin/numora ./usr/bin/numora-stats ./usr/bin/numora-lab ./usr/bin/numora-class ./usr/lib/systemd/system/numora-class.service ./usr/share/numora/pinpon.wav ./usr/share/applications/$app.desktop \
         ./usr/share/applications/$lab.desktop ./usr/share/numora/web/index.html ./usr/share/numora/web/numora.html; do
    grep -q " $f\$" "$work/contents" || fail "the package lacks $f"
done
dpkg-deb -x "$deb" "$work/root"
grep -q '^Path=/usr/share/numora$' "$work/root/usr/share/applications/$app.desktop" || fail "the packaged entry has the wrong Path"
sed 's|^Path=/usr|Path='"$work"'/root/usr|' "$work/root/usr/share/applications/$app.desktop" > "$work/unpacked.desktop"
start_from_entry "$work/unpacked.desktop" "$work/root/usr/bin"
echo "package $(basename "$deb"): ok"
