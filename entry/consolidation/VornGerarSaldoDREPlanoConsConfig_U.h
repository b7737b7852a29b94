// Consolidated statement balances: the run's configuration, the company records and the
// statement dataset each record carries (one row per statement line and per group account
// related to a line, the value in Saldo).
#pragma once

#include "host/classificacao/Nutilctbdemonstcontabil_U.h"
#include "host/data/NClientDataSet_U.h"

#include <QDate>
#include <QString>
#include <map>
#include <memory>

class TnFraProgresso;

namespace saldodre {

struct TConfigSaldoDRE
{
    int GrupoEmpresarial = 0;       // CODIGORELACAOEMP
    QString CodigoEmpresa;          // inclusion syntax; empty = every company of the group
    QDate DataInicial;
    QDate DataFinal;
    int TipoSaldoCtb = 0;           // 0 corporate, 1 fiscal
    int TipoDemonstracao = 1;       // 1 DRE, 2 DFCD, 3 DFCI
    bool DetalharPorEmpresa = false;
    QString FiltroOrigemLcto;
    int CodigoIdioma = 0;           // 0 = no translation
    int CodigoMoeda = 0;            // 0 = national currency
    TnFraProgresso* Progresso = nullptr;

    // "DRE", "DFCD" or "DFCI"; an Exception for any other statement code.
    QString Sigla() const;
    // The group chart's column of the statement plan: "G.CODIGO" + sigla.
    QString ColunaPlano() const;
    // Writes a step's text on the progress frame, when there is one.
    void Progredir(const QString& texto) const;
};

// The statements a statement code names: 1 DRE, 2 DFCD, 3 DFCI.
struct TTipoDemonstracaoHelper
{
    static bool Tipo(int codigo, TTipoDemonstracao& tipo);
    // The statement of a code; an Exception for any other code.
    static TTipoDemonstracao Demonstracao(int codigo);
    static QString Siglas(int codigo) { return TnUtilDemonstContabil::Sigla(Demonstracao(codigo)); }
};

struct TDadosEmpresa
{
    int CodigoEmpresa = 0;          // 0 = the whole group
    std::shared_ptr<TnClientDataSet> cdsDemonstracao;
};

// Company code -> record; code 0 always present.
using TListaEmpresas = std::map<int, TDadosEmpresa>;

// An empty statement dataset (CodigoConta, ClassifConta, TipoConta, DescrConta, Origem,
// Imprimir, TipoSaldo, Natureza, Saldo).
std::shared_ptr<TnClientDataSet> CriarDemonstracao();

} // namespace saldodre
