#!/usr/bin/env bash
# Installs the build tree into a scratch folder and builds the Debian package from it; both
# must hold exactly the program, the help documents, the desktop entry and the icons, with a
# stripped program that reports its version and, on a first run, opens "Getting Started"
# with the installed help.
# Usage: package_test.sh <build folder> <expected maintainer>
set -euo pipefail

build=$1
maintainer=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/nivra-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

expect_equal() {
  local what=$1 expected=$2 actual=$3
  if [[ "$expected" != "$actual" ]]; then
    fail "$what"
    diff <(echo "$expected") <(echo "$actual") >&2 || true
  fi
}

expected_files="usr/bin/nivra
usr/share/applications/nivra.desktop
usr/share/icons/hicolor/128x128/apps/nivra.png
usr/share/icons/hicolor/16x16/apps/nivra.png
usr/share/icons/hicolor/256x256/apps/nivra.png
usr/share/icons/hicolor/32x32/apps/nivra.png
usr/share/icons/hicolor/48x48/apps/nivra.png
usr/share/icons/hicolor/512x512/apps/nivra.png
usr/share/icons/hicolor/64x64/apps/nivra.png
usr/share/nivra/resources/Help/Getting Started.nivra
usr/share/nivra/resources/Help/Nivra Help.nivra
usr/share/nivra/resources/Help/Nivra Syntax Reference.nivra"

# A symbol table left in the program means it was not stripped.
expect_stripped() {
  if readelf -S "$1" | grep -q ' \.symtab '; then
    fail "$2 is not stripped"
  fi
}

# The installed layout.
root="$scratch/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr --strip >"$scratch/install.log"
expect_equal "installed files" "$expected_files" \
  "$(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)"
expect_equal "empty folders" "" "$(find "$root" -type d -empty)"
desktop-file-validate "$root/usr/share/applications/nivra.desktop" || fail "desktop-file-validate"
expect_equal "installed version" "Nivra 1.0.0-89" "$("$root/usr/bin/nivra" --version)"
expect_stripped "$root/usr/bin/nivra" "the installed program"
"$(dirname "$0")/../../testing/e2e/run" "$(dirname "$0")/first_run.sh" "$root" >&2 ||
  fail "the installed program's first run"

# The package.
cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" ||
  { cat "$scratch/cpack.log" >&2; exit 1; }
deb=$(find "$scratch/package" -maxdepth 1 -name 'nivra_1.0.0-89_*.deb')
if [[ -z "$deb" ]]; then
  echo "FAILED: no package nivra_1.0.0-89_<architecture>.deb" >&2
  ls "$scratch/package" >&2
  exit 1
fi
expect_equal "package files" "$expected_files" \
  "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/' | sed 's|^.* \./||' | LC_ALL=C sort)"
expect_equal "package name" "nivra" "$(dpkg-deb -f "$deb" Package)"
expect_equal "package version" "1.0.0-89" "$(dpkg-deb -f "$deb" Version)"
expect_equal "package maintainer" "$maintainer" "$(dpkg-deb -f "$deb" Maintainer)"
dpkg-deb -x "$deb" "$scratch/extracted"
# dpkg-shlibdeps names the package of every shared library the program needs.
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
needs_package() {
  grep -qx "$1" <<<"$depends" || fail "Depends names no $1: $(dpkg-deb -f "$deb" Depends)"
}
needs_package libc6
needs_package libstdc++6
needs_package libwebkit2gtk-4.1-0
expect_equal "packaged version" "Nivra 1.0.0-89" "$("$scratch/extracted/usr/bin/nivra" --version)"
expect_stripped "$scratch/extracted/usr/bin/nivra" "the packaged program"

if ((failures > 0)); then
  exit 1
fi
echo "package test passed: $deb"
