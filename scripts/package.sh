#!/usr/bin/env bash
# Builds the Debian package from a build tree and checks it:
#   scripts/package.sh [--try] [BUILD_DIR]
# Gives BUILD_DIR/package/vqscribon_<version>_<arch>.deb (BUILD_DIR defaults to build/),
# checks its contents and runs lintian on it. --try then installs it on this machine with
# apt-get (as root), runs the installed programs, purges it and checks that nothing of it
# is left behind: it changes /usr and /etc, so it never runs on its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
try=0
if [ "${1:-}" = "--try" ]; then
  try=1
  shift
fi
dir=${1:-$root/build}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

"$root/scripts/deps.sh"
if [ -f "$dir/CMakeCache.txt" ] && grep -q '^VQ_SANITIZE:STRING=.' "$dir/CMakeCache.txt"; then
  echo "$dir is a sanitizer build; package a plain one" >&2
  exit 1
fi
"$root/scripts/build.sh" "$dir"
rm -rf "$dir/package"
(cd "$dir" && cpack -G DEB -B "$dir/package" >"$dir/package.log") || {
  cat "$dir/package.log" >&2
  exit 1
}
deb=$(ls "$dir"/package/vqscribon_*.deb)
echo "== $deb"
dpkg-deb --field "$deb"

# The layout: the installation folder, links on the path, the one configuration file.
contents=$(dpkg-deb --contents "$deb" | awk '{$1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print}')
for path in ./usr/lib/vqscribon/bin/vqscribon-cli ./usr/lib/vqscribon/dll/Merrow.dll \
            ./usr/lib/vqscribon/driver/Brisco.plx ./etc/vqscribon/settings.ini \
            ./usr/share/doc/vqscribon/copyright ./usr/share/doc/vqscribon/examples/single-m1.vqx \
            ./usr/share/man/man1/vqscribon-cli.1.gz "./usr/bin/vqscribon-cli -> ../lib/vqscribon/bin/vqscribon-cli" \
            "./usr/lib/vqscribon/help/VQSeries Scribon/index.html" ./usr/lib/vqscribon/dll/help/Merrow/index.html; do
  grep -qxF "$path" <<<"$contents" || { echo "the package lacks $path" >&2; exit 1; }
done
[ "$(dpkg-deb --ctrl-tarfile "$deb" | tar -xOf - ./conffiles)" = /etc/vqscribon/settings.ini ] ||
  { echo "the settings file is not the package's configuration file" >&2; exit 1; }
dpkg-deb --field "$deb" Depends | grep -q 'libc6' || { echo "no dependencies computed" >&2; exit 1; }

echo "== lintian"
# Errors fail; what else lintian says is printed for the reader.
lintian --fail-on error --display-info --tag-display-limit 0 "$deb" || { echo "lintian found errors" >&2; exit 1; }

[ "$try" = 1 ] || exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "--try installs the package: run it as root" >&2
  exit 1
fi
echo "== apt-get install $deb"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y "$deb"
dpkg -L vqscribon >"$dir/package/files.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(
  cd "$work"
  export HOME=$work
  vqscribon-cli --version
  vqscribon-cli plcs
  vqscribon-cli --quiet --port sim write /usr/share/doc/vqscribon/examples/single-m1.vqx
  vqscribon-cli --quiet --port sim verify /usr/share/doc/vqscribon/examples/single-m1.vqx
  MANWIDTH=80 man vqscribon-cli >man.txt
  head -n 5 man.txt
)
echo "== apt-get purge vqscribon"
apt-get purge -y vqscribon
left=0
while read -r path; do
  # Folders the package shares with others (/usr/bin, /usr/share/man/man1, ...) stay.
  if [ -e "$path" ] && { [ ! -d "$path" ] || [[ "$path" == *vqscribon* ]]; }; then
    echo "left after purge: $path" >&2
    left=1
  fi
done <"$dir/package/files.txt"
[ "$left" = 0 ] && echo "nothing of the package is left"
exit "$left"
