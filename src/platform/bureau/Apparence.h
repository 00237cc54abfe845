// The look the desktop asks for: GNOME's dark style and high contrast, which Qt's GNOME theme
// leaves aside (6.4 knows neither, 6.8 keeps a light palette), reach the game's palette from the
// desktop's settings portal, and follow the player's switches while the game runs.
#pragma once

#include <QObject>
#include <QPalette>
#include <optional>

class QDBusVariant;

namespace kestrin {

// What the desktop asks for.
struct Preferences {
    bool sombre = false;     // the dark style
    bool contraste = false;  // high contrast
};

// The palette to set over `duBureau`, the one Qt made from the desktop's theme: none when the
// desktop asks for nothing, or for the dark style and gives a dark palette already; else a dark
// one, or with high contrast black on white (white on black when dark is asked or given).
std::optional<QPalette> paletteVoulue(Preferences preferences, const QPalette& duBureau);

// Reads the preferences from the settings portal on the session bus and sets the application's
// palette by paletteVoulue, now and on each change. Without a bus or a portal it does nothing.
class Apparence : public QObject {
    Q_OBJECT

public:
    Apparence();

private slots:
    void changement(const QString& espace, const QString& cle, const QDBusVariant& valeur);

private:
    void retenir(const QString& espace, const QString& cle, const QVariant& valeur);

    QPalette m_duBureau;
    bool m_sombre = false;
    bool m_contraste = false;       // the portal's own key (GNOME 48)
    bool m_contrasteGnome = false;  // GNOME's setting, which GNOME 43's portal alone passes on
    bool m_posee = false;           // a palette of ours is set
};

}  // namespace kestrin
