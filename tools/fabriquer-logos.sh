#!/usr/bin/env bash
# Draws the logos shipped in Skins/ with ImageMagick, so anyone can remake or change them.
# Each logo is the size of a cell, 129 x 137 pixels, on a white ground.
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
