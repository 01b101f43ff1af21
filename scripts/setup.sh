#!/usr/bin/env bash
# Installs what the project builds, tests and runs with (Debian packages).
set -euo pipefail

packages=(
    cmake ninja-build g++ clang clang-14 llvm llvm-14 libclang-rt-14-dev binutils
    libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
    libpng-dev libfreetype-dev fonts-dejavu-core
    ghostscript psutils openssl snmpd snmp libsnmp-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
