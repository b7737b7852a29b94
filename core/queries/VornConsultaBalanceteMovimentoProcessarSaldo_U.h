// Processing stage of the trial balance: cuts the period into runs (one per month when the
// movement is broken by period), runs the balance stage for each and merges every engine row
// that passes the row filter (zero rows, persons' accounts, branch relation) into the result,
// one row per account, branch and cost centre.
#pragma once

#include "core/queries/VornConsultaBalanceteMovimentoInterfaces_U.h"

#include "host/core/Decimal.h"
#include "host/framework/NContainerDependencia_U.h"
#include "host/product/NApelidoEstab_U.h"

#include <QHash>
#include <QSet>
#include <optional>

class TMapCdsSaldoPlano;

// The values of an engine row the merge reads, each read once.
struct TLinhaSaldoPlano
{
    qint64 conta = 0;
    int estab = 0;
    bool sintetica = false;
    QString classif;
    Decimal saldoAnterior, debito, credito, movimento, saldoAtual;
};

class TVornConsultaBalanceteMovimentoProcessarSaldo
    : public TnObjetoServico,
      public IGerarSaldoBalancete,
      public std::enable_shared_from_this<TVornConsultaBalanceteMovimentoProcessarSaldo>
{
public:
    static constexpr const char* kTextoProgresso = "Processando Saldo Plano Individual...";

    static std::shared_ptr<IGerarSaldoBalancete> New();
    void* QueryInterface(const QString& iid) override;

    std::shared_ptr<IGerarSaldoBalancete> Inicializar(const TnParametroConf& param) override;
    std::shared_ptr<IGerarSaldoBalancete> AtualizaProgresso(TAtualizaProgresso progresso) override;
    TnMapaDataSet Executar() override;

    // The runs of a period: (start, end) pairs, one per month when `porMes`.
    static std::vector<std::pair<QDate, QDate>> Periodos(const QDate& inicial, const QDate& final, bool porMes);

private:
    void Mesclar(TnClientDataSet& saldo, const QString& mes, TnClientDataSet& resultado);
    bool PassaFiltro(const TMapCdsSaldoPlano& m, const TLinhaSaldoPlano& l);
    const QSet<QString>& ClassifPessoas();
    QString Filtros(int estab, qint64 conta);

    TnParametroConf FParam;
    TAtualizaProgresso FProgresso;
    std::optional<QSet<QString>> FClassifPessoas;
    // the company's branch nicknames, read once for all the runs
    std::optional<TnApelidoEstab> FApelidos;
    // the ledger filters of a branch around the account code, written once by the JSON writer
    QHash<int, std::pair<QString, QString>> FFiltrosEstab;
};
