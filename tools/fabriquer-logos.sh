#!/usr/bin/env bash
# Draws the logos shipped in Skins/ and the program's icon with ImageMagick, so anyone can remake
# or change them. Each logo is the size of a cell, 129 x 137 pixels, on a white ground.
set -euo pipefail
cd "$(dirname "$0")/../Skins"
convert=/usr/bin/convert
command -v "$convert" >/dev/null || { echo "ImageMagick manque : apt-get install imagemagick" >&2; exit 1; }

logo() {  # logo NAME DRAWING...
    local nom=$1; shift
    "$convert" -size 129x137 xc:white "$@" -strip -quality 92 "$nom.jpg"
}

logo "Croix BleuFoncé" -stroke '#0B1F66' -strokewidth 20 -draw 'line 22,25 107,112' -draw 'line 107,25 22,112'
logo "Rond Rouge" -fill none -stroke '#D0161B' -strokewidth 17 -draw 'circle 64,68 64,26'
logo "Croix Verte" -stroke '#1E8C2E' -strokewidth 20 -draw 'line 22,25 107,112' -draw 'line 107,25 22,112'
logo "Rond Noir" -fill none -stroke '#161616' -strokewidth 17 -draw 'circle 64,68 64,26'
logo "Étoile Dorée" -fill '#E3A800' -stroke '#9A6F00' -strokewidth 3 \
    -draw 'polygon 64,12 79,51 120,52 87,77 99,117 64,94 30,117 42,77 9,52 50,51'
logo "Carré Violet" -fill none -stroke '#6A1B9A' -strokewidth 16 -draw 'rectangle 27,31 102,106'
logo "Triangle Orange" -fill '#F06A00' -stroke none -draw 'polygon 64,18 116,116 12,116'

# The icon of the desktop's menus: a board where the cross and the ring are playing.
"$convert" -size 128x128 xc:none \
    -fill '#F0F0F0' -stroke '#404040' -strokewidth 4 -draw 'roundrectangle 5,5 122,122 16,16' \
    -fill none -stroke '#808080' -strokewidth 4 \
    -draw 'line 48,16 48,111' -draw 'line 80,16 80,111' -draw 'line 16,48 111,48' -draw 'line 16,80 111,80' \
    -stroke '#0B1F66' -strokewidth 7 -draw 'line 55,55 73,73' -draw 'line 73,55 55,73' \
    -draw 'line 87,23 105,41' -draw 'line 105,23 87,41' \
    -stroke '#D0161B' -strokewidth 6 -draw 'circle 32,32 32,21' -draw 'circle 96,96 96,85' \
    -strip PNG32:../bureau/kestrin.png
