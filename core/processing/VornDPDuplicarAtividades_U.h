// Duplication of activity percentages: the apportionment rules of one account of a company
// (ATIVDIFERENCPLESPECRATEIO) copied to other accounts of its plan, either only to accounts
// without rules or replacing the rules they have; all of the run stands or falls together.
#pragma once

#include "host/data/NFieldMapper_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QSet>

class IBlockCommand;

// A source rule.
struct TMapRateio : TnFieldMap
{
    TnCampoMapa CONTACTB{this, "CONTACTB"};
    TnCampoMapa CODIGOATIVDIF{this, "CODIGOATIVDIF"};
    TnCampoMapa PERCENTUAL{this, "PERCENTUAL"};
};

class TVornDPDuplicarAtividades : public TnDMPowerParam
{
public:
    // What a run does with one destination account and one source rule.
    using TProcExecutar = void (TVornDPDuplicarAtividades::*)(IBlockCommand& comandos, qint64 conta);

    TVornDPDuplicarAtividades();
    ~TVornDPDuplicarAtividades() override;

    static QString MsgOrigemSemAtividades() { return QStringLiteral("Conta origem não possui atividades cadastradas!"); }

    void Executar() override;

    int CodigoEmpresa();
    qint64 ContaCtbOrigem();
    bool AlterarPercentualDest();

    void BuscarAtividadesOrigem();
    void BuscarAtividadesDestino();
    void BuscarContasEnvolvidas();
    void DuplicarAtividades(IBlockCommand& comandos);
    void IncluirAtividadesDestino(IBlockCommand& comandos, qint64 conta);

private:
    void Substituir(IBlockCommand& comandos, qint64 conta);
    void Manter(IBlockCommand& comandos, qint64 conta);
    bool TemAtividades(qint64 conta);
    // The company condition and the destination accounts' condition, bound into `params`.
    QString FiltroDestino(const QString& coluna, QVariantMap& params);
    void Liberar();

    Nutildb::TnResultadoSQL cdsOrigem, cdsDestino, cdsContas;
    TMapRateio* FOrigem = nullptr;
    TProcExecutar FProcExecutar = nullptr;
    int FAlterados = 0;
    int FIncluidos = 0;
    QSet<qint64> FListaContaProcessada;
};
