#!/usr/bin/env bash
# Usage: tst_package.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d /tmp/kinetrix-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# CPack builds what is missing first; the suite has built it all already.
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/kinetrix_*.deb)
echo "package: $(basename "$deb")"

# Files where Debian expects them.
listing=$(dpkg-deb -c "$deb")
for f in ./usr/bin/kinetrix ./usr/bin/kinetrix-db ./usr/share/applications/kinetrix.desktop \
         ./usr/share/icons/hicolor/scalable/apps/kinetrix.svg ./usr/share/man/man1/kinetrix-db.1.gz \
         ./usr/share/kinetrix/installed; do
  grep -q " $f\$" <<<"$listing" || fail "missing $f"
done
# Nothing of the build or the tests travels.
if grep -E '/(tst_|bench_)|\.a$|/data/' <<<"$listing"; then fail "build files in the package"; fi

# Linked libraries come from dpkg-shlibdeps; the ones loaded at run time are named.
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for d in libqt6widgets6 libfbclient2 libsodium23 libqt6sql6-ibase firebird3.0-server-core fonts-noto-cjk \
         qt6-translations-l10n; do
  grep -q "$d" <<<"$depends" || fail "no dependency on $d"
done
# Every dependency can be installed from this machine's package sources.
for d in $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/ //g' | sed '/^$/d'); do
  apt-cache show "$d" >/dev/null 2>&1 || fail "dependency $d is not known to apt"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/kinetrix.desktop" || fail "desktop entry"
grep -qx 'Name=자세평가 및 회원관리' "$root/usr/share/applications/kinetrix.desktop" || fail "menu name"
man -l "$root/usr/share/man/man1/kinetrix-db.1.gz" 2>/dev/null | grep -q "kinetrix-db" || fail "manual page"

# The installed kinetrix-db writes into the user's folders, private to the user, and never
# beside the executable.
home="$work/home"
mkdir -p "$home"
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" "$root/usr/bin/kinetrix-db" demo >"$work/demo.log" 2>&1 ||
  { cat "$work/demo.log"; fail "kinetrix-db demo"; }
test -f "$home/.local/share/kinetrix/data/KINETRIX_USER.FDB" || fail "user database not in the data folder"
test -f "$home/.config/kinetrix/ReportInfo.ini" || fail "print settings not in the config folder"
for d in "$home/.config/kinetrix" "$home/.local/share/kinetrix"; do
  [ "$(stat -c %a "$d")" = 700 ] || fail "$d is not private: $(stat -c %a "$d")"
done
[ -z "$(ls "$root/usr/bin" | grep -v '^kinetrix\(-db\)\?$')" ] || fail "files written beside the executable"


# The installed program shows its first dialog: a fresh user is offered to create a database.
start_and_find() { # HOME, window title
  local h=$1 title=$2
  xvfb-run -a -s "-screen 0 1366x768x24" bash -c '
    env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$1" QT_QPA_PLATFORM=xcb "$2" >"$3" 2>&1 &
    pid=$!
    found=1
    for _ in $(seq 1 120); do
      if xdotool search --name "$4" >/dev/null 2>&1; then found=0; break; fi
      kill -0 $pid 2>/dev/null || break
      sleep 0.5
    done
    kill $pid 2>/dev/null; wait $pid 2>/dev/null
    exit $found' _ "$h" "$root/usr/bin/kinetrix" "$work/run.log" "$title"
}
fresh="$work/fresh"
mkdir -p "$fresh"
start_and_find "$fresh" "데이터베이스 만들기" || { cat "$work/run.log"; fail "no first dialog for a fresh user"; }
[ "$(stat -c %a "$fresh/.config/kinetrix")" = 700 ] || fail "config folder of a fresh user is not private"
start_and_find "$home" "사용자 로그인" || { cat "$work/run.log"; fail "no login for the demo user"; }
echo "PASS"
