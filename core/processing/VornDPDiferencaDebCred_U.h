// Where the debits and credits of the active company's entries in the movement period do not
// match, by day, user, batch or transaction: the host's difference module computes them, the
// list shows its result read-only and opens the entry list of the chosen row (then recomputes).
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <memory>

class TnDMValorSaldoDebCred;
class TnClientDataSet;
namespace Nutilform {
class TnGrade;
}

// What sets one list apart from the others.
struct TVornTipoListaDiferenca
{
    const char* classe;
    const char* caption;       // menu and form
    int ordem;
    const char* atalho;
    int tipo;                  // the module's kind (TnDMValorSaldoDebCred::TipoDiferenca)
    const char* sufixo;        // of the module and of the entry list
    const char* paramExtra;    // disabled parameter of the list (nullptr: none)
    const char* paramLista;    // parameter of the entry list taking the row's key (nullptr: none)
    const char* campoLista;    // result column of that key
    const char* legenda;       // caption addition before the key
    bool relatorio;            // offers the difference report
};

class TVornDPDiferencaDebCred : public TnDMPowerParam
{
public:
    // The kinds by class: day, batch, user, transaction.
    static const TVornTipoListaDiferenca& Tipo(const QString& classe);
    static const TVornTipoListaDiferenca kTipos[4];

    explicit TVornDPDiferencaDebCred(const TVornTipoListaDiferenca& tipo);
    ~TVornDPDiferencaDebCred() override;

    QString PegarVerificaSelecao() override
    {
        return QStringLiteral("CodigoEmpresa;DataLctoCtb_MAIORIGUAL;DataLctoCtb_MENORIGUAL");
    }
    QStringList PegarRelatorios() override;
    // What the form shows and its report prints: the module's result.
    TnClientDataSet* DataSetForm() const override { return &Resultado(); }
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    // The module's differences of the kind, from the company and period of the global values.
    void Executar() override;
    void Refresh() override;

    // The entry list of the current row (double click, Ctrl+Enter, "Diferença"); nothing on an
    // empty result; then runs again.
    void AbrirLancamentos();
    // The entry list's caption for the current row.
    QString CaptionLancamentos() const;
    TnClientDataSet& Resultado() const;
    // The text the list shows over the grid: the module's own when the result is empty.
    QString TextoVazio() const;
    TnDMValorSaldoDebCred& ModuloDiferenca() const { return *m_dif; }

protected:
    void AfterConstruction() override;

private:
    void MostrarTextoVazio();
    const TVornTipoListaDiferenca& m_tipo;
    std::unique_ptr<TnDMValorSaldoDebCred> m_dif;
    bool m_listaCriada = false;
};
