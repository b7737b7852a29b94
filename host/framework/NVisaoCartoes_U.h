// Card view of a result form (the model the desktop draws): one card per row of the dataset,
// laid out by a tree of groups (horizontal or stacked, with or without border and caption),
// field items (caption beside or above the value, a width, a memo or an image-combo editor)
// and empty spaces, under the layout's look-and-feel.
#pragma once

#include "host/framework/NObservadores_U.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TnClientDataSet;
class TnGerentecxGrid;
class TnGrupoLayout;

// Look-and-feel options of a layout: spacing between items and the group frame.
struct TnOpcoesAparenciaLayout
{
    int espacamento = 2;
    bool grupoComFundo = false;
};

class TnElementoLayout
{
public:
    enum class Tipo { Grupo, Item, Espaco };
    explicit TnElementoLayout(Tipo tipo) : m_tipo(tipo) {}
    virtual ~TnElementoLayout() = default;
    Tipo TipoElemento() const { return m_tipo; }
    TnGrupoLayout* Pai() const { return m_pai; }
    // The options the element is drawn with: its own unless it answers others.
    virtual const TnOpcoesAparenciaLayout& Aparencia() const { return m_aparencia; }

    QString caption;
    bool captionVisivel = true;
    int largura = 0;              // pixels; 0 = its own
    bool alinharEsquerda = false;
    bool esticarAltura = false;
    bool centralizarVertical = false;

private:
    friend class TnGrupoLayout;
    Tipo m_tipo;
    TnGrupoLayout* m_pai = nullptr;
    TnOpcoesAparenciaLayout m_aparencia;
};

// An item showing a field of the card's row.
class TnItemLayout : public TnElementoLayout
{
public:
    TnItemLayout() : TnElementoLayout(Tipo::Item) {}
    QString campo;
    bool captionAcima = false;
    int linhasMemo = 0;                 // memo editor: visible lines
    QMap<QString, QString> itensImagem; // image combo: value -> text; a value without item shows nothing
    QString estilo;                     // name of a host content style
};

class TnEspacoLayout : public TnElementoLayout
{
public:
    TnEspacoLayout() : TnElementoLayout(Tipo::Espaco) {}
};

class TnGrupoLayout : public TnElementoLayout
{
public:
    TnGrupoLayout() : TnElementoLayout(Tipo::Grupo) {}
    bool horizontal = false;
    bool borda = true;
    bool oculto = false;

    // Adds a child made here (or handed in) at the end.
    template<class T> T* Criar() { return static_cast<T*>(Adicionar(std::make_unique<T>())); }
    TnElementoLayout* Adicionar(std::unique_ptr<TnElementoLayout> filho);
    void Limpar() { m_filhos.clear(); }
    const std::vector<std::unique_ptr<TnElementoLayout>>& Filhos() const { return m_filhos; }

private:
    std::vector<std::unique_ptr<TnElementoLayout>> m_filhos;
};

class TnVisaoCartoes
{
public:
    void SetDataSet(std::shared_ptr<TnClientDataSet> ds);
    TnClientDataSet* DataSet() const { return m_ds.get(); }
    TnGrupoLayout& Raiz() { return m_raiz; }
    const TnGrupoLayout& Raiz() const { return m_raiz; }
    TnOpcoesAparenciaLayout& AparenciaLayout() { return m_aparencia; }
    const TnOpcoesAparenciaLayout& AparenciaLayout() const { return m_aparencia; }

    // Options of the view.
    bool centralizarRegistros = true;
    bool captionRegistro = true;
    bool filtrarItens = true;
    bool deletar = true, editar = true, inserir = true;
    bool umaColuna = false;             // one card under the other
    int larguraMinimaValor = 0;
    bool caixaFiltro = true;

    // Text an item shows for the dataset's current row (its editor's).
    QString TextoItem(const TnItemLayout& item) const;
    // The current row's card as text lines: a group's caption, then each item's
    // "caption: value" (captions left out where hidden), a horizontal group on one line.
    QStringList TextoCartao() const;

    int Observar(std::function<void(TnVisaoCartoes*)> fn) { return m_observadores.Observar(std::move(fn)); }
    void DeixarDeObservar(int id) { m_observadores.DeixarDeObservar(id); }
    // The layout or the data changed: the desktop draws the cards again.
    void Mudou() { m_observadores.Notificar(this); }

private:
    std::shared_ptr<TnClientDataSet> m_ds;
    TnGrupoLayout m_raiz;
    TnOpcoesAparenciaLayout m_aparencia;
    TnObservadores<TnVisaoCartoes*> m_observadores;
};

namespace Nutilgrid {
// The cards a level of a grid manager shows in place of its table (nullptr: none).
void AnexarCartoes(const TnGerentecxGrid* view, TnVisaoCartoes* cartoes);
TnVisaoCartoes* CartoesDe(const TnGerentecxGrid* view);
} // namespace Nutilgrid
