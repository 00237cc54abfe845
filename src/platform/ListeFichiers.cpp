#include "platform/ListeFichiers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QCollator>
#include <QFile>
#include <algorithm>
#include <vector>

namespace kestrin {

namespace {

// A character that breaks a line or acts on a terminal: an entry holding one cannot be shown on
// one line.
bool controle(QChar c) {
    const QChar::Category categorie = c.category();
    return categorie == QChar::Other_Control || categorie == QChar::Separator_Line ||
           categorie == QChar::Separator_Paragraph;
}

// A name that a logo path can hold and open again: its bytes are UTF-8 (the folder is read as
// bytes, as QDir turns the others into U+FFFD, a name that opens nothing), with no "\" and no
// control character. A hidden name is not listed, as "*.jpg" never matches one.
bool nomUtilisable(const QByteArray& octets, const QString& nom) {
    return QFile::encodeName(nom) == octets && !nom.startsWith(QLatin1Char('.')) &&
           !nom.contains(QLatin1Char('\\')) && std::none_of(nom.begin(), nom.end(), controle) &&
           nom.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
}

bool fichierOrdinaire(int dossier, const dirent& entree) {
    if (entree.d_type == DT_REG) return true;
    if (entree.d_type != DT_LNK && entree.d_type != DT_UNKNOWN) return false;
    struct stat etat {};
    return ::fstatat(dossier, entree.d_name, &etat, 0) == 0 && S_ISREG(etat.st_mode);
}

}  // namespace

QStringList fichiersJpg(const QString& dossier) {
    // opendir refuses anything but a folder, and never blocks on a FIFO in its place.
    DIR* flux = ::opendir(QFile::encodeName(dossier).constData());
    if (!flux) return {};
    struct Nom {
        QString nom;
        QCollatorSortKey cle;
    };
    QCollator francais{QLocale(QLocale::French, QLocale::France)};
    francais.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<Nom> noms;
    while (const dirent* entree = ::readdir(flux)) {
        const QByteArray octets(entree->d_name);
        const QString nom = QFile::decodeName(octets);
        if (nomUtilisable(octets, nom) && fichierOrdinaire(::dirfd(flux), *entree))
            noms.push_back({nom, francais.sortKey(nom)});
    }
    ::closedir(flux);

    // Names equal but for case keep one order, whatever order the folder gave them in.
    std::sort(noms.begin(), noms.end(), [](const Nom& a, const Nom& b) {
        const int ordre = a.cle.compare(b.cle);
        return ordre != 0 ? ordre < 0 : a.nom < b.nom;
    });
    QStringList liste;
    liste.reserve(static_cast<qsizetype>(noms.size()));
    for (const Nom& n : noms) liste << n.nom;
    return liste;
}

}  // namespace kestrin
