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
#include "platform/bureau/Rattachement.h"
#include "ui/Placement.h"
#include "ui/frmOptions.h"

namespace kestrin {

ListeLogos::ListeLogos(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A plain one-pixel box: the style's own frame is overdrawn by the list's inside where the
    // scale puts its edge between device pixels (the bottom edge at 1.5).
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // A click on no entry raises nothing: a list left without a pick must not empty a logo.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!selectedItems().isEmpty()) emit clic();
    });
}

void ListeLogos::fixerDossier(const QString& dossier) {
    m_dossier = dossier;
    // Filling the list is not a pick.
    const QSignalBlocker silence(this);
    clear();
    addItems(fichiersJpg(cheminHote(dossier.toStdString())));
}

void ListeLogos::mousePressEvent(QMouseEvent* event) {
    if (!itemAt(event->position().toPoint())) {
        event->accept();  // the blank part below the entries: the pick stays
        return;
    }
    // A click on the entry already selected changes no selection, yet it is a click.
    const QList<QListWidgetItem*> avant = selectedItems();
    QListWidget::mousePressEvent(event);
    if (!avant.isEmpty() && selectedItems() == avant && itemAt(event->position().toPoint()))
        emit clic();
}

QItemSelectionModel::SelectionFlags ListeLogos::selectionCommand(const QModelIndex& index,
                                                                 const QEvent* event) const {
    // A pick stays until another entry is picked: a gesture that would leave no entry selected
    // (Ctrl+click or Ctrl+Space on the pick, anything on no entry) changes nothing.
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags commande =
        QListWidget::selectionCommand(index, event);
    if (commande & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return selectionModel()->isSelected(index) ? QItemSelectionModel::NoUpdate
                                                   : QItemSelectionModel::ClearAndSelect;
    return commande;
}

void ListeLogos::focusInEvent(QFocusEvent* event) {
    // Qt makes the first entry current when a list first gets the focus, and it then looks
    // picked; nothing is picked before the player picks. The arrow keys still start at the top.
    const bool sansCourante = !currentIndex().isValid();
    QListWidget::focusInEvent(event);
    if (sansCourante) selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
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

    // On GNOME's Wayland, where Qt places no window, mutter centres it over the game.
    rattacherAuParent(*this);
    // Placed as the main window is: centred, its title bar kept on the screen.
    const QRect ecran = screen()->geometry();
    const Coin coin = coinCentre(unites(ecran.size()),
                                 unites(screen()->availableGeometry().translated(-ecran.topLeft())),
                                 unites(size()));
    move(ecran.topLeft() + QPoint(pixels(coin.gauche), pixels(coin.haut)));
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
