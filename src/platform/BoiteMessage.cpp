#include "platform/BoiteMessage.h"

#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>

#include "platform/Annonce.h"
#include "platform/bureau/Rattachement.h"
#include "ui/Plateforme.h"

namespace kestrin {

namespace {

// Qt centres a box on its parent with a guess of the frames, which KWin's frame without side
// borders defeats by 10 px: the box, at its final size, is centred on its parent's frame.
class BoiteCentree : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        if (e->spontaneous() || !parentWidget()) return;
        const QPoint centre = parentWidget()->window()->frameGeometry().center();
        setGeometry(QRect(centre - QPoint(width() / 2, height() / 2), size()));
    }
};

}  // namespace

int boiteMessage(QWidget* parent, const QString& texte, const QString& titre, int code,
                 const QString& annonce) {
    BoiteCentree boite(parent);
    rattacherAuParent(boite);
    if (!annonce.isEmpty()) (new Annonce(&boite))->dire(Annonce::surUneBoite(texte, annonce));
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
