#!/usr/bin/env bash
# Cross-builds the 64-bit Windows program with MinGW-w64 against the Qt and
# libjpeg-turbo in ../shared/toolchains, into build-windows/ (or $BUILD_DIR):
# duomira.exe, duomira-1.0-windows-x64.zip, the program with every DLL it
# needs beside it, and duomira-1.0-setup-x64.exe, an installer of the same
# files (NSIS, resources/duomira-setup.nsi). Extra arguments go to CMake (-DDUOMIRA_TESTS=ON builds the
# tests too).
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
build=${BUILD_DIR:-$source/build-windows}
archive=$source/../shared/toolchains/qt6-mingw64.tar.zst
version=1.0
gcc_runtime=/usr/lib/gcc/x86_64-w64-mingw32/12-posix
thread_runtime=/usr/x86_64-w64-mingw32/lib

# The same as scripts/install-deps.sh lists for the Windows stage, so that this
# script also runs on its own.
packages=(g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools cmake ninja-build zstd zip unzip
  googletest wine64 fonts-wine fonts-droid-fallback nsis)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
fi

# The toolchain is unpacked once; a newer archive replaces it.
toolchain=$build/qt6-mingw64
mkdir -p "$build"
if [ ! -f "$toolchain/.unpacked" ] || [ "$archive" -nt "$toolchain/.unpacked" ]; then
  rm -rf "$toolchain"
  tar --zstd -xf "$archive" -C "$build"
  touch "$toolchain/.unpacked"
fi

cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain/qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain/toolchain.cmake" -DQT_HOST_PATH=/usr \
  -DDUOMIRA_BENCH=OFF -DDUOMIRA_TESTS=OFF -DCMAKE_UNITY_BUILD=ON "$@" >/dev/null
cmake --build "$build" ${BUILD_JOBS:+-j "$BUILD_JOBS"}

# The zip: the program, the DLLs it loads, the plugins Qt looks for beside it,
# the licence texts and a read-me.
stage=$build/zip/duomira-$version
rm -rf "$build/zip"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/licenses"
x86_64-w64-mingw32-strip -o "$stage/duomira.exe" "$build/duomira.exe"
cp "$toolchain"/qt/bin/Qt6{Core,Gui,Widgets}.dll "$toolchain/jpeg/bin/libjpeg-62.dll" \
  "$gcc_runtime"/{libstdc++-6,libgcc_s_seh-1}.dll "$thread_runtime/libwinpthread-1.dll" "$stage/"
cp "$toolchain/qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$toolchain/qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp -r "$toolchain/licenses/." "$stage/licenses/"
mkdir -p "$stage/licenses/mingw-w64-runtime"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/mingw-w64-runtime/gcc-copyright.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/mingw-w64-runtime/mingw-w64-copyright.txt"
cp debian/copyright "$stage/licenses/duomira-copyright.txt"
# Debugging symbols are no use to the user and treble the size.
find "$stage" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
cp resources/windows-readme.txt "$stage/README.txt"
rm -f "$build/duomira-$version-windows-x64.zip"
(cd "$build/zip" && zip -qr -X "$build/duomira-$version-windows-x64.zip" "duomira-$version")
# The installer: the same folder, file by file, so that its uninstaller
# deletes just what it installed.
lists=$build/installer
rm -rf "$lists"
mkdir -p "$lists"
(
  cd "$stage"
  if find . | grep -q '[$"`]'; then
    echo "A file name in $stage cannot be written into the installer script" >&2
    exit 1
  fi
  find . -type d | sort | while read -r dir; do
    sub=${dir#.}
    echo "SetOutPath \"\$INSTDIR${sub//\//\\}\""
    find "$dir" -maxdepth 1 -type f | sort | sed "s|^\./|File \"$stage/|; s|\$|\"|"
  done >"$lists/install.nsh"
  find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|Delete "$INSTDIR\\&"|' >"$lists/uninstall.nsh"
  find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|RMDir "$INSTDIR\\&"|' \
    >>"$lists/uninstall.nsh"
)
setup=$build/duomira-$version-setup-x64.exe
makensis -V2 -DVERSION="$version" -DVERSION4="$version.0.0" -DICON="$source/resources/mainicon.ico" \
  -DLISTS="$lists" -DSIZE_KB="$(du -sk --apparent-size "$stage" | cut -f1)" -DOUTFILE="$setup" \
  resources/duomira-setup.nsi
echo "Built $build/duomira.exe, $build/duomira-$version-windows-x64.zip and $setup"
