#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what a distribution gets there: the
# layout, the programs on the path running from the installed tree, and the desktop
# entry, the project file type, the AppStream metadata, the icons and the manual pages.
#   install_test.sh BUILD_DIR SOURCE_DIR     (VQ_VERSION, VQ_EXPECT_GUI from ctest)
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
version=${VQ_VERSION:?the project version}
gui=${VQ_EXPECT_GUI:-1}

need() {
  command -v "$1" >/dev/null && return
  echo "FAIL: $1 is missing; scripts/deps.sh installs it (package $2)" >&2
  exit 1
}
need desktop-file-validate desktop-file-utils
need xmllint libxml2-utils
need appstreamcli appstream
need update-mime-database shared-mime-info
need man man-db

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures checks failed" >&2
    exit 1
  fi
  echo "$1 checked under $prefix"
  exit 0
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log"
inst=$prefix/lib/vqscribon
doc=$prefix/share/doc/vqscribon
programs=(vqscribon-cli vqscribon-sim)
[ "$gui" = 1 ] && programs+=(vqscribon)

# ---- layout
for file in "${programs[@]/#/bin/}" dll/VQSeriesText_Tolvane.dll dll/Merrow.dll dll/VQSeriesText_Danvik.dll \
            VQSeriesText_Sarvel.dll Sarvel.dll Relvox.dll libvqplatform.so driver/multiplexer.plx \
            driver/Brisco.plx driver/Danvik.plc Firmware/panel-model1.hex Firmware/multiplexer.srec \
            "help/VQSeries Scribon/index.html" "help/VQSeries Scribon/message-editor.html" \
            dll/help/Brisco/address-format.html dll/help/Merrow/settings.html dll/help/MerrowX/settings.html \
            dll/help/Danvik/address-format.html; do
  [ -f "$inst/$file" ] || fail "installation folder lacks $file"
done
for program in "${programs[@]}"; do
  link=$prefix/bin/$program
  if [ ! -L "$link" ]; then
    fail "$link is not a link"
  elif [ "$(readlink -f "$link")" != "$(readlink -f "$inst/bin/$program")" ]; then
    fail "$link leads to $(readlink -f "$link")"
  elif [[ "$(readlink "$link")" = /* ]]; then
    fail "$link is absolute: $(readlink "$link")"
  fi
done
# Nothing of the installation folder at the top of the prefix, nothing beside the usual folders.
for entry in "$prefix"/*; do
  case "${entry##*/}" in
    bin | etc | lib | share) ;;
    *) fail "unexpected $entry at the top of the prefix" ;;
  esac
