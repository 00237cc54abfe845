// A platform that records every effect in order, and answers boxes and draws from a script.
#pragma once

#include <QList>
#include <QStringList>
#include <functional>
#include <stdexcept>

#include "ui/Plateforme.h"
#include "ui/frmOptions.h"

class FaussePlateforme : public kestrin::Plateforme {
public:
    QStringList effets;
    QList<float> tirages;           // the draws, taken in order
    QList<int> reponses;            // answers to boxes; OK, or "Non" to a question, when empty
    bool coches[2] = {true, true};  // both items are created marked

    // The screen, its free part and the main window's outer size, in 1/1440 inch.
    kestrin::Taille ecran{28800, 16200};  // 1920 x 1080 pixels
    kestrin::Zone libre{0, 0, 28800, 16200};
    kestrin::Taille fenetre{6780, 7695};

    // The options dialog: the files its folder offers, and what the players do while it is open.
    QStringList fichiers;
    std::function<void()> pendantOptions;
    bool optionsOuvertes = false;
    QString dossiers[2];
    int selection[2] = {-1, -1};
    kestrin::frmOptions* options = nullptr;

    int message(const std::string& texte, const std::string& titre, int boutons) override {
        effets << QStringLiteral("message %1|%2|%3").arg(q(texte), q(titre)).arg(boutons);
        if (!reponses.isEmpty()) return reponses.takeFirst();
        return boutons == kestrin::questionOuiNon ? kestrin::reponseNon : kestrin::reponseOk;
    }
    void image(kestrin::Boite boite, const std::string& chemin) override {
        effets << QStringLiteral("image %1 %2").arg(nomBoite(boite), q(chemin));
    }
    void texte(const std::string& texte) override { effets << QStringLiteral("texte|") + q(texte); }
    void annoncer(const std::string& phrase) override {
        effets << QStringLiteral("annonce|") + q(phrase);
    }
    bool coche(kestrin::Article a) override { return coches[static_cast<int>(a)]; }
    void cocher(kestrin::Article a, bool coche) override {
        coches[static_cast<int>(a)] = coche;
        effets << QStringLiteral("cocher %1 %2").arg(nomArticle(a)).arg(coche);
    }
    void graine() override { effets << QStringLiteral("graine"); }
    float tirage() override {
        // A script that runs out of draws is a broken test, not a game that goes on.
        if (tirages.isEmpty()) throw std::logic_error("no draw left in the script");
        return tirages.takeFirst();
    }
    kestrin::Taille tailleEcran() override { return ecran; }
    kestrin::Zone zoneDisponible() override { return libre; }
    kestrin::Taille tailleFenetre() override { return fenetre; }
    void placerFenetre(double haut, double gauche) override {
        effets << QStringLiteral("placer %1 %2").arg(haut).arg(gauche);
    }
    void finProgramme() override { effets << QStringLiteral("fin"); }

    void montrerOptions() override {
        effets << QStringLiteral("montrer options");
        optionsOuvertes = true;
        selection[0] = selection[1] = -1;
        options->Form_load();
        if (pendantOptions) pendantOptions();
        if (optionsOuvertes) throw std::logic_error("the script left the options dialog open");
    }
    void fermerOptions() override {
        effets << QStringLiteral("fermer options");
        optionsOuvertes = false;
    }
    void fixerDossier(kestrin::Liste l, const std::string& dossier) override {
        effets << QStringLiteral("dossier %1 %2").arg(nomListe(l), q(dossier));
        dossiers[static_cast<int>(l)] = q(dossier);
    }
    std::string dossier(kestrin::Liste l) override {
        return dossiers[static_cast<int>(l)].toStdString();
    }
    int nbEntrees(kestrin::Liste l) override {
        return dossiers[static_cast<int>(l)].isEmpty() ? 0 : int(fichiers.size());
    }
    bool entreeSelectionnee(kestrin::Liste l, int k) override {
        return selection[static_cast<int>(l)] == k;
    }
    std::string texteEntree(kestrin::Liste, int k) override { return fichiers.at(k).toStdString(); }

    static QString q(const std::string& s) { return QString::fromStdString(s); }
    static QString nomBoite(kestrin::Boite b) {
        if (b == kestrin::Boite::imagej1) return QStringLiteral("imagej1");
        if (b == kestrin::Boite::imagej2) return QStringLiteral("imagej2");
        return QStringLiteral("endroit%1").arg(static_cast<int>(b));
    }
    static QString nomListe(kestrin::Liste l) {
        return l == kestrin::Liste::File1 ? QStringLiteral("File1") : QStringLiteral("File2");
    }
    static QString nomArticle(kestrin::Article a) {
        return a == kestrin::Article::deuxJoueurs ? QStringLiteral("deuxJoueurs")
                                                  : QStringLiteral("unJoueur");
    }
};
