#include "platform/DialogueOptions.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

#include "platform/BoiteImage.h"
#include "platform/ChargementImage.h"
#include "platform/ListeFichiers.h"
#include "platform/Unites.h"
#include "ui/frmOptions.h"

namespace kestrin {

ListeLogos::ListeLogos(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, &ListeLogos::clic);
}

void ListeLogos::fixerDossier(const QString& dossier) {
    m_dossier = dossier;
    // Filling the list is not a pick.
    const QSignalBlocker silence(this);
    clear();
    addItems(fichiersJpg(cheminHote(dossier.toStdString())));
}

void ListeLogos::mousePressEvent(QMouseEvent* event) {
    // A click on the entry already selected changes no selection, yet it is a click.
    const QList<QListWidgetItem*> avant = selectedItems();
    QListWidget::mousePressEvent(event);
    if (!avant.isEmpty() && selectedItems() == avant && itemAt(event->position().toPoint()))
        emit clic();
}

DialogueOptions::DialogueOptions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    resize(pixels(largeurOptions), pixels(hauteurOptions));

    for (std::size_t j = 0; j < cadresOptions.size(); ++j) {
        const Cadre& c = cadresOptions[j];
        auto* cadre = new QGroupBox(QString::fromUtf8(c.titre), this);
        cadre->setObjectName(QString::fromLatin1(c.cadre.nom));
        cadre->setGeometry(enPixels(c.cadre));
        auto* apercu = new BoiteImage(couleur(couleurBarreDefilement), cadre);
        apercu->setObjectName(QString::fromLatin1(c.apercu.nom));
        apercu->setGeometry(enPixels(c.apercu));
        m_apercus[j] = apercu;

        auto* liste = new ListeLogos(this);
        liste->setObjectName(QString::fromLatin1(listesOptions[j].nom));
        liste->setGeometry(enPixels(listesOptions[j]));
        // A screen reader tells the two lists apart by their frames' titles.
        liste->setAccessibleName(QString::fromUtf8(c.titre));
        m_listes[j] = liste;
    }
    for (const Bouton& b : boutonsOptions) {
        auto* bouton = new QPushButton(QString::fromUtf8(b.texte), this);
        bouton->setObjectName(QString::fromLatin1(b.place.nom));
        bouton->setGeometry(enPixels(b.place));
        bouton->setAutoDefault(false);
        bouton->setDefault(false);
    }

    const QRect ecran = screen()->geometry();
    move(ecran.center() - rect().center());
}

QPushButton* DialogueOptions::bouton(const char* nom) const {
    return findChild<QPushButton*>(QString::fromLatin1(nom));
}

void DialogueOptions::brancher(frmOptions& options) {
    connect(m_listes[0], &ListeLogos::clic, this, [&options] { options.file1_ClicK(); });
    connect(m_listes[1], &ListeLogos::clic, this, [&options] { options.file2_ClicK(); });
    connect(bouton("Okoptions"), &QPushButton::clicked, this,
            [&options] { options.Okoptions_Click(); });
    connect(bouton("Annuleroptions"), &QPushButton::clicked, this,
            [&options] { options.Annuleroptions_Click(); });
    connect(bouton("DefautOptions"), &QPushButton::clicked, this,
            [&options] { options.DefautOptions_Click(); });
}

void DialogueOptions::keyPressEvent(QKeyEvent* event) {
    // No default button and no cancel key: Enter acts only on the button that has the focus.
    switch (event->key()) {
        case Qt::Key_Escape:
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (auto* b = qobject_cast<QPushButton*>(focusWidget())) b->click();
            event->accept();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

}  // namespace kestrin
