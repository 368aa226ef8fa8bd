#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR with the package's prefix and checks what a user
# gets: exactly the expected files, valid desktop entries and AppStream metadata whose programs,
# icons and screenshots are there, programs that run from another directory and hold no path of
# the source or build tree, manual pages that format without warnings, and the sample pictures
# where the entries and pages say they are.
# install-test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
version=$3
programs=(tessaly plexwick vorlamp skellion dromaly)
samples=(scene.bmp text.bmp bars75-8bit.bmp scene.pcx interlaceimage.bmp)

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root/dest cmake --install "$build" --prefix /usr >"$root/install.log"
usr=$root/dest/usr
elsewhere=$root/elsewhere
mkdir "$elsewhere"

failed=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; failed=1; fi; }

expected_files() {
    for p in "${programs[@]}"; do
        printf '%s\n' "usr/bin/$p" "usr/share/applications/$p.desktop" "usr/share/man/man1/$p.1.gz" \
            "usr/share/icons/hicolor/48x48/apps/$p.png" "usr/share/icons/hicolor/scalable/apps/$p.svg" \
            "usr/share/metainfo/org.example.tvcolour.$p.metainfo.xml"
    done
    echo usr/share/applications/mimeapps.list
    printf 'usr/share/tv-colour/samples/%s\n' "${samples[@]}"
    printf '%s\n' usr/share/doc/tv-colour/README.md usr/share/doc/tv-colour/copyright \
        usr/share/doc/tv-colour/changelog.gz
}
(cd "$root/dest" && find . -not -type d | sed 's|^\./||' | sort) >"$root/installed"
check "the installed files are the expected ones" \
    'diff <(expected_files | sort) "$root/installed" || { echo "(< expected, > installed)"; false; }'

check "the samples take 4 MB at most" '[ "$(du -s -B1M "$usr/share/tv-colour/samples" | cut -f1)" -le 4 ]'

check "the changelog's newest entry is this version" \
    'zcat "$usr/share/doc/tv-colour/changelog.gz" | sed -n 1p | grep -F "tv-colour ($version)" >/dev/null'

# A program run with nothing of the build's environment, from a directory of its own.
run() { (cd "$elsewhere" && env -i PATH=/usr/bin:/bin HOME="$elsewhere" \
             ${ASAN_OPTIONS+ASAN_OPTIONS="$ASAN_OPTIONS"} ${LSAN_OPTIONS+LSAN_OPTIONS="$LSAN_OPTIONS"} "$@" 2>&1); }

screenshots_are_in_the_project() {
    local shots
    shots=$(sed -n 's|.*<image>[^<]*/\(docs/images/[^<]*\.png\)</image>.*|\1|p' "$1")
    [ -n "$shots" ] || return 1
    for shot in $shots; do
        [ "$(identify -format %m "$source/$shot" 2>/dev/null)" = PNG ] || { echo "no picture $shot"; return 1; }
    done
}

# Whether the page names every long option of the program's --help (its lines that start with
# an option); the missing ones are printed.
page_names_every_option() {
    local option missing=0
    for option in $(run "$1" --help | sed -n 's/^  \(-[a-z], \)\{0,1\}\(--[a-z-]*\).*/\2/p'); do
        zcat "$2" | grep -F -e "${option//-/\\-}" >/dev/null || { echo "not in the page: $option"; missing=1; }
    done
    return "$missing"
}

