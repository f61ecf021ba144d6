#!/bin/sh
# Set-up, build and start the program (release build in build/).
set -e
cd "$(dirname "$0")/.."
sh tools/setup.sh
# Never the tests or the stand-in programs here, whatever an old cache says.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_SANITIZE=OFF >/dev/null
cmake --build build -j "$(nproc)"
exec ./build/src/velmora
