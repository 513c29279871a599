#!/usr/bin/env bash
# Builds the Debian package from the work tree: build/tarvok_VERSION_ARCH.deb,
# with the source package and lintian's verdict (no error allowed) beside it in
# build/package/.
#   bash scripts/package.sh                      the version of debian/changelog
#   bash scripts/package.sh --version VERSION    the same tree as VERSION (a changelog
#                                                entry of its own in the copy it builds),
#                                                e.g. for an upgrade test
#   bash scripts/package.sh --out DIR            the .deb into DIR instead of build/
set -euo pipefail
cd "$(dirname "$0")/.."
version=""
out=build
while [ $# -gt 0 ]; do
  case "$1" in
    --version) version=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "usage: $0 [--version VERSION] [--out DIR]" >&2; exit 2 ;;
  esac
done
bash scripts/setup.sh --package

[ -n "$version" ] || version=$(dpkg-parsechangelog -S Version)
stage="$out/package"
rm -rf "$stage"
mkdir -p "$stage/tarvok-$version"
# The tree as it stands, committed or not, without build folders and git.
tar -C . --exclude='./build*' --exclude=./.git --exclude=./tarvok-demo --exclude=__pycache__ -cf - . |
  tar -C "$stage/tarvok-$version" -xf -
cd "$stage/tarvok-$version"
if [ "$version" != "$(dpkg-parsechangelog -S Version)" ]; then
  { printf 'tarvok (%s) unstable; urgency=medium\n\n  * Built from the same tree as %s.\n\n -- %s  %s\n\n' \
      "$version" "$(dpkg-parsechangelog -S Version)" "$(dpkg-parsechangelog -S Maintainer)" "$(date -R)"
    cat debian/changelog; } >debian/changelog.new
  mv debian/changelog.new debian/changelog
fi
export DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}"
dpkg-buildpackage -us -uc >../build.log 2>&1 || { tail -40 ../build.log; echo "package.sh: dpkg-buildpackage failed (log: $stage/build.log)" >&2; exit 1; }
cd ..
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb="tarvok_${version}_${arch}.deb"
changes="tarvok_${version}_${arch}.changes"
# Errors fail the build; warnings and the rest are shown.
lintian --fail-on error --info "$changes" | tee lintian.log
cp "$deb" ../"$deb"
echo "package.sh: $out/$deb"
