// Formula functions of the spreadsheet reports: a repository of functions by name and id that
// libraries fill while loaded, and the evaluation of a call with positional parameters (a
// parameter left out is absent, a null one is present but empty). A function answers a value
// or the "value" error, shown as #VALUE!.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <map>

// Result of a formula function: a value, or an error code of the engine.
struct TnResultadoFormula
{
    static constexpr int kErroValor = 3;
    QVariant valor;
    int erro = 0;

    static TnResultadoFormula Valor(const QVariant& v) { return {v, 0}; }
    static TnResultadoFormula ErroValor() { return {QVariant(), kErroValor}; }
    bool TemErro() const { return erro != 0; }
    // The value as the cell shows it ("#VALUE!" for the value error).
    QString Texto() const;
};

using TnFuncaoFormula = std::function<TnResultadoFormula(const QVariantList& parametros)>;

struct TnDefFuncaoPlanilha
{
    QString nome;
    int id = 0;
    int parametros = 0;      // how many optional parameters it takes
    TnFuncaoFormula funcao;
};

class TnRepositorioFuncoesPlanilha
{
public:
    // A name or id already present is replaced.
    void Registrar(const TnDefFuncaoPlanilha& def);
    void Remover(const QString& nome);
    bool Existe(const QString& nome) const;
    const TnDefFuncaoPlanilha* Funcao(const QString& nome) const;
    const TnDefFuncaoPlanilha* FuncaoPorId(int id) const;
    // Calls the function with the parameters; an unknown function, more parameters than it
    // takes or a function that throws give the value error.
    TnResultadoFormula Avaliar(const QString& nome, const QVariantList& parametros) const;
    TnResultadoFormula Avaliar(int id, const QVariantList& parametros) const;

private:
    static TnResultadoFormula Chamar(const TnDefFuncaoPlanilha* def, const QVariantList& parametros);
    std::map<QString, TnDefFuncaoPlanilha> m_funcoes;   // by upper-case name
};

// The repository the spreadsheet reports use.
TnRepositorioFuncoesPlanilha& RepositorioFuncoesPlanilha();
