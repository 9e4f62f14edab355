#!/bin/sh
# Usage: scripts/install-deps.sh   (installs the Debian packages the build, the editor and the tests need)
set -eu

PACKAGES="cmake make g++ pkg-config \
qtbase5-dev qtbase5-private-dev qtdeclarative5-dev qtdeclarative5-private-dev qtdeclarative5-dev-tools qtquickcontrols2-5-dev \
qttools5-dev qttools5-dev-tools libqt5svg5-dev \
qml-module-qtquick-controls qml-module-qtquick-controls2 qml-module-qtquick-dialogs \
qml-module-qtquick-privatewidgets qml-module-qtquick-layouts qml-module-qtquick-window2 \
qml-module-qt-labs-settings qml-module-qt-labs-folderlistmodel qml-module-qtgraphicaleffects \
qml-module-qttest qt3d5-dev qml-module-qt3d qml-module-qtquick-scene3d qml-module-qtquick2 qml-module-qtqml-models2 qml-module-qtquick-templates2 \
fonts-noto-cjk fontconfig xvfb xauth xdotool imagemagick qttranslations5-l10n \
libdxflib-dev python3-ezdxf poppler-utils \
clang libfuzzer-14-dev libclang-rt-14-dev \
ola libola-dev tshark iproute2 qlcplus \
librsvg2-bin help2man gzip desktop-file-utils appstream shared-mime-info libxml2-utils lintian dpkg-dev file"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "install-deps: these packages are missing and neither root nor sudo is available:$missing" >&2
    echo "install-deps: install them as root, then run the command again." >&2
    exit 1
fi

echo "install-deps: installing$missing"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
