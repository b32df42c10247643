#!/usr/bin/env bash
# Installs what building, running and testing Tavelune needs, skipping whatever is
# already present: Debian packages through apt-get, npm packages from package-lock.json.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config
  libgtk-3-dev libwebkit2gtk-4.1-dev nlohmann-json3-dev libgtest-dev zlib1g-dev
  libglib2.0-dev-bin libx11-dev
  xvfb xauth dbus webkit2gtk-driver xdotool x11-utils openbox xdg-desktop-portal
  desktop-file-utils shared-mime-info xdg-utils libglib2.0-bin libxml2-utils gtk-update-icon-cache
  chromium default-jre-headless unzip python3 python3-fonttools python3-brotli fonts-urw-base35 nodejs
  libcurl4-openssl-dev libsecret-1-dev
  openssh-server vsftpd gnome-keyring openssl rsync
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Java and Node may come from outside Debian's packages; accept them where they run.
filtered=()
for p in "${missing[@]}"; do
  case "$p" in
    default-jre-headless) command -v java >/dev/null 2>&1 && continue ;;
    nodejs) command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 && continue ;;
  esac
  filtered+=("$p")
done

if [ ${#filtered[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing Debian packages: ${filtered[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${filtered[@]}" >/dev/null
fi

# npm ci only when the lock file changed since the last install.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  echo "Installing npm packages from package-lock.json"
  npm ci --no-audit --no-fund --loglevel=error
fi
