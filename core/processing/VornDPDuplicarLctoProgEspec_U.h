// Duplication of a company's programmed entries (templates of journal entries) into other
// companies: headers and lines, keeping or replacing what a destination has, each line only
// when the destination's chart holds its accounts, never a destination's copies of its own
// standard plan's templates; all in one transaction, reported per destination.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <vector>

class TVornDPDuplicarLctoProgEspec : public TnDMPowerParam
{
public:
    TVornDPDuplicarLctoProgEspec();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void Executar() override;

    int EmpresaOrigem = 0;
    QString EmpresasDestino;     // inclusion text of the destination companies
    QString CodigoLctosProg;     // inclusion text of the templates (empty: every one)

    // A destination company with its establishments.
    struct TDestino
    {
        int empresa = 0;
        QString nome;
        int codigoPadrao = 0;    // the standard plan it follows (0: none)
        QSet<int> estabs;
    };
    // A line of the origin.
    struct TLinhaOrigem
    {
        int codigo = 0, sequencia = 0, estab = 0;
        qint64 deb = 0, cred = 0;
    };

    // The destination companies (once each, in code order); raises when there is none.
    std::vector<TDestino> GetSQLFilialDestino();
    std::vector<TLinhaOrigem> CarregarLctoProgOrigem();
    // The templates each destination has, before anything is written: company -> codes.
    QHash<int, QSet<int>> CarregarConfigLctoProgDestino();
    QSet<qint64> CarregarConfigContaEmpDestino(int empresa);
    // Both accounts of the line (those not 0) are in the destination's chart.
    static bool ValidarContaEmpresaDestino(const TLinhaOrigem& linha, const QSet<qint64>& contas);
    // The destination's selected templates with their lines and percentages (its copies of its
    // standard plan's templates stay).
    void ExluirLctos(const TDestino& destino);
    int InserirLctos(int destino, int codigo);
    int InserirLctosDet(int destino, const TLinhaOrigem& linha);
    // The progress frame's cancel button: asks, and a confirmed cancel stops the run before the
    // next destination, keeping nothing.
    void btnCancelarClick();

private:
    // Copies into one destination; answers the rows inserted.
    int CopiarDestino(const TDestino& destino, const std::vector<TLinhaOrigem>& linhas, const QSet<int>& existentes);
    int FAlterarDestino = 1;
    int FContador = 0;
    int FContadorTotal = 0;
    int FOldCodigoLctoProg = 0;
    bool FCancelado = false;
    bool FProblema = false;
};
