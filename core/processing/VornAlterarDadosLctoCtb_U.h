// Change of one piece of data of many posted entries of one company and branch: the base of
// the date, history and complement changes. It holds the run's selection, builds the filter
// every change shares and writes its messages under the pair's node; each change commits or
// rolls back on its own.
#pragma once

#include "host/framework/NMensagem_U.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <functional>

class TnpqPowerParam;

class TnFraProgresso;

class TnAlterarDadosLctoCtb
{
public:
    virtual ~TnAlterarDadosLctoCtb() = default;

    int FCodigoEmpresa = 0;
    int FCodigoEstab = 0;           // 0: every branch of FEstabs
    int FCodigoUsuario = 0;         // posting user, 0 = any
    int FHistoricoNovo = 0;
    int FAlterarCampo = 0;          // 0 date, 1 history, 2 complement
    qint64 FChaveInicial = 0;       // 0 = no bound
    qint64 FChaveFinal = 0;
    QDate FDataAtual, FNovaData, FDataInicial, FDataFinal;   // invalid = none
    bool FAltHistZero = false;      // fold the history text into the complement
    bool FAlterarPalavraInteira = false;   // the complement as a whole, not a part of it
    QString FContaCtb, FCodigoHist, FOrigemLcto, FCodigoLoteCtb;   // inclusion syntax
    QString FEstabs;                // inclusion syntax, when FCodigoEstab is 0
    QString FHistoricoAtual;
    QString FComplHistoricoAtual, FNovoComplHistorico;
    bool FRestringirOutrosModulos = true;   // spare entries with an origin key
    TnFraProgresso* FProgresso = nullptr;
    TnControleMensagem* FCtrlMenssagem = nullptr;

    // " and ..." conditions of the selection on columns prefixed by `prefixo` ("LC." or "").
    virtual QString MontarFiltro(const QString& prefixo, QVariantMap& params) const;
    virtual void Executar() = 0;
    // Key of the node the messages go under: "company;branch", or the company alone.
    QString GetIdentificacaoPai() const;

    // Rows the last Executar changed (entries), and managerial rows for the date change.
    int Alterados = 0;
    int AlteradosGer = 0;
    int Ignorados = 0;

protected:
    // A date as a filter value: null when invalid.
    static QVariant Data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
    // Company and branch conditions on `prefixo` columns, with their values.
    QString FiltroEmpresaEstab(const QString& prefixo, QVariantMap& params) const;
    TnNoMensagem No() const;
    void Mensagem(int tipo, const QString& texto) const;
    void Progresso(qint64 total, const QString& texto) const;
    void Avancar() const;
    // Runs `escrever` in transaction 1: committed, or rolled back and raised again; answers its rows.
    static int NaTransacao(const std::function<int()>& escrever);
};

namespace VornAlterarDadosLcto {
// " and COL in (...)" of the text codes of a selection ("AA;FP"), bound as text ("" when none).
QString FiltroTextos(const QString& coluna, const QString& selecao, QVariantMap& params);
// A parameter's trimmed text, and a key typed in it (0 when empty or not a number).
QString Texto(TnpqPowerParam& params, const char* alias);
qint64 Chave(TnpqPowerParam& params, const char* alias);
// The filters the processes share, read from their parameters of the same aliases (pContaCtb,
// pCodigoEstab, pChaveInicial, pChaveFinal, pCodigoUsuario, pCodigoOrigLctoCtb, pCodigoLoteCtb), and
// the sparing of other modules' entries by the user's right.
void LerFiltros(TnpqPowerParam& params, TnAlterarDadosLctoCtb& alteracao);
// The refusal of a new date for entries of the company in `lotes` ("" when it fits), as the
// entry register checks a date: the company's fiscal year, each batch's range and state.
QString RecusaNovaData(int empresa, const QDate& nova, const QSet<qint64>& lotes);
} // namespace VornAlterarDadosLcto
