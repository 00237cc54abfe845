#!/usr/bin/env bash
# Makes the fuzzer's seeds: one small JPEG of each kind the loader decodes (cjpeg and jpegtran,
# from libjpeg-turbo-progs). Usage: fuzz/fabriquer-graines.sh [FOLDER], fuzz/graines by default.
set -euo pipefail
dossier=${1:-$(dirname "$0")/graines}
mkdir -p "$dossier"
# A 40 x 24 picture of coloured bands, as binary PPM.
ppm() {
    printf 'P6\n40 24\n255\n'
    for y in $(seq 0 23); do
        for x in $(seq 0 39); do printf "\\x$(printf %02x $((x * 6)))\\x$(printf %02x $((y * 10)))\\x80"; done
    done
}
ppm > "$dossier/.source.ppm"
cd "$dossier"
cjpeg -quality 75 .source.ppm > sequentielle-420.jpg
cjpeg -quality 90 -sample 1x1 .source.ppm > sequentielle-444.jpg
cjpeg -grayscale .source.ppm > gris.jpg
cjpeg -progressive .source.ppm > progressive.jpg
cjpeg -arithmetic .source.ppm > arithmetique.jpg
cjpeg -arithmetic -progressive .source.ppm > arithmetique-progressive.jpg
cjpeg -restart 1B .source.ppm > redemarrages.jpg
# One component per scan: sequential, yet held whole by the decoder.
printf '0;\n1;\n2;\n' > .balayages
cjpeg -scans .balayages .source.ppm > composante-par-balayage.jpg
rm .source.ppm .balayages
