// Root reads every file, whatever its mode: a test of a refusal acts as an ordinary user.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <QtGlobal>

// While this lives, a root process acts on files as uid 65534 (nobody), who owns nothing here and
// may enter `racine`; any other user stays itself.
class CommeUnUtilisateur {
public:
    explicit CommeUnUtilisateur(const QString& racine) : m_root(::geteuid() == 0) {
        m_pret = !m_root || (::chmod(QFile::encodeName(racine).constData(), 0755) == 0 &&
                             ::seteuid(65534) == 0);
    }
    ~CommeUnUtilisateur() {
        if (m_root && m_pret && ::seteuid(0) != 0) qFatal("cannot act as root again");
    }
    CommeUnUtilisateur(const CommeUnUtilisateur&) = delete;
    CommeUnUtilisateur& operator=(const CommeUnUtilisateur&) = delete;
    bool pret() const { return m_pret; }

private:
    bool m_root;
    bool m_pret = false;
};
