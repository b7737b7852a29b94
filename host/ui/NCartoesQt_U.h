// The desktop's drawing of a result form's card view: one card per row of the dataset, laid out
// by the view's groups, items and spaces, redrawn when the model changes.
#pragma once

#include <QScrollArea>

class TnGrupoLayout;
class TnVisaoCartoes;
class QLayout;

class TnCartoesQt : public QScrollArea
{
public:
    explicit TnCartoesQt(TnVisaoCartoes* cartoes, QWidget* parent = nullptr);
    ~TnCartoesQt() override;

    // Cards drawn, one per row.
    int Cartoes() const { return m_cartoes; }
    void Desenhar();

private:
    QWidget* Grupo(const TnGrupoLayout& grupo, QWidget* pai);
    TnVisaoCartoes* m_modelo;
    int m_cartoes = 0;
    int m_observador = 0;
};
