# Shared by scripts/jouer and scripts/tester: installs what is missing, then configures and builds.
# Usage: source it, then call installer PACKAGES... and construire BUILD_DIR [CMAKE OPTIONS...].

racine=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and running the game needs on a bare Debian or Ubuntu machine. The Wayland ones
# let the boxes tell GNOME's compositor that they are modal (src/platform/bureau/Rattachement.cpp).
paquets_jeu=(g++ cmake ninja-build pkg-config qt6-base-dev libxcb1-dev fonts-dejavu-core
    qt6-base-private-dev libwayland-dev wayland-protocols)
# What scripts/paquet needs besides: dpkg-buildpackage and debhelper (fakeroot is not needed, the
# package's rules need no root), and git to list the files of the repository.
paquets_paquet=(build-essential dpkg-dev debhelper git)
# What scripts/tester needs besides: Xvfb and the X tools that drive the real program, the package
# checkers, the window managers and desktops of the end-to-end tests, the fuzzer's clang (the
# unversioned names follow each release's default LLVM).
paquets_tests=(xvfb xauth xdotool x11-apps x11-utils python3 libx11-6 desktop-file-utils man-db
    lintian appstream devscripts libjpeg-turbo-progs openbox metacity dbus at-spi2-core
    gnome-shell mutter xwayland qt6-wayland xdg-desktop-portal xdg-desktop-portal-gnome
    kwin-wayland kwin-style-breeze plasma-wayland-protocols gcc clang libclang-rt-dev
    qt6-gtk-platformtheme qt6ct)
# KDE Plasma's own platform theme for Qt 6 (Breeze Dark as players pick it) comes with Plasma 6,
# built on Qt 6.5 or later; before, it is Qt 5 only and the tests skip it. Asked once Qt is in.
paquets_plasma() {
    if dpkg --compare-versions "$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null)" ge 6.5
    then echo plasma-integration; fi
}

installer() {
    local manquants=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
    done
    [ ${#manquants[@]} -eq 0 ] && return 0
    echo "Installation de : ${manquants[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${manquants[@]}"
}

construire() {
    local dossier=$1; shift
    cmake -S "$racine" -B "$racine/$dossier" -G Ninja "$@" >/dev/null
    cmake --build "$racine/$dossier"
}
