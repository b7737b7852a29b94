// Columns of a result grid's view and the column manager the result forms call: which columns
// show, which the user may show from the customisation list, widths, and the editing switches.
// Names are field names, any case; a name the view has no column for is left alone.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class TnGerentecxGrid;

struct TnColunaGrid
{
    QString campo;
    QString caption;
    bool visivel = true;
    bool customizavel = true;   // offered in the column customisation list
    int largura = 0;            // in characters' width units of the renderer; 0 = its own
    bool enabled = true;
    bool editing = true;
    bool readOnly = false;
    bool somaRodape = false;
    bool somaGrupo = false;
    bool caixaMarcacao = false;   // a check box storing one of the two values below
    QString valorMarcado, valorDesmarcado;
    bool postarAoMarcar = false;
};

class TnGerenteColunas
{
public:
    explicit TnGerenteColunas(TnGerentecxGrid* gerente) : m_gerente(gerente) {}

    // `campos`: a list, or one text of names separated by ";".
    void Visivel(const QStringList& campos, bool v);
    void Visivel(const QString& campos, bool v) { Visivel(Lista(campos), v); }
    void VisivelParaCustomizacao(const QStringList& campos, bool v);
    void VisivelParaCustomizacao(const QString& campos, bool v) { VisivelParaCustomizacao(Lista(campos), v); }
    // Widths of the named columns, in two parallel lists.
    void AlterarLargura(const QStringList& nomes, const QList<int>& larguras);
    void Enabled(const QString& campos, bool v);
    void Editing(const QString& campos, bool v);
    void ReadOnly(const QString& campos, bool v);

private:
    static QStringList Lista(const QString& campos);
    template<class F> void Cada(const QStringList& campos, F f);
    TnGerentecxGrid* m_gerente;
};
