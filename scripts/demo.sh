#!/usr/bin/env bash
# The main job on a fresh state folder: builds the host with the plug-ins and their data files
# (not the tests), installs a sample T610P printer with a finisher and a hard disk under
# out/state, prints a sample job through the plug-ins (2 pages on each sheet, both sides, the
# TOP SECRET watermark, printed and held in box 12 of the hard disk) into out/sample.prn and
# renders it with Ghostscript into out/sample.pdf and out/sample-N.png.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# qdhost depends on every deliverable and data file it loads from the build's driver folder.
cmake --build build -j "$(nproc)" --target qdhost

rm -rf out/state
mkdir -p out
qdhost=(build/bin/qdhost --root out/state)
echo
"${qdhost[@]}" install T610 --model T610P --option Finisher=WX308 --option HardDisk=True
"${qdhost[@]}" print T610 --pages 6 --nup 2 --duplex long --watermark "TOP SECRET" \
    --retention hold --box 12 -o out/sample.prn
"${qdhost[@]}" render out/sample.prn -o out/sample.pdf
"${qdhost[@]}" render out/sample.prn -o out/sample-%d.png > /dev/null
echo
echo "The job stream (PJL and PostScript) is out/sample.prn; its pages are out/sample.pdf and"
echo "out/sample-1.png onwards. The printer's state is in out/state (qdhost --root out/state"
echo "show T610)."