done
[ -z "$(find "$prefix/bin" -not -type l -not -path "$prefix/bin")" ] || fail "$prefix/bin holds more than links"
[ "$(find "$prefix/lib" -mindepth 1 -maxdepth 1)" = "$inst" ] || fail "$prefix/lib holds more than vqscribon/"
for file in "$inst"/*.dll "$inst"/*.so "$inst"/dll/*.dll; do
  if [ -x "$file" ]; then fail "$file is executable"; fi
done
settings=$prefix/etc/vqscribon/settings.ini
[ -f "$settings" ] || fail "no $settings"
for key in "Install Dir" Port PLC-ManID PLC-ModID COM1 COM2 COM3 COM4; do
  grep -q "^;$key=" "$settings" || fail "$settings does not show $key"
done
for file in README.md copyright changelog.gz examples/single-m1.vqx examples/multi-panel.vqx examples/thinkdo-tags.map; do
  [ -f "$doc/$file" ] || fail "documentation lacks $file"
done

# ---- the programs on the path, on the installed tree
export VQ_MACHINE_SETTINGS=$settings VQ_USER_SETTINGS=$work/user.ini VQ_SIM_STORE=$work/sim.store
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
unset DISPLAY WAYLAND_DISPLAY
cd "$work"
for program in "${programs[@]}"; do
  if ! line=$("$prefix/bin/$program" --version 2>"$work/version.err"); then
    fail "$program --version failed: $(cat "$work/version.err")"
  elif [ "$line" != "$program $version" ]; then
    fail "$program --version printed \"$line\""
  fi
done
# The catalogue scans the dll folder beside the real program, wherever the link lies.
mkdir "$work/elsewhere"
ln -s "$prefix/bin/vqscribon-cli" "$work/elsewhere/cli"
for cli in "$prefix/bin/vqscribon-cli" "$work/elsewhere/cli"; do
  "$cli" plcs >"$work/plcs.txt" || fail "$cli plcs failed"
  modules=$(cut -f4 "$work/plcs.txt" | grep -c "^$(readlink -f "$inst")/dll/" || true)
  [ "$modules" = 3 ] || fail "$cli plcs found $modules modules in the installed tree: $(cat "$work/plcs.txt")"
done
cli=$prefix/bin/vqscribon-cli
"$cli" --quiet --port sim write "$doc/examples/single-m1.vqx" >"$work/write.log" 2>&1 ||
  fail "write of the installed example on the simulator: $(cat "$work/write.log")"
"$cli" --quiet --port sim verify "$doc/examples/single-m1.vqx" >"$work/verify.log" 2>&1 ||
  fail "verify of the installed example on the simulator: $(cat "$work/verify.log")"

# ---- manual pages: they render without warnings, carry this version and name every option
help_options() {
  # the long options of a program's --help and of each of its commands' --help
  local program=$1
  "$program" --help
  for command in $("$program" --help | awk '/^Subcommands:/{on=1; next} on && NF {print $1}'); do
    "$program" "$command" --help
  done
}
for page in "${programs[@]}"; do
  file=$prefix/share/man/man1/$page.1.gz
  if [ ! -f "$file" ]; then
    fail "no manual page $file"
    continue
  fi
  warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null) || fail "man -l $page failed"
  [ -z "$warnings" ] || fail "man -l $page warns: $warnings"
  zcat "$file" | grep -q "^\.TH .* \"vqscribon $version\"" || fail "$page.1 is not marked vqscribon $version"
  zcat "$file" | sed 's/\\-/-/g' >"$work/$page.1"
  # the tags of the page's tagged paragraphs: where an option is described, not just named
  awk 'tag {print; tag = 0} /^\.TP/ {tag = 1}' "$work/$page.1" >"$work/$page.tags"
  for section in OPTIONS "EXIT STATUS" FILES EXAMPLES; do
    grep -q "^\.SH .*$section" "$work/$page.1" || fail "$page.1 has no $section section"
  done
done
for program in vqscribon-cli vqscribon-sim; do
  for option in $(help_options "$prefix/bin/$program" | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option\([^a-z-]\|$\)" "$work/$program.tags" || fail "$program.1 does not describe $option"
  done
done
for key in "Install Dir" Port PLC-ManID PLC-ModID "\[Ports\]" "Halvorn/VQSeries Scribon.ini"; do
  for page in vqscribon-cli $([ "$gui" = 1 ] && echo vqscribon); do
    grep -q "$key" "$work/$page.1" || fail "$page.1 does not describe $key"
  done
done

# ---- desktop entry, icons, project file type, AppStream metadata: with the windowed program
if [ "$gui" != 1 ]; then
  [ ! -e "$prefix/share/applications" ] || fail "a desktop entry without the windowed program"
  finish "install layout, programs and manual pages (no windowed program)"
fi
desktop=$prefix/share/applications/com.halvorn.vqscribon.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
grep -qx 'Exec=vqscribon %f' "$desktop" || fail "$desktop does not open a file with vqscribon"
grep -qx 'MimeType=application/x-vqscribon-project;' "$desktop" || fail "$desktop does not take project files"
grep -qx 'Icon=vqscribon' "$desktop" || fail "$desktop names another icon"
[ -f "$prefix/share/icons/hicolor/scalable/apps/vqscribon.svg" ] || fail "no scalable icon"
xmllint --noout "$prefix/share/icons/hicolor/scalable/apps/vqscribon.svg" || fail "the scalable icon is no XML"
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/vqscribon.png
  if [ ! -f "$png" ]; then
    fail "no $size x $size icon"
    continue
  fi
  # width and height of the PNG header, big-endian at bytes 16 and 20
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$width x $height" = "$size x $size" ] || fail "$png is $width x $height"
done
mime=$prefix/share/mime/packages/vqscribon.xml
xmllint --noout "$mime" || fail "xmllint $mime"
XDG_DATA_DIRS=$prefix/share update-mime-database "$prefix/share/mime" >"$work/mime.log" 2>&1 || fail "update-mime-database: $(cat "$work/mime.log")"
[ ! -s "$work/mime.log" ] || fail "update-mime-database says: $(cat "$work/mime.log")"
grep -q ':application/x-vqscribon-project:\*\.vqx$' "$prefix/share/mime/globs2" || fail "*.vqx is not a project file"
grep -q 'KRM__949F5CA5_5E30_11D4_9913_008048B6AF27__KRM' "$prefix/share/mime/magic" || fail "no signature in the MIME magic"
metainfo=$prefix/share/metainfo/com.halvorn.vqscribon.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.log")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "$metainfo names no release $version"
screenshot=$(sed -n 's|.*<image>.*/raw/main/\(.*\)</image>.*|\1|p' "$metainfo")
[ "$screenshot" = docs/screenshots/StartScreen.png ] && [ -f "$source/$screenshot" ] ||
  fail "the screenshot \"$screenshot\" is not the repository's start screen"

finish "install layout, programs, manual pages and desktop files"
