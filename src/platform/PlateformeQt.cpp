#include "platform/PlateformeQt.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <cstdio>

#include "platform/BoiteImage.h"
#include "platform/BoiteMessage.h"
#include "platform/ChargementImage.h"
#include "platform/FenetreKestrin.h"
#include "platform/Unites.h"

namespace kestrin {

namespace {

QString qstr(const std::string& texte) { return QString::fromStdString(texte); }

const char* nomArticle(Article article) {
    return article == Article::deuxJoueurs ? "deuxJoueurs" : "unJoueur";
}

}  // namespace

int PlateformeQt::message(const std::string& texte, const std::string& titre, int boutons) {
    QWidget* parent = QApplication::activeModalWidget();
    return boiteMessage(parent ? parent : &m_fenetre, qstr(texte), qstr(titre), boutons);
}

BoiteImage* PlateformeQt::boite(Boite boite) const {
    return m_fenetre.endroit(static_cast<int>(boite));
}

void PlateformeQt::image(Boite cible, const std::string& chemin) {
    BoiteImage* b = boite(cible);
    const ImageChargee chargee = chargerImage(chemin, b->size());
    if (!chargee.erreur.isEmpty()) {
        // The mark stands; the cell says plainly that its logo is missing, and so does stderr.
        std::fprintf(stderr, "kestrin: logo illisible \"%s\" : %s\n",
                     qUtf8Printable(cheminHote(chemin)), qUtf8Printable(chargee.erreur));
        if (chargee.image.isNull()) {
            b->montrerSubstitut();
            return;
        }
    }
    b->montrer(chargee.image);
}

void PlateformeQt::texte(const std::string& texte) { m_fenetre.texte()->setText(qstr(texte)); }

bool PlateformeQt::coche(Article article) { return m_fenetre.action(nomArticle(article))->isChecked(); }

void PlateformeQt::cocher(Article article, bool coche) {
    m_fenetre.action(nomArticle(article))->setChecked(coche);
}

void PlateformeQt::graine() { m_hasard.graine(); }

float PlateformeQt::tirage() { return m_hasard.tirage(); }

Taille PlateformeQt::tailleEcran() {
    const QSize ecran = m_fenetre.screen()->geometry().size();
    return {ecran.width() * 15.0, ecran.height() * 15.0};
}

Taille PlateformeQt::tailleFenetre() {
    const QSize fenetre = m_fenetre.frameGeometry().size();
    return {fenetre.width() * 15.0, fenetre.height() * 15.0};
}

void PlateformeQt::placerFenetre(double haut, double gauche) {
    const QPoint origine = m_fenetre.screen()->geometry().topLeft();
    m_fenetre.move(origine + QPoint(pixels(gauche), pixels(haut)));
}

void PlateformeQt::finProgramme() {
    QApplication::closeAllWindows();
    QApplication::exit(0);
}

}  // namespace kestrin
