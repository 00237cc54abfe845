// The main window: nine cells between four grid lines, the status line and the menu bar.
#pragma once

#include <QMainWindow>
#include <array>

class QAction;
class QLabel;

namespace kestrin {

class Annonce;
class BoiteImage;
class Kestrin;

class FenetreKestrin : public QMainWindow {
    Q_OBJECT

public:
    FenetreKestrin();

    // Routes the clicks and the menu commands to the game flow.
    void brancher(Kestrin& kestrin);

    // Shows the window, kept out of the taskbar.
    void montrer();

    BoiteImage* endroit(int i) const { return m_endroits[static_cast<std::size_t>(i)]; }
    QLabel* texte() const { return m_texte; }
    Annonce* annonce() const { return m_annonce; }
    QAction* action(const char* nom) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void creerActions();
    void suivreLeSchema();
    void suivreLaPolice();

    std::array<BoiteImage*, 9> m_endroits{};
    QLabel* m_texte = nullptr;
    Annonce* m_annonce = nullptr;
};

}  // namespace kestrin
