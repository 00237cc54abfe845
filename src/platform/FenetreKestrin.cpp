#include "platform/FenetreKestrin.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <algorithm>

#include "platform/Annonce.h"
#include "platform/BarreDeMenus.h"
#include "platform/BoiteImage.h"
#include "platform/Teinte.h"
#include "platform/Unites.h"
#include "platform/bureau/Activation.h"
#include "platform/bureau/Identite.h"
#include "ui/Description.h"
#include "ui/Kestrin.h"

namespace kestrin {

namespace {

// A grid line fills its whole place. A one-pixel QFrame line is drawn along its place's edge, and
// at scales such as 1.25 or 1.5 that edge falls outside the device pixels the place covers.
class TraitPlein : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), palette().brush(foregroundRole()));
    }
};

}  // namespace

FenetreKestrin::FenetreKestrin() {
    setObjectName(QStringLiteral("Kestrin"));
    setWindowTitle(QStringLiteral("Kestrin"));
    // A fixed window: no sizing border and no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* client = new QWidget(this);
    setCentralWidget(client);

    for (const Trait& t : traits) {
        auto* trait = new TraitPlein(client);
        trait->setObjectName(QString::fromLatin1(t.nom));
        trait->setFrameShape(t.x1 == t.x2 ? QFrame::VLine : QFrame::HLine);
        trait->setFrameShadow(QFrame::Plain);
        trait->setLineWidth(1);
        const int x = pixels(t.x1), y = pixels(t.y1);
        trait->setGeometry(x, y, std::max(1, pixels(t.x2) - x), std::max(1, pixels(t.y2) - y));
    }

    for (std::size_t i = 0; i < m_endroits.size(); ++i) {
        auto* boite = new BoiteImage(client);
        boite->setObjectName(QString::fromLatin1(endroits[i].nom));
        boite->setGeometry(enPixels(endroits[i]));
        boite->setAccessibleName(
            QString::fromStdString(descriptionCase(Etat{}, static_cast<int>(i))));
        boite->rendreJouableAuClavier();
        connect(boite, &BoiteImage::fleche, this, [this, i](int dx, int dy) {
            // The arrows stop at the board's edges.
            const int x = std::clamp(static_cast<int>(i) % 3 + dx, 0, 2);
            const int y = std::clamp(static_cast<int>(i) / 3 + dy, 0, 2);
            endroit(x + 3 * y)->setFocus(Qt::TabFocusReason);
        });
        m_endroits[i] = boite;
    }

    m_texte = new QLabel(client);
    m_texte->setObjectName(QString::fromLatin1(kestrin::texte.nom));
    m_texte->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_texte->setLineWidth(1);
    m_texte->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_texte->setTextFormat(Qt::PlainText);
    suivreLeSchema();
    suivreLaPolice();

    m_annonce = new Annonce(client);
    // The first key plays or moves from the top-left cell, and a screen reader names it.
    m_endroits[0]->setFocus(Qt::ActiveWindowFocusReason);

    creerActions();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
}

void FenetreKestrin::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) suivreLeSchema();
    if (event->type() == QEvent::FontChange) suivreLaPolice();
    QMainWindow::changeEvent(event);
}

void FenetreKestrin::suivreLeSchema() {
    for (BoiteImage* boite : m_endroits) teindre(*boite, CouleurSysteme::bordActif, palette());
    teindre(*m_texte, CouleurSysteme::menu, palette());
}

void FenetreKestrin::suivreLaPolice() {
    // Only a font too tall for the status line makes it, and the window with it, taller.
    const QRect place = enPixels(kestrin::texte);
    const int besoin = m_texte->fontMetrics().height() + 2 * m_texte->frameWidth();
    const int croissance = std::max(0, besoin - place.height());
    m_texte->setGeometry(place.adjusted(0, 0, 0, croissance));
    centralWidget()->setFixedSize(pixels(largeurKestrin), pixels(hauteurKestrin) + croissance);
}

void FenetreKestrin::creerActions() {
    auto creer = [this](const Commande& c) {
        auto* action = new QAction(QString::fromUtf8(c.texte), this);
        action->setObjectName(QString::fromLatin1(c.nom));
        action->setShortcut(QKeySequence(QString::fromLatin1(c.raccourci)));
        action->setCheckable(c.cochable);
        action->setChecked(c.cochable);
        return action;
    };

    setMenuBar(new BarreDeMenus(this));
    QMenu* fichier = menuBar()->addMenu(QString::fromUtf8(menuFichier.texte));
    fichier->setObjectName(QString::fromLatin1(menuFichier.nom));
    for (const Commande& c : commandesFichier) fichier->addAction(creer(c));
    for (const Commande& c : commandesBarre) menuBar()->addAction(creer(c));

    // F10 and Alt+F open "Fichier" as in other desktop programs, the captions left as they are.
    for (const char* touche : {"F10", "Alt+F"}) {
        auto* ouvrir = new QAction(this);
        ouvrir->setShortcut(QKeySequence(QString::fromLatin1(touche)));
        connect(ouvrir, &QAction::triggered, this,
                [this, fichier] { menuBar()->setActiveAction(fichier->menuAction()); });
        addAction(ouvrir);
    }
}

QAction* FenetreKestrin::action(const char* nom) const {
    return findChild<QAction*>(QString::fromLatin1(nom), Qt::FindDirectChildrenOnly);
}

void FenetreKestrin::brancher(Kestrin& kestrin) {
    for (std::size_t i = 0; i < m_endroits.size(); ++i)
        connect(m_endroits[i], &BoiteImage::clic, this,
                [&kestrin, i] { kestrin.endroit_Click(static_cast<std::int16_t>(i)); });

    auto relier = [this](const char* nom, auto gestionnaire) {
        QAction* a = action(nom);
        connect(a, &QAction::triggered, this, [a, gestionnaire] {
            // Qt flips a check mark before the command runs; the game reads and sets it itself.
            if (a->isCheckable()) a->setChecked(!a->isChecked());
            gestionnaire();
        });
    };
    relier("NouvellePartie", [&kestrin] { kestrin.NouvellePartie_Click(); });
    relier("deuxJoueurs", [&kestrin] { kestrin.deuxJoueurs_Click(); });
    relier("unJoueur", [&kestrin] { kestrin.unJoueur_Click(); });
    relier("Quitter", [&kestrin] { kestrin.Quitter_Click(); });
    relier("Options", [&kestrin] { kestrin.Options_Click(); });
    relier("AProposdeKestrin", [&kestrin] { kestrin.AProposdeKestrin_Click(); });
}

void FenetreKestrin::montrer() {
    presenterAuBureau(*this);
    show();
    // The player who started the game plays it from the keyboard at once.
    activer(*this);
}

}  // namespace kestrin
