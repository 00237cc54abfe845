// The logos a folder offers: its "*.jpg" files.
#pragma once

#include <QString>
#include <QStringList>

namespace kestrin {

// The names of the regular files of `dossier` matching "*.jpg" (letter case ignored), sorted
// without regard to case; a missing or unreadable folder gives an empty list.
QStringList fichiersJpg(const QString& dossier);

}  // namespace kestrin
