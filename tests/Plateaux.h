// Boards written as the moves that made them: "H0 C4 H2" is the human in cell 0, the computer
// in 4, the human in 2. A board can also be written cell by cell: "1.2......" (index order).
#pragma once

#include <QString>
#include <QStringList>

#include "model/Grille.h"

inline kestrin::Grille plateauDeCoups(const QString& coups) {
    kestrin::Grille g;
    for (const QString& coup : coups.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        g.marques[coup.mid(1).toUInt()] = coup.startsWith(QLatin1Char('H')) ? 1 : 2;
    return g;
}

inline kestrin::Grille plateauDeCases(const QString& cases) {
    kestrin::Grille g;
    for (int i = 0; i < 9; ++i)
        g.marques[static_cast<std::size_t>(i)] = static_cast<kestrin::Marque>(
            cases.at(i) == QLatin1Char('.') ? 0 : cases.at(i).digitValue());
    return g;
}