for p in "${programs[@]}"; do
    entry=$usr/share/applications/$p.desktop
    report=$(desktop-file-validate "$entry" 2>&1) || true
    check "$p.desktop is valid" '! grep -v -e ": hint: " -e "^$" <<<"$report"'
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    icon=$(sed -n 's/^Icon=//p' "$entry")
    check "$p.desktop starts the installed $exec" '[ "$exec" = "$p" ] && [ -x "$usr/bin/$exec" ]'
    check "$p.desktop's icon $icon is there at 48x48 and scalable" \
        '[ "$(identify -format %wx%h "$usr/share/icons/hicolor/48x48/apps/$icon.png")" = 48x48 ] &&
         grep -q "<svg " "$usr/share/icons/hicolor/scalable/apps/$icon.svg"'

    metainfo=$usr/share/metainfo/org.example.tvcolour.$p.metainfo.xml
    check "$p's metainfo is valid" \
        'appstreamcli validate --no-net --pedantic "$metainfo" >"$root/validate.log" 2>&1 || { cat "$root/validate.log"; false; }'
    check "$p's metainfo launches $p.desktop, provides $p and names this release" \
        'grep -q "<launchable type=\"desktop-id\">$p.desktop</launchable>" "$metainfo" &&
         grep -q "<binary>$p</binary>" "$metainfo" && grep -q "<release version=\"$version\"" "$metainfo"'
    check "$p's metainfo lists the MIME types of its desktop entry" \
        'diff <(sed -n "s/^MimeType=//p" "$entry" | tr ";" "\n" | sed "/^$/d") \
              <(sed -n "s|.*<mediatype>\(.*\)</mediatype>.*|\1|p" "$metainfo")'
    check "$p's screenshots are PNG pictures in the project's docs/images" 'screenshots_are_in_the_project "$metainfo"'

    program=$usr/bin/$p
    check "$p --version from another directory" '[ "$(run "$program" --version)" = "$p $version" ]'
    check "$p --help from another directory" 'run "$program" --help | sed -n 1p | grep "^Usage: " >/dev/null'
    # Debug information aside, the only such paths may be source files' names, which the
    # sanitizers and assertions quote in their reports.
    objcopy --strip-debug "$program" "$root/$p.stripped"
    check "$p holds no path of the source or build tree" \
        '! strings "$root/$p.stripped" | grep -F -e "$source" -e "$build" | grep -v -E "\.(cpp|h)$"'
    check "$p has no run path" '! readelf -d "$program" | grep "RPATH\|RUNPATH" >/dev/null'

    page=$usr/share/man/man1/$p.1.gz
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat man --warnings -l "$page" 2>&1 >/dev/null) || true
    check "man $p formats without warnings" '[ -z "$warnings" ] || { echo "$warnings"; false; }'
    check "man $p names the program and this version" \
        'LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat man -l "$page" | grep "^ *$p  *- " >/dev/null &&
         zcat "$page" | grep "tv-colour $version" >/dev/null'
    check "man $p names every option of $p --help" 'page_names_every_option "$program" "$page"'
    # In ISO form, which man-db and mandoc read as a date; the day is the release's.
    dated=$(zcat "$page" | sed -n '1s/^\.TH [A-Z]* 1 "\([0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\)" .*/\1/p')
    released=$(sed -n "s/.*<release version=\"$version\" date=\"\([^\"]*\)\".*/\1/p" "$metainfo")
    check "man $p is dated the day of this release, YYYY-MM-DD: ${dated:-no such date}" \
        '[ -n "$dated" ] && [ "$dated" = "$released" ]'
done

# A package build has only build-essential and debian/control's Build-Depends (those of the
# nocheck profile aside: the programs are built without them too), so each library the
# programs link must come with a -dev package that these bring in.
build_depends_closure() {
    local names
    names=$(sed -n '/^Build-Depends:/,/^[^ ]/{/^ /p}' "$source/debian/control" | grep -v '<!nocheck>' |
        sed 's/[ ,]//g; s/(.*//; s/<.*//')
    # shellcheck disable=SC2086
    apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
        --no-breaks --no-replaces --no-enhances build-essential $names | grep '^[a-z0-9]' | sort -u
}
linked_dev_packages_outside() {
    local closure soname link owner outside=0
    closure=$(build_depends_closure)
    for soname in $(readelf -d "${programs[@]/#/$usr/bin/}" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u); do
        link=$(realpath -s "$(g++ -print-file-name="${soname%%.so*}.so")")
        owner=$(dpkg -S "$link" 2>/dev/null | sed -n '1s/[:,].*//p')
        grep -qx "${owner:-none}" <<<"$closure" || { echo "$soname: $link (${owner:-no package})"; outside=1; }
    done
    return "$outside"
}
check "every library the programs link comes with a package the Build-Depends bring in" \
    'linked_dev_packages_outside'

# For a picture that Tessaly and Plexwick both take, xdg-mime (and so xdg-open) names Tessaly,
# from nothing but the installed files and the cache update-desktop-database makes of them, as
# the package's trigger does; the cache alone lists plexwick.desktop first.
mime_types() { sed -n 's/^MimeType=//p' "$usr/share/applications/$1.desktop" | tr ';' '\n' | sed '/^$/d' | sort; }
mkdir "$root/data" "$root/home"
cp -r "$usr/share/applications" "$root/data/"
update-desktop-database "$root/data/applications"
default_for() {
    env -i PATH="$usr/bin:/usr/bin:/bin" HOME="$root/home" XDG_CONFIG_HOME="$root/home" XDG_CONFIG_DIRS="$root/home" \
        XDG_DATA_HOME="$root/home" XDG_DATA_DIRS="$root/data" xdg-mime query default "$1"
}
tessaly_first() {
    local type wrong=0
    for type in $(comm -12 <(mime_types tessaly) <(mime_types plexwick)); do
        [ "$(default_for "$type")" = tessaly.desktop ] || { echo "$type: $(default_for "$type")"; wrong=1; }
    done
    return "$wrong"
}
check "xdg-mime names Tessaly for each picture type that Plexwick takes too" \
    '[ -n "$(comm -12 <(mime_types tessaly) <(mime_types plexwick))" ] && tessaly_first'

skellion_path=$(sed -n 's/^Path=//p' "$usr/share/applications/skellion.desktop")
check "skellion.desktop starts it in the installed samples, beside interlaceimage.bmp" \
    '[ "$skellion_path" = /usr/share/tv-colour/samples ] && [ -f "$root/dest$skellion_path/interlaceimage.bmp" ]'
for p in tessaly plexwick skellion; do
    check "man $p names the samples' folder" 'zcat "$usr/share/man/man1/$p.1.gz" | grep "share/tv-colour/samples" >/dev/null'
done

[ "$failed" -eq 0 ] && echo "install test passed" || { echo "install test failed"; exit 1; }
