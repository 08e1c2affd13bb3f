#!/usr/bin/env bash
# Installs with apt-get what a job needs beyond a fresh Debian machine, only what is missing (the
# package lists are updated only when something must be installed):
#
#   scripts/setup.sh build   the main job (scripts/build.sh): g++, CMake, Ninja and Google Benchmark,
#                            which the release build's benchmarks need. Nothing else.
#   scripts/setup.sh test    every deliverable and its tests (scripts/test.sh): the above, and
#                            GoogleTest (also its sources, built for the 32-bit tests), pkg-config
#                            (the install check builds with its flags), g++'s 32-bit multilib,
#                            mingw-w64 for the Windows DLLs, clang with its fuzzer runtime, and wine
#                            to run the Windows programs (optional: without it the DLLs are checked
#                            without running them). Where the kernel does not start 32-bit x86
#                            programs, also the user-mode emulator, registered with the kernel.
set -euo pipefail
job=${1:-}
if [ "$job" != build ] && [ "$job" != test ]; then
  echo "usage: $0 build|test" >&2
  exit 2
fi
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
install() {
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "$@"
}
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v ninja >/dev/null || need+=(ninja-build)
command -v g++ >/dev/null || need+=(g++)
[ -d /usr/lib/x86_64-linux-gnu/cmake/benchmark ] || need+=(libbenchmark-dev)
if [ "$job" = test ]; then
  [ -f /usr/lib/x86_64-linux-gnu/cmake/GTest/GTestConfig.cmake ] || need+=(libgtest-dev libgmock-dev)
  [ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
  command -v pkg-config >/dev/null || need+=(pkg-config)
  command -v clang++ >/dev/null || need+=(clang)
  ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || need+=(libclang-rt-dev)
  ls /usr/lib/gcc/x86_64-linux-gnu/*/32/libstdc++.so >/dev/null 2>&1 || need+=(g++-multilib)
  command -v x86_64-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-x86-64)
  command -v i686-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-i686)
fi
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  install "${need[@]}"
fi
if [ "$job" = build ]; then
  exit 0
fi
# wine runs the 64-bit Windows programs with wine64 and the 32-bit ones with wine32, which is a
# package of the i386 architecture.
if ! command -v wine >/dev/null || [ ! -x /usr/lib/wine/wine64 ] || [ ! -x /usr/lib/wine/wine ]; then
  echo "installing: wine wine64 wine32:i386"
  if ! dpkg --print-foreign-architectures | grep -x i386 >/dev/null; then
    $SUDO dpkg --add-architecture i386
  fi
  install wine wine64 wine32:i386 ||
    echo "wine could not be installed: the Windows DLLs are cross-built and checked without running them"
fi
# Some machines' kernels refuse to start 32-bit x86 programs ("Exec format error"). There the
# 32-bit builds' tests run under the user-mode emulator, registered with the kernel for 32-bit x86
# programs so that every way of starting one (ctest, a test starting the converter) goes through it.
probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT
echo 'int main(void) { return 0; }' >"$probe_dir/probe.c"
if gcc -m32 -static "$probe_dir/probe.c" -o "$probe_dir/probe" 2>/dev/null && ! "$probe_dir/probe" 2>/dev/null; then
  if [ ! -x /usr/bin/qemu-i386-static ]; then
    echo "installing: qemu-user-static (this kernel does not start 32-bit programs)"
    install qemu-user-static
  fi
  binfmt=/proc/sys/fs/binfmt_misc
  [ -e "$binfmt/register" ] || $SUDO mount -t binfmt_misc binfmt_misc "$binfmt"
  if [ ! -e "$binfmt/qemu-i386" ]; then
    # ELF, 32-bit, little-endian, executable or shared object, machine i386.
    magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
    mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    echo ":qemu-i386:M::$magic:$mask:/usr/bin/qemu-i386-static:F" | $SUDO tee "$binfmt/register" >/dev/null
  fi
  "$probe_dir/probe" || { echo "32-bit programs cannot be run here, not even emulated" >&2; exit 1; }
  echo "32-bit programs run under the user-mode emulator"
fi
