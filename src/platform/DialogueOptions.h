// The options dialog: two frames with previews, two file lists and three buttons.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <array>

class QGroupBox;
class QPushButton;

namespace kestrin {

class BoiteImage;
class frmOptions;

// A file list whose click event also follows a selection moved with the arrow keys, and whose
// pick, once made, only another pick replaces.
class ListeLogos : public QListWidget {
    Q_OBJECT

public:
    explicit ListeLogos(QWidget* parent);

    void fixerDossier(const QString& dossier);
    const QString& dossier() const { return m_dossier; }

signals:
    void clic();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QString m_dossier;
};

class DialogueOptions : public QDialog {
    Q_OBJECT

public:
    explicit DialogueOptions(QWidget* parent);

    // Routes the lists and the buttons to the dialog's handlers.
    void brancher(frmOptions& options);

    BoiteImage* apercu(int joueur) const { return m_apercus[static_cast<std::size_t>(joueur - 1)]; }
    ListeLogos* liste(int numero) const { return m_listes[static_cast<std::size_t>(numero - 1)]; }
    QPushButton* bouton(const char* nom) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void suivreLeSchema();
    void placer();

    std::array<BoiteImage*, 2> m_apercus{};
    std::array<ListeLogos*, 2> m_listes{};
    std::array<QGroupBox*, 2> m_cadres{};
    std::array<QPushButton*, 3> m_boutons{};
};

}  // namespace kestrin
