#!/bin/sh
# Set-up, build with AddressSanitizer and UndefinedBehaviorSanitizer, and
# run every test (build-test/, separate from the run build).
set -e
cd "$(dirname "$0")/.."
sh tools/setup.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DVELMORA_TESTS=ON -DVELMORA_SANITIZE=ON >/dev/null
cmake --build build-test -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
