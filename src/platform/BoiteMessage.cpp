#include "platform/BoiteMessage.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/Annonce.h"
#include "platform/Rattachement.h"
#include "ui/Plateforme.h"

namespace kestrin {

int boiteMessage(QWidget* parent, const QString& texte, const QString& titre, int code,
                 const QString& annonce) {
    QMessageBox boite(parent);
    rattacherAuParent(boite);
    if (!annonce.isEmpty()) (new Annonce(&boite))->dire(annonce);
    boite.setWindowTitle(titre.isEmpty() ? QStringLiteral("Kestrin") : titre);
    boite.setText(texte);
    boite.setIcon((code & 0x70) == 32 ? QMessageBox::Question : QMessageBox::NoIcon);

    if ((code & 0x7) == 4) {
        QPushButton* oui = boite.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
        QPushButton* non = boite.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
        boite.setDefaultButton((code & 0x300) == 256 ? non : oui);
        boite.setEscapeButton(non);
        boite.exec();
        return boite.clickedButton() == oui ? reponseOui : reponseNon;
    }
    QPushButton* ok = boite.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    boite.setDefaultButton(ok);
    boite.setEscapeButton(ok);
    boite.exec();
    return reponseOk;
}

}  // namespace kestrin
