// Managerial budget against realised movement of one company: for each budget type, every row of
// the managerial balance tree (cost centres with their accounts, or accounts with their cost
// centres) with the planned value of ORCAMENTOGER over whole months, signed by the account's
// nature; the rows above a budgeted one carry its total. A building block created by name.
#pragma once

#include "core/queries/VornOrcamentoRealizado_U.h"

#include "host/framework/NDMPowerParam_U.h"

#include <QHash>

// Total of one level above a budgeted row: classification, the cost centre (shape 1) or account
// (shape 2) at the first level and 0 above it, budget type and branch.
struct TnTotalizaoOrcSinteticaGer
{
    QString Classif;
    qint64 CodigoConta = 0;
    int CodigoOrcam = 0;
    int CodigoEstab = 0;
    Decimal Orcado;
};

class TVornDPGerarSaldoOrcGer : public TnDMPowerParam, public VornOrcamentoRealizado::TnPlanoCompartilhado
{
public:
    TVornDPGerarSaldoOrcGer();

    void Executar() override;
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    void DepoisConfigurar(Nutilform::TnForm* form) override;

private:
    struct Linha;
    struct ChaveTotal
    {
        QString classif; qint64 codigo; int tipo; int estab;
        friend bool operator==(const ChaveTotal&, const ChaveTotal&) = default;
    };
    friend size_t qHash(const ChaveTotal& c, size_t seed) { return qHashMulti(seed, c.classif, c.codigo, c.tipo, c.estab); }

    void LimparCDS();
    QDate Data(const char* alias, const QString& mensagem) const;
    QString Texto(const char* alias) const;
    void SomarPais(const Linha& linha, const Decimal& valor);

    int FTipoMescla = 1;
    const VornOrcamentoRealizado::TnPlanoOrcamento* FPlano = nullptr;
    VornOrcamentoRealizado::TnCotacaoOrcamento FCotacao;
    std::vector<TnTotalizaoOrcSinteticaGer> FTotais;   // in the order they were made
    QHash<ChaveTotal, size_t> FPosTotal;
};
