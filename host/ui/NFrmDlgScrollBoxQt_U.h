// Drawing of the scroll-box dialog: its size and caption, a scroll box with a label, an
// edit, a description and an optional button per field, OK and Cancel. Typing becomes the
// model's Digitar; the buttons confirm or cancel it.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class TnFrmDlgScrollBox;

class TnFrmDlgScrollBoxQt : public QDialog
{
public:
    explicit TnFrmDlgScrollBoxQt(TnFrmDlgScrollBox* modelo, QWidget* parent = nullptr);

    TnFrmDlgScrollBox* Modelo() const { return m_modelo; }
    QLineEdit* Editor(const QString& campo) const;
    // Re-reads the row into the edits and the descriptions.
    void Carregar();

    // Makes the desktop show every scroll-box dialog; answers the previous displayer.
    static std::function<bool(TnFrmDlgScrollBox&)> Instalar();

private:
    struct Linha { QString campo; QLineEdit* editor; QLabel* descricao; };
    TnFrmDlgScrollBox* m_modelo;
    std::vector<Linha> m_linhas;
    bool m_carregando = false;
};
