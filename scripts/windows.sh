#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows program on Debian with nothing but Debian's archive: Qt for Windows is
# cross-built once from Debian's own qt6-base source into build/qt-windows/, then the program
# into build/windows/, and a runnable folder is laid out in build/windows/Huespotter/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/deb-src.sh
report_failed_steps

jobs=${HUESPOTTER_JOBS:-$(nproc)}
qt_root=$PWD/build/qt-windows
qt_prefix=$qt_root/install
toolchain=$PWD/cmake/mingw-w64.cmake

# Core, Gui, Widgets, Network (the single-instance socket) and Test; everything bundled, so the
# program ships no third-party DLLs. Off: what neither the program nor its suites use (the lines
# after the workarounds: the other modules, TLS and HTTP, then Gui's and Widgets' parts), among
# it the Direct2D platform plugin (a second build of the Windows one). FreeType stays for the
# offscreen platform the suites run on. Optimised for size, which also drops the -O3 Qt forces on
# Core and Gui: smaller DLLs and shorter compiles. The switches that are not a plain
# "off" work around something in Qt 6.4.2 or Debian's source package: see the README.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DFEATURE_optimize_size=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DINPUT_opengl=no -DFEATURE_tabletevent=OFF -DFEATURE_androiddeployqt=OFF
    -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF -DFEATURE_pkg_config=OFF
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
    -DFEATURE_glib=OFF -DINPUT_openssl=no
    -DFEATURE_schannel=OFF -DFEATURE_http=OFF -DFEATURE_dnslookup=OFF
    -DFEATURE_networkdiskcache=OFF -DFEATURE_topleveldomain=OFF
    -DFEATURE_tuiotouch=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_movie=OFF -DFEATURE_pdf=OFF -DFEATURE_textodfwriter=OFF
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_raster_64bit=OFF -DFEATURE_raster_fp=OFF
    -DFEATURE_style_fusion=OFF -DFEATURE_style_stylesheet=OFF -DFEATURE_graphicsview=OFF
    -DFEATURE_mdiarea=OFF -DFEATURE_dockwidget=OFF -DFEATURE_calendarwidget=OFF
    -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF -DFEATURE_splashscreen=OFF -DFEATURE_wizard=OFF
    -DFEATURE_columnview=OFF -DFEATURE_undoview=OFF -DFEATURE_keysequenceedit=OFF
    -DFEATURE_fontcombobox=OFF -DFEATURE_fontdialog=OFF -DFEATURE_colordialog=OFF
    -DFEATURE_errormessage=OFF -DFEATURE_progressdialog=OFF -DFEATURE_datawidgetmapper=OFF
    -DFEATURE_commandlinkbutton=OFF -DFEATURE_toolbox=OFF -DFEATURE_syntaxhighlighter=OFF
    -DFEATURE_tablewidget=OFF -DFEATURE_treewidget=OFF -DFEATURE_listwidget=OFF
    -DFEATURE_scroller=OFF
)

# apt-get source needs a deb-src entry; Debian 12 has none by default. The new entries mirror
# the distribution's deb entries, in either of apt's formats.
ensure_deb_src() {
    [ -n "$(apt-cache showsrc qt6-base 2>/dev/null)" ] && return 0
    write_deb_src_entries /etc/apt
    run_apt_get update -qq
}

qt_source_dir() {
    ls -d "$qt_root"/source/qt6-base-*/ 2>/dev/null | head -n 1
}

fetch_qt_source() {
    [ -n "$(qt_source_dir)" ] && return 0
    ensure_deb_src
    rm -rf "$qt_root/source"
    mkdir -p "$qt_root/source"
    (cd "$qt_root/source" && run_step "fetching Qt's source" apt-get source -qq qt6-base)
}

# What the installed Qt was built from: the source version, the switches and the toolchain.
qt_recipe() {
    { basename "$(qt_source_dir)"; printf '%s\n' "${qt_options[@]}"; cat "$toolchain"; } |
        sha256sum | cut -d' ' -f1
}

