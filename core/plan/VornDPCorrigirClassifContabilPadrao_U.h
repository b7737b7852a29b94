// Re-cut of a standard chart of accounts (PLANOPADRAO) to the non-current groups of Law
// 11.638/2007, then of the charts of every company that follows it: each company gets the moved
// accounts and the two group accounts in one transaction of its own, after the standard plan's.
#pragma once

#include "core/plan/VornDPCorrigirClassifContabil_U.h"

class TVornDPCorrigirClassifContabilPadrao : public TVornDPCorrigirClassifContabil
{
public:
    TVornDPCorrigirClassifContabilPadrao();

    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ValidarDado() override;
    void Executar() override;

protected:
    TnPlanoCorrigir Plano() override;
    void AtualizarTelas() override;
    void InserirContaCtb(qint64 conta, const QString& classif, int natureza) override;
    void ExcluirContas(const QStringList& codigos) override;
    void GravarContas(const QList<TnContaCorrigir>& contas) override;
    bool ExisteClassificacao(int dono, const QString& classif, bool descendentes = false) override;
    void DoDepoisCriarFiltro(const QString& nome, QString& filtro) override;
    void AntesAlterarLado(const TnLadoCorrigir& lado) override;
    void DepoisAlterarLado(const TnLadoCorrigir& lado, TnNoMensagem no) override;

private:
    struct TnEmpresaPlano
    {
        int codigo = 0;
        QString nome;
        QString Texto() const;   // "000002 - NOME"
    };
    // The companies that follow the plan, by code (read once per run).
    void CarregarEmpresas();
    // Those companies' accounts under the side's groups (classifications of the standard plan).
    QList<TnContaCorrigir> CarregarPlanosEspecificos(const QStringList& grupos);
    void AlterarPlanosEspecificos(const TnLadoCorrigir& lado, TnNoMensagem no);
    void AlterarEmpresa(const TnLadoCorrigir& lado, const TnEmpresaPlano& empresa, QList<TnContaCorrigir> contas,
                        TnNoMensagem no);
    QString Plano_() const;

    QList<TnEmpresaPlano> cdsEmpresasEspec;
    bool m_empresasCarregadas = false;
    // the company being re-cut (0: the standard plan)
    int m_empresaRecorte = 0;
};
