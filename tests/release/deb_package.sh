#!/usr/bin/env bash
# The Debian package: `make deb` builds it; its dependency line comes from
# the libraries the programs link; it holds the stripped programs (without a
# .comment section, built with the C library's checked calls), the
# compressed manual pages, the samples, the copyright file (machine-readable,
# the Expat licence) and the changelog where Debian puts them; lintian
# (where it is installed) finds nothing, at its pedantic level too.
# With CADENT_DEB_INSTALL=1, as root: it installs with apt-get, the programs
# and pages are usable (--help names the installed samples), and it removes
# without leaving a file behind.
# Usage: deb_package.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
fail() { echo "deb: $*" >&2; exit 1; }

make deb BUILD="$build" >/dev/null
version=$(sed -n 's/^project(cadent VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb="$build/cadent_${version}_$(dpkg --print-architecture).deb"
[[ -f $deb ]] || fail "make deb made no $deb"

depends=$(dpkg-deb --field "$deb" Depends)
echo "deb: Depends: $depends"
for lib in libc6 libncursesw6 libstdc++6 libtinfo6; do
  [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] || fail "the dependency line lacks $lib"
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's#^\./#/#' | grep -v '/$' | sort)
expected=$(sort <<'LIST'
/usr/bin/cadent
/usr/bin/cadentlp
/usr/bin/seeker
/usr/share/cadent/samples/HIDDEN
/usr/share/cadent/samples/SECRET
/usr/share/cadent/samples/SONNET18
/usr/share/cadent/samples/SONNETC
/usr/share/doc/cadent/changelog.gz
/usr/share/doc/cadent/copyright
/usr/share/lintian/overrides/cadent
/usr/share/man/man1/cadent.1.gz
/usr/share/man/man1/cadentlp.1.gz
/usr/share/man/man1/seeker.1.gz
LIST
)
[[ $contents == "$expected" ]] || { diff <(echo "$expected") <(echo "$contents") >&2 || true; fail "unexpected files"; }

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --extract "$deb" "$unpacked"
for program in cadent cadentlp seeker; do
  file "$unpacked/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
  ! grep -qa "$PWD" "$unpacked/usr/bin/$program" || fail "$program holds the build path"
  # Read whole before grep -q looks (which stops early: a pipe would fail on SIGPIPE).
  sections=$(readelf -S "$unpacked/usr/bin/$program")
  ! grep -qF '.comment' <<<"$sections" || fail "$program keeps its .comment section"
  symbols=$(objdump -T "$unpacked/usr/bin/$program")
  grep -q '__[a-z_]*_chk' <<<"$symbols" || fail "$program calls no checked function"
done
echo "deb: $(wc -l <<<"$contents") files, programs stripped (.comment too) and fortified"

copyright=$unpacked/usr/share/doc/cadent/copyright
cmp -s "$copyright" docs/debian/copyright || fail "the package's copyright file is not docs/debian/copyright"
head -n 1 "$copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
grep -qxF 'License: Expat' "$copyright" || fail "the copyright file names no Expat licence"

if command -v lintian >/dev/null; then
  tags=$(lintian --pedantic --display-info "$deb" 2>/dev/null | grep -E '^[EWIPX]: ' || true)
  [[ -z $tags ]] || { echo "$tags" >&2; fail "lintian --pedantic --display-info reports tags"; }
  echo "deb: lintian --pedantic --display-info finds nothing"
fi

if [[ ${CADENT_DEB_INSTALL:-0} == 1 && $(id -u) -eq 0 ]]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$(realpath "$deb")" >/dev/null
  [[ $(/usr/bin/cadent --version) == *"$version"* ]] || fail "the installed cadent does not answer --version"
  man -w seeker | grep -q '^/usr/share/man/man1/seeker.1.gz$' || fail "man does not find seeker(1)"
  [[ -f /usr/share/cadent/samples/HIDDEN ]] || fail "the samples are not installed"
  for program in cadent cadentlp seeker; do
    "/usr/bin/$program" --help | grep -qF 'are in /usr/share/cadent/samples.' ||
      fail "$program --help does not say where the samples are"
  done
  DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq cadent >/dev/null
  ! dpkg -s cadent >/dev/null 2>&1 || fail "cadent is still installed"
  while read -r path; do
    [[ ! -e $path ]] || fail "$path is left after removal"
  done <<<"$expected"
  [[ ! -e /usr/share/cadent && ! -e /usr/share/doc/cadent ]] || fail "folders left after removal"
  echo "deb: installed with apt-get, used and removed cleanly"
fi