build_qt() {
    fetch_qt_source
    local recipe
    recipe=$(qt_recipe)
    [ "$(cat "$qt_prefix/huespotter-recipe" 2>/dev/null)" = "$recipe" ] && return 0
    echo "Building Qt for Windows into $qt_prefix"
    rm -rf "$qt_root/build" "$qt_prefix"
    run_step "configuring Qt for Windows" cmake -S "$(qt_source_dir)" -B "$qt_root/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${qt_options[@]}"
    run_step "building Qt for Windows" cmake --build "$qt_root/build" -j "$jobs"
    run_step "installing Qt for Windows" cmake --install "$qt_root/build"
    # The build tree is ten times the size of what it installs.
    rm -rf "$qt_root/build"
    echo "$recipe" >"$qt_prefix/huespotter-recipe"
}

build_program() {
    [ -f build/windows/CMakeCache.txt ] || run_step "configuring the Windows build" cmake --preset windows
    cmake --build --preset windows -j "$jobs"
}

# The exe with the DLLs it loads (the build copies them beside it): Qt's, the platform and
# style plugins, and MinGW's runtime; stripped, for running from anywhere and for the packages.
# The help page goes beside the exe, where Online Help looks for it.
lay_out_program() {
    local bin=build/windows/bin folder=build/windows/Huespotter
    rm -rf "$folder"
    mkdir -p "$folder/platforms" "$folder/styles"
    cp "$bin"/huespotter.exe "$bin"/Qt6{Core,Gui,Widgets,Network}.dll \
        "$bin"/lib{stdc++-6,gcc_s_seh-1,winpthread-1}.dll "$folder/"
    cp "$bin/platforms/qwindows.dll" "$folder/platforms/"
    cp "$bin/styles/qwindowsvistastyle.dll" "$folder/styles/"
    cp "$bin/huespotter.html" "$folder/"
    x86_64-w64-mingw32-strip "$folder"/*.exe "$folder"/*.dll "$folder"/*/*.dll
    lay_out_licences "$folder/licenses"
    echo "$folder"
}

# The licences of everything the folder carries: the program's, Qt's (LGPL 3, which builds on
# the GPL 3, with where its source is) and the MinGW runtime's (the GCC runtime with its
# exception, winpthreads).
lay_out_licences() {
    local licences=$1 qt_version
    qt_version=$(dpkg-parsechangelog -l "$(qt_source_dir)/debian/changelog" -S Version)
    mkdir -p "$licences"
    cp LICENSE "$licences/Huespotter.txt"
    cp /usr/share/common-licenses/LGPL-3 "$licences/LGPL-3.0.txt"
    cp /usr/share/common-licenses/GPL-3 "$licences/GPL-3.0.txt"
    cp "$(qt_source_dir)/debian/copyright" "$licences/Qt-copyright.txt"
    cp /usr/share/doc/gcc-mingw-w64-base/copyright "$licences/GCC-runtime.txt"
    cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$licences/MinGW-w64.txt"
    cat >"$licences/Qt.txt" <<EOF
Huespotter uses the Qt toolkit, version ${qt_version%%+*}: Qt6Core.dll, Qt6Gui.dll,
Qt6Widgets.dll, Qt6Network.dll, platforms/qwindows.dll and styles/qwindowsvistastyle.dll.
Qt is used under the GNU Lesser General Public License version 3 (LGPL-3.0.txt), which adds
its permissions to the GNU General Public License version 3 (GPL-3.0.txt). Qt-copyright.txt
names the copyright holders and licences of Qt and of the code it carries.

These DLLs are built from Debian's source package qt6-base (Qt's source with Debian's
patches), version $qt_version, with no change of Huespotter's:
  apt-get source qt6-base=$qt_version
  https://snapshot.debian.org/package/qt6-base/$qt_version/
Huespotter's scripts/windows.sh shows how they are configured and built. You may replace them
with a build of your own of the same Qt version.

libstdc++-6.dll and libgcc_s_seh-1.dll are the GCC runtime (GPL 3 with the GCC Runtime
Library Exception, GCC-runtime.txt); libwinpthread-1.dll is MinGW-w64's (MinGW-w64.txt).
EOF
}

ensure_packages "${WINDOWS_PACKAGES[@]}"
build_qt
build_program
lay_out_program
