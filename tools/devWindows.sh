# The Windows build of tools/dev ("tools/dev windows"), sourced by tools/dev:
# Qt and giflib for MinGW-w64 (from a prebuilt cache, or from Debian's own
# sources), both programs and their tests cross-built in build-windows/, the
# tests run under Wine, the installer and the zip.

windows_build=${LUMIVANE_WINDOWS_BUILD:-$here/build-windows}
mingw_cache=${XDG_CACHE_HOME:-$HOME/.cache}/lumivane
wine=/usr/lib/wine/wine64

# Debian's Qt, whose tools (moc, rcc) build the Windows programs, sets the
# version of the Qt for Windows: both must be the same.
qt_source_package=qt6-base
qt_version=6.4.2
# The prebuilt Qt that ../shared/cache may hold (shared/cache/README.md says
# how it was made); one of other contents is not unpacked.
qt_cache_name=qt6-mingw-$qt_version
qt_cache_sha256=654fd2492607ce02b5a9bbbc2823d30a4699af01671d9f05e19225ec60aaa354

# fetch_debian_source PACKAGE VERSION FOLDER: Debian's source of a package,
# its patches applied, unpacked as FOLDER/source. apt checks what it fetches
# against the archive's signed lists. A deb-src entry for each of the
# system's own entries lives in a sources and lists folder of its own, so the
# system's apt configuration is left as it is.
fetch_debian_source() {
    local package=$1 version=$2 folder=$3 apt="$3/apt"
    rm -rf "$folder" && mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && sed 's/^Types:.*/Types: deb-src/' "$file" > "$apt/sources.list.d/${file##*/}"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list > "$apt/sources.list.d/system.list"
    fi
    local options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/sources.list.d"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
    apt-get "${options[@]}" update -qq
    (cd "$folder" && apt-get "${options[@]}" source --download-only -qq "$package=$version" &&
        dpkg-source -x ./*.dsc source > /dev/null)
}

# The version of the source package a Debian package was built from.
source_version() {
    dpkg-query -W -f='${source:Version}' "$1"
}

# Sets qt_prefix to a Qt for MinGW-w64: LUMIVANE_QT_MINGW's when given, else
# one in the cache folder; unpacked from ../shared/cache when that holds the
# known archive, else built from Debian's source once.
windows_qt() {
    qt_prefix=${LUMIVANE_QT_MINGW:-$mingw_cache/$qt_cache_name}
    [ -f "$qt_prefix/lib/cmake/Qt6/Qt6Config.cmake" ] && return 0
    local archive="$here/../shared/cache/$qt_cache_name.tar.xz"
    if [ -f "$archive" ] && echo "$qt_cache_sha256  $archive" | sha256sum --check --status; then
        echo "Unpacking $archive"
        unpack_qt "$archive"
        return 0
    fi
    [ -f "$archive" ] && echo "$archive is not the known archive; building Qt from source instead" >&2
    build_qt
}

# Unpacks beside the prefix first, so that an interrupted unpack never looks
# like a Qt.
unpack_qt() {
    local parent work
    parent=$(dirname "$qt_prefix")
    mkdir -p "$parent"
    work=$(mktemp -d "$parent/unpack.XXXXXX")
    tar -xJf "$1" -C "$work"
    rm -rf "$qt_prefix"
    mv "$work/$qt_cache_name" "$qt_prefix"
    rm -rf "$work"
}

# Qt's base module from Debian's source, for MinGW-w64 with the POSIX thread
# model. Debian's source lacks wintab.h, hence no tablet events; what the
# programs do not use stays out. About 1,100 compile steps.
build_qt() {
    local version work
    version=$(source_version qt6-base-dev)
    case "$version" in
        "$qt_version"+*) ;;
        *) echo "Debian's Qt is $version, not $qt_version" >&2; return 1 ;;
    esac
    work="$mingw_cache/qt-build"
    echo "Building Qt $version for MinGW-w64 in $work (once)"
    fetch_debian_source "$qt_source_package" "$version" "$work"
    cmake -S "$work/source" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$here/tools/mingw-w64.cmake" -DLUMIVANE_MINGW_PREFIXES="$qt_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$work/prefix" -DCMAKE_BUILD_TYPE=Release \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_WITH_PCH=OFF \
        -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DINPUT_opengl=no -DFEATURE_printsupport=OFF \
        -DFEATURE_network=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF
    cmake --build "$work/build" -j"$jobs"
    cmake --install "$work/build"
    mkdir -p "$(dirname "$qt_prefix")"
    rm -rf "$qt_prefix"
    mv "$work/prefix" "$qt_prefix"
    rm -rf "$work"
}

# Sets gif_prefix to giflib for MinGW-w64, built once from Debian's source of
# the giflib the Linux build uses.
windows_giflib() {
    local version work
    version=$(source_version libgif-dev)
    gif_prefix="$mingw_cache/giflib-mingw-$version"
    [ -f "$gif_prefix/lib/libgif.a" ] && return 0
    work="$mingw_cache/giflib-build"
    fetch_debian_source giflib "$version" "$work"
    make -C "$work/source" -j"$jobs" CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar libgif.a > /dev/null
    rm -rf "$gif_prefix"
    mkdir -p "$gif_prefix/include" "$gif_prefix/lib"
    cp "$work/source/gif_lib.h" "$gif_prefix/include/"
    cp "$work/source/libgif.a" "$gif_prefix/lib/"
    rm -rf "$work"
}

# The cable emulator the COM port test writes to: the Linux lumivane-cli.
windows_emulator() {
    [ -f "$build/CMakeCache.txt" ] || configure "$build" "${unity[@]}"
    compile "$build" lumivane-cli
}

windows_configure() {
    configure "$windows_build" "${unity[@]}" -DCMAKE_TOOLCHAIN_FILE="$here/tools/mingw-w64.cmake" \
        "-DLUMIVANE_MINGW_PREFIXES=$qt_prefix;$gif_prefix" -DLUMIVANE_HOST_CLI="$build/lumivane-cli" \
        -DGIF_INCLUDE_DIR="$gif_prefix/include" -DGIF_LIBRARY="$gif_prefix/lib/libgif.a"
}

windows_package() {
    (cd "$windows_build" && cpack -G NSIS > /dev/null && cpack -G ZIP > /dev/null)
    ls -l "$windows_build"/Lumivane-*-setup.exe "$windows_build"/Lumivane-*-windows.zip
}

# Every test program once under Wine, in a prefix of the build's own (made
# on first use), without a display: the programs use the offscreen platform.
windows_tests() {
    export WINEPREFIX="$windows_build/wine" WINEDEBUG=-all DISPLAY=
    "$wine" wineboot --init > /dev/null 2>&1
    (cd "$windows_build" && ctest --output-on-failure -j"$jobs" --timeout 600)
}

run_windows() {
    trap show_stage_times EXIT
    timed packages install_packages "${packages[@]}" "${windows_packages[@]}"
    timed qt windows_qt
    timed giflib windows_giflib
    timed emulator windows_emulator
    timed configure windows_configure
    timed build compile "$windows_build"
    timed package windows_package
    timed tests windows_tests
}

# The editor under Wine on a virtual display, its window at the design size,
# with the Windows platform and style, as a picture to look at:
# build-windows/look.png. It opens the display file given, or a sign of the
# shipped seeds. A prefix of its own keeps what the tests stored (window
# placements) out of the picture.
look_windows() {
    [ -f "$windows_build/lumivane.exe" ] || { echo "build it first: tools/dev windows" >&2; return 1; }
    export WINEPREFIX="$windows_build/wine-look" WINEDEBUG=-all
    local picture="$windows_build/look.png" file=${1:-$here/fuzz/corpus/decode_image/seed-72x10.gdf}
    xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
        wine=$1 build=$2 picture=$3 file=$4
        "$wine" "$build/lumivane.exe" "Z:$file" &
        program=$!
        sleep 20
        import -window root "$picture"
        kill "$program"
        wait "$program" 2> /dev/null || true' look "$wine" "$windows_build" "$picture" "$(realpath "$file")"
    echo "$picture"
}
