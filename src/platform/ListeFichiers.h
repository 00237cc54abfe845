// The logos a folder offers: its JPEG files, as the options dialog lists them.
#pragma once

#include <QString>
#include <QStringList>

namespace kestrin {

// The names of the regular files of `dossier` (symbolic links followed) that end in ".jpg" in
// any letter case, sorted as a French reader expects, without regard to case. A name that could
// not be written back into a logo path (a "\", bytes that are not UTF-8) or shown on one line (a
// control character: a line break, a tab) is left out, and so is a hidden one; a folder that
// cannot be read gives an empty list.
QStringList fichiersJpg(const QString& dossier);

}  // namespace kestrin
