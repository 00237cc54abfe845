// Turning a logo path into a picture, without ever trusting the file.
#pragma once

#include <QImage>
#include <QString>
#include <string>

namespace kestrin {

// The game writes paths with "\" relative to the current directory; this is the host's form.
QString cheminHote(const std::string& chemin);

struct ImageChargee {
    QImage image;    // null for the empty path and for a file that could not be used
    QString erreur;  // why the file could not be used; empty when it could
};

ImageChargee chargerImage(const std::string& chemin);

}  // namespace kestrin
