#!/usr/bin/env bash
# The tree that `cmake --install` lays out under a scratch prefix, checked as
# the desktop, a software centre, man and the icon theme read it:
#   1. every file is where desktops look for it, named by the application id;
#   2. the desktop entry passes desktop-file-validate, and its Exec and Icon
#      name an installed program and icon;
#   3. the AppStream metadata passes appstreamcli validate --no-net, names the
#      desktop entry, and every program it provides is installed;
#   4. each PNG icon has the size of its folder;
#   5. man renders both manual pages without a warning;
#   6. the copyright file states the holder and the terms of LICENSE.
#
#   install_tree_test.sh <build folder> <application id> <LICENSE>
# Exits 77 (skipped) when a validator is missing.
set -euo pipefail

build=${1:?usage: install_tree_test.sh <build folder> <application id>}
id=${2:?}
license=${3:?}
for tool in desktop-file-validate appstreamcli man; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh --test installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# 1. The layout.
icon_sizes=(16 22 24 32 48 64 128 256)
expected=(
  bin/quovara bin/quovara-cli
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
  share/man/man1/quovara.1.gz share/man/man1/quovara-cli.1.gz
  share/bash-completion/completions/quovara-cli
  share/doc/quovara/copyright share/doc/quovara/changelog.gz
)
for size in "${icon_sizes[@]}"; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
  [[ -f $prefix/$file ]] || fail "cmake --install did not install $file"
done
for program in quovara quovara-cli; do
  [[ -x $prefix/bin/$program ]] || fail "bin/$program is not executable"
done
zsh_completions=("$prefix"/share/zsh/*/_quovara-cli)
[[ -f ${zsh_completions[0]} ]] || fail "no zsh completion _quovara-cli under share/zsh"

# 2. The desktop entry.
entry=$prefix/share/applications/$id.desktop
entry_value() { sed -n "s/^$1=//p" "$entry"; }
if [[ -f $entry ]]; then
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects $id.desktop"
  [[ -z $report ]] || fail "desktop-file-validate on $id.desktop: $report"
  [[ $(entry_value Icon) == "$id" ]] || fail "the desktop entry's Icon is '$(entry_value Icon)', not '$id'"
  exec_program=$(entry_value Exec)
  exec_program=${exec_program%% *}
  [[ -x $prefix/bin/$exec_program ]] || fail "the desktop entry runs '$exec_program', which is not in bin/"
  [[ $(entry_value Categories) == 'Utility;Calculator;' ]] ||
    fail "the desktop entry's Categories are '$(entry_value Categories)', not one main category"
fi

# 3. The AppStream metadata.
metainfo=$prefix/share/metainfo/$id.metainfo.xml
if [[ -f $metainfo ]]; then
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli validate rejects $id.metainfo.xml"; }
  grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch $id.desktop"
  for binary in $(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo"); do
    [[ -x $prefix/bin/$binary ]] || fail "the metadata provides $binary, which is not in bin/"
  done
fi

# 4. The icons: a PNG's width and height stand at bytes 16 to 23.
for size in "${icon_sizes[@]}"; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ -f $png ]] || continue
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  [[ "$width $height" == "$size $size" ]] || fail "the ${size}x${size} icon is $width x $height"
done

# 5. The manual pages.
for page in quovara quovara-cli; do
  file=$prefix/share/man/man1/$page.1.gz
  [[ -f $file ]] || continue
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" >"$work/$page.txt" 2>"$work/$page.warnings" ||
    fail "man cannot render $page(1)"
  [[ ! -s $work/$page.warnings ]] || fail "man warns about $page(1): $(cat "$work/$page.warnings")"
  grep -q '^NAME' "$work/$page.txt" || fail "$page(1) has no NAME section"
done

# 6. The copyright file: the holder of LICENSE's "Copyright (c)" line, and
# the terms after it as the last paragraph, one blank before each line and
# " ." for an empty one.
copyright=$prefix/share/doc/quovara/copyright
if [[ -f $copyright ]]; then
  holder=$(sed -n 's/^Copyright (c) //p' "$license")
  grep -qxF "Copyright: $holder" "$copyright" || fail "the copyright file does not name '$holder'"
  terms=$(awk '/^License:/ { paragraph++; next } paragraph == 2 { sub(/^ /, ""); sub(/^\.$/, ""); print }' "$copyright")
  [[ $terms == "$(sed '1,/^Copyright (c) /d' "$license" | sed '1{/^$/d}')" ]] ||
    fail "the copyright file's terms differ from those of LICENSE"
fi

if ((failures > 0)); then
  echo "$failures check(s) of the installed tree failed"
  exit 1
fi
echo "ok: the installed tree under $(basename "$prefix")/ is complete and valid (${#expected[@]} files checked)"
