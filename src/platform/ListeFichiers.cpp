#include "platform/ListeFichiers.h"

#include <QDir>

namespace kestrin {

QStringList fichiersJpg(const QString& dossier) {
    QDir d(dossier);
    QStringList noms = d.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    noms.removeIf([](const QString& nom) { return nom.contains(QLatin1Char('\\')); });
    return noms;
}

}  // namespace kestrin
