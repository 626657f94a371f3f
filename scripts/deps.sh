# Installs the Debian packages the build needs when any is missing.
# Sourced by ./run and ./test; extra package names may be passed in RAVELIN_EXTRA_PACKAGES.
ravelin_packages="cmake make g++ clang libclang-rt-14-dev pkg-config libgtest-dev libgmock-dev \
libbenchmark-dev libssl-dev libcli11-dev nlohmann-json3-dev qt6-base-dev qt6-charts-dev libgl1-mesa-dev \
xvfb xauth fonts-liberation poppler-utils openbox x11-utils shared-mime-info desktop-file-utils bash-completion groff-base \
${RAVELIN_EXTRA_PACKAGES:-}"
ravelin_missing=""
for p in $ravelin_packages; do
  dpkg -s "$p" >/dev/null 2>&1 || ravelin_missing="$ravelin_missing $p"
done
if [ -n "$ravelin_missing" ]; then
  echo "==> installing Debian packages:$ravelin_missing"
  if [ "$(id -u)" -eq 0 ]; then ravelin_sudo=""; else ravelin_sudo="sudo"; fi
  $ravelin_sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $ravelin_sudo apt-get install -y -qq $ravelin_missing
else
  echo "==> Debian packages present"
fi
