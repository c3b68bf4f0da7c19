#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
build_type=${BUILD_TYPE:-RelWithDebInfo}

# Optimised builds are hardened as the Debian package is: dpkg-buildflags's
# flags with the additions debian/rules asks for. The build type keeps the
# optimisation level and debug information, and the source paths stay as they
# are (tests find their files by them). Not under the sanitizers, whose
# interceptors fortified calls would bypass, nor when CXXFLAGS or LDFLAGS are
# given.
flags=()
if [ "$build_type" != Debug ] && [[ " $* " != *" -DDUOMIRA_SANITIZE=ON "* ]] &&
  [ -z "${CXXFLAGS+set}${LDFLAGS+set}" ] &&
  command -v dpkg-buildflags >/dev/null && command -v make >/dev/null; then
  # shellcheck disable=SC2016 # a make variable, expanded by make
  extras=$(make -s -f debian/rules --eval 'hardening-extras: ; @echo $(DEB_CXXFLAGS_MAINT_APPEND)' \
    hardening-extras)
  buildflag() {
    DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath,-fixdebugpath" \
      DEB_CXXFLAGS_MAINT_STRIP="-g -O2" DEB_CXXFLAGS_MAINT_APPEND="$extras" dpkg-buildflags --get "$1"
  }
  flags=("-DCMAKE_CXX_FLAGS=$(buildflag CXXFLAGS) $(buildflag CPPFLAGS)"
    "-DCMAKE_EXE_LINKER_FLAGS=$(buildflag LDFLAGS)")
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "${flags[@]}" "$@" >/dev/null
cmake --build "$build_dir"
