#include "platform/DialogueOptions.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOptionGroupBox>
#include <algorithm>

#include "platform/BoiteImage.h"
#include "platform/ChargementImage.h"
#include "platform/ListeFichiers.h"
#include "platform/Teinte.h"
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

    for (std::size_t j = 0; j < cadresOptions.size(); ++j) {
        const Cadre& c = cadresOptions[j];
        auto* cadre = new QGroupBox(QString::fromUtf8(c.titre), this);
        cadre->setObjectName(QString::fromLatin1(c.cadre.nom));
        m_cadres[j] = cadre;
        auto* apercu = new BoiteImage(cadre);
        apercu->setObjectName(QString::fromLatin1(c.apercu.nom));
        m_apercus[j] = apercu;

        auto* liste = new ListeLogos(this);
        liste->setObjectName(QString::fromLatin1(listesOptions[j].nom));
        // A screen reader tells the two lists apart by their frames' titles.
        liste->setAccessibleName(QString::fromUtf8(c.titre));
        m_listes[j] = liste;
    }
    for (std::size_t k = 0; k < boutonsOptions.size(); ++k) {
        const Bouton& b = boutonsOptions[k];
        auto* bouton = new QPushButton(QString::fromUtf8(b.texte), this);
        bouton->setObjectName(QString::fromLatin1(b.place.nom));
        bouton->setAutoDefault(false);
        bouton->setDefault(false);
        m_boutons[k] = bouton;
    }
    placer();
    suivreLeSchema();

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

void DialogueOptions::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) suivreLeSchema();
    QDialog::changeEvent(event);
}

void DialogueOptions::suivreLeSchema() {
    for (BoiteImage* apercu : m_apercus)
        teindre(*apercu, CouleurSysteme::barreDefilement, palette());
}

namespace {

// Where the style puts a frame's title in a frame of the given size.
QRect placeDuTitre(const QGroupBox& cadre, QSize taille) {
    QStyleOptionGroupBox option;
    option.initFrom(&cadre);
    option.rect = QRect(QPoint(), taille);
    option.text = cadre.title();
    option.textAlignment = cadre.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    return cadre.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                         &cadre);
}

// The width a frame needs for its title: the title's room, and its ink, centred in that room,
// inside the frame; the ink's last column, a faint antialiased fringe, may fall just outside. A
// frame that has to grow also leaves a space at each end of its title, as a frame with room does,
// rather than the title touching its outline (and a style that centres it may round a pixel off).
int largeurPourLeTitre(const QGroupBox& cadre, QSize taille) {
    const int avance = cadre.fontMetrics().horizontalAdvance(cadre.title());
    const QRect titre = placeDuTitre(cadre, taille);
    const QRect encre = cadre.fontMetrics()
                            .tightBoundingRect(cadre.title())
                            .translated(titre.left() + (titre.width() - avance) / 2, 0);
    const int manque = std::max(0, avance - titre.width()) +
                       std::max(0, encre.right() - taille.width()) + std::max(0, -encre.left());
    if (manque == 0) return taille.width();
    return taille.width() + manque + 2 * cadre.fontMetrics().horizontalAdvance(QLatin1Char(' '));
}

}  // namespace

void DialogueOptions::placer() {
    // Where the desktop's font or style needs more room than the layout gives, a part grows and
    // what lies beyond it moves: wider frames for their titles, the previews lower under a
    // taller title, taller or wider buttons.
    const QRect cadre = enPixels(cadresOptions[0].cadre);
    const QRect apercu = enPixels(cadresOptions[0].apercu);
    int dx = 0, dy = 0;
    for (QGroupBox* c : m_cadres) {
        const int largeur = largeurPourLeTitre(*c, cadre.size());
        dx = std::max(dx, largeur - cadre.width());
        const QRect titre = placeDuTitre(*c, QSize(largeur, cadre.height()));
        dy = std::max(dy, titre.bottom() + 1 - apercu.top());
    }
    QSize bouton = enPixels(boutonsOptions[0].place).size();
    for (QPushButton* b : m_boutons) bouton = bouton.expandedTo(b->sizeHint());
    const int bx = bouton.width() - enPixels(boutonsOptions[0].place).width();
    const int by = bouton.height() - enPixels(boutonsOptions[0].place).height();

    for (std::size_t j = 0; j < m_cadres.size(); ++j) {
        const int decalage = static_cast<int>(j) * dx;
        m_cadres[j]->setGeometry(
            enPixels(cadresOptions[j].cadre).adjusted(decalage, 0, decalage + dx, dy));
        m_apercus[j]->setGeometry(enPixels(cadresOptions[j].apercu).translated(0, dy));
        m_listes[j]->setGeometry(
            enPixels(listesOptions[j]).adjusted(decalage, dy, decalage + dx, dy));
    }
    for (std::size_t k = 0; k < m_boutons.size(); ++k) {
        const int decalage = static_cast<int>(k) * bx;
        m_boutons[k]->setGeometry(
            enPixels(boutonsOptions[k].place).adjusted(decalage, dy, decalage + bx, dy + by));
    }
    resize(pixels(largeurOptions) + std::max(2 * dx, 3 * bx), pixels(hauteurOptions) + dy + by);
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
