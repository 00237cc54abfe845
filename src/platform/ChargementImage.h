// Turning a logo path into a picture, without ever trusting the file.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <string>

namespace kestrin {

// The game writes paths with "\" relative to the current directory; this is the host's form.
QString cheminHote(const std::string& chemin);

struct ImageChargee {
    // Null for the empty path and for a file that could not be used, unless a built-in copy
    // stands in for it (the default logos).
    QImage image;
    QString erreur;  // why the file could not be used; empty when it could
};

// A box draws its picture from the top-left corner, cut off at its edges: only the part within
// `boite` is decoded. An invalid size decodes the whole picture.
ImageChargee chargerImage(const std::string& chemin, QSize boite = {});

}  // namespace kestrin
