#!/bin/sh
# Installs the Debian packages the build needs, when any is missing.
set -e
PKGS="g++ make cmake qt6-base-dev libgtest-dev"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  if [ "$(id -u)" = 0 ]; then
    SUDO=""
  elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "Missing packages:$missing; without sudo they need installing as root:" >&2
    echo "  su -c 'apt-get update && apt-get install -y$missing'" >&2
    echo "then run this command again." >&2
    exit 1
  fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
