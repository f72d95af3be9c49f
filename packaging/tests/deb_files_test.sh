#!/usr/bin/env bash
# The .deb holds what a desktop needs to offer the program, in forms its validators accept, and depends
# on what the program needs at run time: deb_files_test.sh DEB APP_ID VERSION LICENSE_FILE
set -euo pipefail
deb=$1 id=$2 version=$3 license=$4
fail() { echo "deb_files: $*" >&2; exit 1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

ar t "$deb" | grep -qx data.tar.xz || fail "the files are not compressed with xz: $(ar t "$deb" | tr '\n' ' ')"

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version is $(dpkg-deb -f "$deb" Version), not $version"
depends=$(dpkg-deb -f "$deb" Depends)
# libqt6widgets6 and libc6 can only come from dpkg-shlibdeps reading the binary.
# qt6-translations-l10n gives Qt's own texts in Chinese.
for package in fonts-arphic-uming xdg-utils qt6-translations-l10n libqt6widgets6 libc6; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

desktop="$root/usr/share/applications/$id.desktop"
metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
[ -f "$desktop" ] || fail "no desktop entry $id.desktop"
[ -f "$metainfo" ] || fail "no metainfo $id.metainfo.xml"

# desktop-file-validate passes entries with warnings; a warning here is a fault of ours too.
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
if grep -Eq 'error|warning' <<<"$out"; then fail "desktop-file-validate: $out"; fi
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli rejects the metainfo"

# Found by what its users search for, in Chinese and in pinyin.
keywords=$(sed -n 's/^Keywords=//p' "$desktop")
for word in 计算器 诉讼费 受理费 法院 律师 shoulifei; do
  grep -q "\(^\|;\)$word;" <<<"$keywords" || fail "Keywords lack $word: $keywords"
done

# For each program a man page in English and one in Chinese, each with its options and its exit status.
for program in shoulifei shoulifei-fee; do
  options='\\-\\-help \\-\\-version'
  [ "$program" = shoulifei-fee ] && options+=' \\-\\-csv'
  for page in man1 zh_CN/man1; do
    man_file="$root/usr/share/man/$page/$program.1.gz"
    [ -f "$man_file" ] || fail "no man page $page/$program.1.gz"
    text=$(zcat "$man_file")
    for option in $options; do
      grep -q -- "$option" <<<"$text" || fail "$page/$program.1 does not name $option"
    done
    case $page in
      man1) headings=('OPTIONS' 'EXIT STATUS') ;;
      *) headings=('选项' '退出状态') ;;
    esac
    for heading in "${headings[@]}"; do
      grep -qx "\.SH $heading" <<<"$text" || fail "$page/$program.1 has no $heading"
    done
  done
done
# Every program the package installs has its page.
for bin in "$root"/usr/bin/*; do
  [ -f "$root/usr/share/man/man1/$(basename "$bin").1.gz" ] || fail "$(basename "$bin") has no man page"
done
# The software centre's name is the menu's, with its English translation; the programs carry no compiler
# notes (.comment).
[ "$(sed -n 's/^Name=//p' "$desktop")" = "$(sed -n 's|^ *<name>\(.*\)</name>$|\1|p' "$metainfo")" ] ||
  fail "the metainfo's name is not the desktop entry's Name"
grep -q '<name xml:lang="en">Acceptance Fee Calculator</name>' "$metainfo" || fail "the metainfo's name has no English"
for bin in "$root"/usr/bin/*; do
  if readelf -S -W "$bin" | grep -q ' \.comment '; then fail "$(basename "$bin") has a .comment section"; fi
done
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
# The console program, installed beside it, runs from the package's files.
[ "$("$root/usr/bin/shoulifei-fee" --csv 50万 | sed -n 2p | cut -d, -f1-4)" = "50万,500000,8800,4400" ] ||
  fail "shoulifei-fee from the package does not give the fee of 50万"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = "$id" ] || fail "Icon=$icon, not the application id"
for size in 16 32 48 64 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "${size}x${size} icon is $(file -b "$png")"
done
# Software centres show the metainfo's icons; each must be one that the package installs.
for size in 64 128; do
  grep -q "<icon type=\"stock\" width=\"$size\" height=\"$size\">$id</icon>" "$metainfo" ||
    fail "the metainfo does not name the ${size}x${size} icon"
done
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
copyright="$root/usr/share/doc/$(dpkg-deb -f "$deb" Package)/copyright"
[ -f "$copyright" ] || fail "no copyright file"
# One licence, the project's: the same in the copyright file, the metainfo and LICENSE.
grep -q '^License: MIT$' "$copyright" || fail "the copyright file does not give the MIT licence"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo's project_license is not MIT"
diff <(sed -n '/^License: MIT$/,$p' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//') \
     <(sed -n '/^Permission/,$p' "$license") >/dev/null ||
  fail "the copyright file's licence text is not that of $license"
echo "deb_files: the package's files are in order"
