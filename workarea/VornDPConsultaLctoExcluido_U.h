// Deleted journal entries: the archive of entries removed by users who keep deleted entries,
// listed by the journal query's filters with their cost-centre lines, restored into the journal
// under new keys (within the open fiscal years) or purged for good.
#pragma once

#include "host/data/NFieldMapper_U.h"
#include "host/framework/NDMPowerParamGrid_U.h"
#include "host/framework/Nutilform_U.h"

#include <QDate>
#include <memory>

class TnServicoLctoCtbExcluido;
class TnAction;

// The parameters of one run, texts trimmed, unreadable numbers and dates as 0 / null.
struct TnParametros
{
    int CodigoEmpresa = 0;
    QDate DataInicial, DataFinal;
    QString ContaCtb, CodigoEstab;
    double ValorMin = 0, ValorMax = 0;
    qint64 ChaveInicial = 0, ChaveFinal = 0;
    double TransCtbInicial = 0, TransCtbFinal = 0;
    QString NumDocumento, TipoLancamento, CodigoHistCtb, ComplementoHist, CodigoOrigLctoCtb, CodigoLoteCtb,
        CodigoUsuario, CodigoLctoPadrao;
};

struct TnMapDSLctoExcl : TnFieldMap
{
    TnCampoMapa IDLCTOCTBEXCL{this, "IDLCTOCTBEXCL"};
    TnCampoMapa CHAVELCTOCTB{this, "CHAVELCTOCTB"};
    TnCampoMapa CODIGOESTAB{this, "CODIGOESTAB"};
    TnCampoMapa DATALCTOCTB{this, "DATALCTOCTB"};
    TnCampoMapa CODIGOORIGLCTOCTB{this, "CODIGOORIGLCTOCTB"};
    TnCampoMapa CONTACTBDEB{this, "CONTACTBDEB"};
    TnCampoMapa CONTACTBCRED{this, "CONTACTBCRED"};
    TnCampoMapa CODIGOHISTCTB{this, "CODIGOHISTCTB"};
    TnCampoMapa COMPLHIST{this, "COMPLHIST"};
    TnCampoMapa VALORLCTOCTB{this, "VALORLCTOCTB"};
    TnCampoMapa COTACAOMOEDA{this, "COTACAOMOEDA"};
    TnCampoMapa VALORLCTOMOEDA{this, "VALORLCTOMOEDA"};
    TnCampoMapa CODIGOUSUARIO{this, "CODIGOUSUARIO"};
    TnCampoMapa TRANSCTB{this, "TRANSCTB"};
    TnCampoMapa CODIGOLCTOPROG{this, "CODIGOLCTOPROG"};
    TnCampoMapa TIPOLANCAMENTO{this, "TIPOLANCAMENTO"};
    TnCampoMapa DESCRHISTCTB{this, "DESCRHISTCTB"};
    TnCampoMapa NOMEUSUARIO{this, "NOMEUSUARIO"};
};

struct TnMapDSLctoExclGer : TnMapDSLctoExcl
{
    TnCampoMapa NATURLCTOCTB{this, "NATURLCTOCTB"};
    TnCampoMapa CODIGOCENTROCUSTO{this, "CODIGOCENTROCUSTO"};
    TnCampoMapa DESCRCENTROCUSTO{this, "DESCRCENTROCUSTO"};
    TnCampoMapa VALORLCTOGER{this, "VALORLCTOGER"};
    TnCampoMapa VALORLCTOGERMOEDA{this, "VALORLCTOGERMOEDA"};
    TnCampoMapa ORIGEMDADO{this, "ORIGEMDADO"};
};

class TVornDPConsultaLctoExcluido : public TnDMPowerParamcxGrid
{
public:
    static inline const QString kClasse = QStringLiteral("TVornDPConsultaLctoExcluido");

    TVornDPConsultaLctoExcluido();
    ~TVornDPConsultaLctoExcluido() override;
    static Nutilform::TnClassInfo InfoClasse();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    void ValidarDado() override;
    void Executar() override;

    void nActRestaurarLctoExclExecute();
    void nActExcluirLctoExclExecute();
    void nActExcluirTodosLctoExclExecute();
    // The purge-all for the web layer: parameters as a JSON object of name/value pairs; the
    // answer is {"Sucesso":"true"} or {"Erro": message}.
    void ExcluirTodosCloud(const QString& parametrosJson, QString& resultado);

    const TnParametros& Params() const { return FParams; }
    bool UtilizaGerencial() const { return FUtilizaGerencial; }
    TnClientDataSetMem& nClientDataSetMemDet() { return *FDetalhe; }
    TnAction* nActRestaurarLctoExcl = nullptr;
    TnAction* nActExcluirLctoExcl = nullptr;
    TnAction* nActExcluirTodosLctoExcl = nullptr;

    static const QString kSemDireito;

protected:
    // The toolbar button "Restaurar/Excluir Lançamentos" with the action menu.
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    // The rows are ticked in the grid ("Selecionado": Sim or Não); every other column is read-only.
    void ConfigurarCxGrid(Nutilform::TnGrade* grade) override;
    // Next free journal key of the company (a fresh one on each call).
    virtual qint64 PegarProximaChave();

private:
    void VerificarDireito() const;
    // The progress's cancel button asks first; "Sim" stops every loop at its next row.
    void PerguntarAoCancelar();
    void LerParametros();
    // " and ..." conditions on the archive (alias L), values in `params`.
    QString MontarFiltroParametros(QVariantMap& params) const;
    // The query split by blocks of the chosen accounts; refuses a filter that finds none.
    QList<QPair<QString, QVariantMap>> MontarListaSQL(const QString& sql, QVariantMap params) const;
    QString SQLConsulta() const;
    void CriarTabelas();
    void AjustarColunasMoeda();
    void ExcluirTodos(bool nuvem);
    // Whether the entry may come back on its date, else the entry register's refusal.
    QString RecusaPeriodo(const QDate& data, const QString& origem) const;
    void RemoverDoGrid(const QList<qint64>& ids);

    TnParametros FParams;
    std::unique_ptr<TnServicoLctoCtbExcluido> FServLctoCtbExcl;
    std::unique_ptr<TnClientDataSetMem> FDetalhe;
    bool FUtilizaGerencial = false;
};
