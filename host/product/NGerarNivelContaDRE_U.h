// Levels of the lines of a statement plan: each line placed under the nearest statement line
// whose classification its own begins with, one level below it. The structure listing and the
// income statement read the result. Rules: host/docs/niveis-demonstracao.md.
#pragma once

#include <QString>
#include <map>
#include <memory>
#include <vector>

class TnClientDataSet;

// One line's place in the plan's structure.
struct TnDadosContaNiveis
{
    double ContaDRE = 0;            // the line number
    QString TipoClassif;            // "1" a statement line, else an account row
    QString Classificacao;
    QString ClassifDescricao;       // classification, "-" and description
    int TipoContaDRE = 0;
    int Nivel = 1;
    QString NivelSuperior = QStringLiteral("0");
    QString ClassifSuperior;        // empty on the first level
};

// Output of a run, by text key (the line number, zero-padded, and its classification type).
using TnListaContaNivel = std::map<QString, TnDadosContaNiveis>;

// The lines of one run, read from a dataset with CONTADRE, TIPOCLASSIFDRE, CLASSIFCONTADRE,
// CLASSIFDESCRICAO and TIPOCONTADRE (missing fields read as empty).
class TnGerarNivelContaDRERepository
{
public:
    void Carregar(TnClientDataSet& cds);
    const std::vector<TnDadosContaNiveis>& Linhas() const { return m_linhas; }

private:
    std::vector<TnDadosContaNiveis> m_linhas;
};

class TnGerarNivelContaDREBase
{
public:
    virtual ~TnGerarNivelContaDREBase() = default;
    // Reads `cds` (from its first row; the cursor ends on the last) and fills `lista` afresh.
    virtual void Executar(TnClientDataSet& cds, TnListaContaNivel& lista) = 0;
    static QString Chave(const TnDadosContaNiveis& d);
};

// The rule of the design note over the lines its repository loads.
class TnGerarNivelContaDREDetalhe : public TnGerarNivelContaDREBase
{
public:
    explicit TnGerarNivelContaDREDetalhe(std::shared_ptr<TnGerarNivelContaDRERepository> repositorio);
    void Executar(TnClientDataSet& cds, TnListaContaNivel& lista) override;

private:
    std::shared_ptr<TnGerarNivelContaDRERepository> m_repositorio;
};
