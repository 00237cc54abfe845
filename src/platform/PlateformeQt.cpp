#include "platform/PlateformeQt.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <cstdio>

#include "platform/Annonce.h"
#include "platform/BoiteImage.h"
#include "platform/BoiteMessage.h"
#include "platform/ChargementImage.h"
#include "platform/DialogueOptions.h"
#include "platform/FenetreKestrin.h"
#include "platform/Unites.h"
#include "platform/bureau/Activation.h"
#include "platform/bureau/Cadre.h"
#include "ui/Description.h"
#include "ui/Lisible.h"
#include "ui/Placement.h"
#include "ui/frmOptions.h"

namespace kestrin {

namespace {

QString qstr(const std::string& texte) { return QString::fromStdString(texte); }

// A file name comes from anywhere: it is printed with its control characters escaped.
QString lisible(const QString& texte) { return qstr(kestrin::lisible(texte.toStdString())); }

const char* nomArticle(Article article) {
    return article == Article::deuxJoueurs ? "deuxJoueurs" : "unJoueur";
}

}  // namespace

int PlateformeQt::message(const std::string& texte, const std::string& titre, int boutons) {
    QWidget* modale = QApplication::activeModalWidget();
    QWidget& parent = modale ? *modale : m_fenetre;
    QWidget* focus = parent.focusWidget();
    // The move that ended the game is said over its box: the box would cut it short.
    const QString phrase = m_fenetre.annonce()->reprendre();
    const int reponse = boiteMessage(&parent, qstr(texte), qstr(titre), boutons, phrase);
    rendreLaMain(parent, focus);
    return reponse;
}

BoiteImage* PlateformeQt::boite(Boite boite) const {
    if (boite == Boite::imagej1 || boite == Boite::imagej2)
        return m_dialogue ? m_dialogue->apercu(boite == Boite::imagej1 ? 1 : 2) : nullptr;
    return m_fenetre.endroit(static_cast<int>(boite));
}

void PlateformeQt::image(Boite cible, const std::string& chemin) {
    BoiteImage* b = boite(cible);
    if (!b) return;
    // The game marks a cell before it shows its picture, so the state already says who holds it.
    const int i = static_cast<int>(cible);
    if (m_etat && i < 9) b->setAccessibleName(QString::fromStdString(descriptionCase(*m_etat, i)));
    const ImageChargee chargee = chargerImage(chemin, b->size());
    if (!chargee.erreur.isEmpty()) {
        // The mark stands; the cell says plainly that its logo is missing, and so does stderr.
        std::fprintf(stderr, "kestrin: logo illisible \"%s\" : %s\n",
                     qUtf8Printable(lisible(cheminHote(chemin))),
                     qUtf8Printable(lisible(chargee.erreur)));
        if (chargee.image.isNull()) {
            b->montrerSubstitut();
            return;
        }
    }
    b->montrer(chargee.image);
}

void PlateformeQt::texte(const std::string& texte) { m_fenetre.texte()->setText(qstr(texte)); }

void PlateformeQt::annoncer(const std::string& phrase) { m_fenetre.annonce()->dire(qstr(phrase)); }

bool PlateformeQt::coche(Article article) {
    return m_fenetre.action(nomArticle(article))->isChecked();
}

void PlateformeQt::cocher(Article article, bool coche) {
    m_fenetre.action(nomArticle(article))->setChecked(coche);
}

void PlateformeQt::graine() { m_hasard.graine(); }

float PlateformeQt::tirage() { return m_hasard.tirage(); }

Taille PlateformeQt::tailleEcran() { return unites(m_fenetre.screen()->geometry().size()); }

Zone PlateformeQt::zoneDisponible() {
    const QScreen* ecran = m_fenetre.screen();
    return unites(ecran->availableGeometry().translated(-ecran->geometry().topLeft()));
}

Taille PlateformeQt::tailleFenetre() {
    // The window is placed before it shows, by the frame to come.
    if (m_cadre.isNull() && !m_fenetre.isVisible()) m_cadre = cadrePrevu(m_fenetre);
    return unites(m_fenetre.size().grownBy(m_cadre));
}

void PlateformeQt::placerFenetre(double haut, double gauche) {
    const QPoint coin =
        m_fenetre.screen()->geometry().topLeft() + QPoint(pixels(gauche), pixels(haut));
    // A known frame places the window itself inside it; otherwise the window manager is asked
    // to put the frame's corner there.
    if (m_cadre.isNull())
        m_fenetre.move(coin);
    else
        m_fenetre.setGeometry(
            QRect(coin + QPoint(m_cadre.left(), m_cadre.top()), m_fenetre.size()));
}

void PlateformeQt::centrerSurLeCadre() {
    if (!m_cadre.isNull()) return;
    const QPoint place = m_fenetre.geometry().topLeft();
    suivreCadre(m_fenetre, [this, place](const QMargins& cadre) {
        // The window manager keeps the window where it was put, or its frame's corner there;
        // anywhere else, the window manager or the player has moved it, and it stays.
        const QPoint ici = m_fenetre.geometry().topLeft();
        auto pres = [ici](QPoint p) { return (ici - p).manhattanLength() <= 2; };
        if (!pres(place) && !pres(place + QPoint(cadre.left(), cadre.top()))) return;
        m_cadre = cadre;
        const Coin coin = coinCentre(tailleEcran(), zoneDisponible(), tailleFenetre());
        placerFenetre(coin.haut, coin.gauche);
    });
}

void PlateformeQt::finProgramme() {
    QApplication::closeAllWindows();
    QApplication::exit(0);
}

void PlateformeQt::montrerOptions() {
    DialogueOptions dialogue(&m_fenetre);
    dialogue.brancher(*m_options);
    m_dialogue = &dialogue;
    m_options->Form_load();
    QWidget* focus = m_fenetre.focusWidget();
    dialogue.exec();
    m_dialogue = nullptr;
    rendreLaMain(m_fenetre, focus);
}

void PlateformeQt::fermerOptions() {
    if (m_dialogue) m_dialogue->accept();
}

ListeLogos* PlateformeQt::liste(Liste liste) const {
    return m_dialogue ? m_dialogue->liste(liste == Liste::File1 ? 1 : 2) : nullptr;
}

void PlateformeQt::fixerDossier(Liste l, const std::string& dossier) {
    if (ListeLogos* ll = liste(l)) ll->fixerDossier(qstr(dossier));
}

std::string PlateformeQt::dossier(Liste l) {
    const ListeLogos* ll = liste(l);
    return ll ? ll->dossier().toStdString() : std::string();
}

int PlateformeQt::nbEntrees(Liste l) {
    const ListeLogos* ll = liste(l);
    return ll ? ll->count() : 0;
}

bool PlateformeQt::entreeSelectionnee(Liste l, int k) {
    const ListeLogos* ll = liste(l);
    return ll && ll->item(k)->isSelected();
}

std::string PlateformeQt::texteEntree(Liste l, int k) {
    const ListeLogos* ll = liste(l);
    return ll ? ll->item(k)->text().toStdString() : std::string();
}

}  // namespace kestrin
