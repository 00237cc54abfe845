// Turning a logo path into a picture, without ever trusting the file.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <string>

class QIODevice;

namespace kestrin {

// The game writes paths with "\" relative to the current directory; this is the host's form.
QString cheminHote(const std::string& chemin);

struct ImageChargee {
    // Null for the empty path and for a file that could not be used, unless a built-in copy
    // stands in for it (the default logos).
    QImage image;
    QString erreur;  // why the file could not be used, in French; empty when it could
};

// A box draws its picture from the top-left corner, cut off at its edges: only the part within
// `boite` is decoded. An invalid size decodes the whole picture. A logo already decoded for a box
// of this size is shown again from memory as long as its file is the same (same device, inode,
// size, modification and change times); the file is looked at for every call all the same.
ImageChargee chargerImage(const std::string& chemin, QSize boite = {});

// The decoding alone, from the bytes of `source`, with nothing kept: what chargerImage does once
// the file is open and its picture not yet in memory. A logo is a JPEG picture, whatever its name.
ImageChargee decoderLogo(QIODevice& source, QSize boite);

// How many times picture data has been read from a logo file since the program started.
quint64 nbLecturesLogos();

}  // namespace kestrin
