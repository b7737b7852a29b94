// Ledger by activity: the activity rows of one company's normal and corporate entries in a
// period grouped by activity then account (or account then activity), each group and subgroup
// with its balance before the period, running balance and final balance on the side its
// nature gives; a listed row starts a new entry based on its entry.
#pragma once

#include "host/core/Decimal.h"
#include "host/framework/NDMPowerParamGrid_U.h"

#include <QDate>
#include <QHash>
#include <memory>

class TVornDPConsultaRazaoAtiv : public TnDMPowerParamGrid
{
public:
    TVornDPConsultaRazaoAtiv();
    ~TVornDPConsultaRazaoAtiv() override;

    static Nutilform::TnClassInfo InfoClasse();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    // One company: a selection of several is refused on pCodigoEmpresa.
    void ValidarDado() override;
    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void DepoisExecutareFecharTransacao() override;
    void ConfigurarDBGrid(Nutilform::TnGrade* grade) override;
    void nDBGridDrawDataCell(Nutilform::TnGrade* grade, TField* campo, TnEstilo& estilo) override;

    // Parameter exits (pValorMin, pValorMax).
    void npqPowerParamParamExit(TnParam* param);
    // "Novo Lancamento": a new entry based on the current row's entry (rows of an entry only).
    void actAbrirNovoLctoCtb();

    bool FiltroLctoCtbAtivoNaExecucao() const { return FFiltroLctoCtbAtivo; }

private:
    struct TMapClientDataSet;
    struct Execucao;
    struct Saldo { Decimal deb, cred; };
    class Saida;
    void ConfigurarFields();
    QString Texto(const char* alias) const;
    void LerParametros();
    QString Filtros(QVariantMap& params, bool atividade, bool conta) const;
    QString SqlLancamentos(QVariantMap& params) const;
    // Sums before the period per group key (or activity and account) and nature, of the rows
    // the entry filter hides or of all.
    QHash<QPair<qint64, qint64>, Saldo> Somas(bool detalhe, bool ocultas) const;
    void CarregarSaldosAnteriores(Execucao& e) const;
    void LerLookups(Execucao& e) const;
    void Montar(Execucao& e);
    void PerguntarRecalcular();

    int FCodigoEmpresa = 0;
    QDate FDataInicial, FDataFinal;
    int FTipoMescla = 1;   // 1 activity then account, 2 account then activity
    int FOrdem = 1;
    QString FContaCtb, FCodAtividade, FCodEstab;
    bool FFiltroLctoCtbAtivo = false;
    QDate FDataInicialFiltroLctoCtb, FDataFinalFiltroLctoCtb;
    QString FFiltroLctoCtb;
    std::unique_ptr<TMapClientDataSet> FMap;
};
