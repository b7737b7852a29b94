// Accounting budget against realised movement of one company: for each budget type, every account
// row the balance engine gives for the period with its planned value (ORCAMENTOCTB, signed by the
// account's nature), realised minus planned and the share realised; synthetic accounts total the
// budgets beneath them. A building block other processes create by name.
#pragma once

#include "core/queries/VornOrcamentoRealizado_U.h"

#include "host/framework/NDMPowerParam_U.h"

#include <QHash>

// Synthetic total of one classification, branch and budget type.
struct TnTotalizaoOrcSintetica
{
    QString Classif;
    int CodigoEstab = 0;
    int CodigoTipo = 0;
    Decimal ValorTotal;
};

class TVornDPGerarSaldoOrc : public TnDMPowerParam, public VornOrcamentoRealizado::TnPlanoCompartilhado
{
public:
    TVornDPGerarSaldoOrc();

    void Executar() override;
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    void DepoisConfigurar(Nutilform::TnForm* form) override;

private:
    struct Orcamento { int tipo; qint64 conta; int estab; Decimal valor; };
    struct Chave
    {
        int tipo; qint64 conta; int estab;
        friend bool operator==(const Chave&, const Chave&) = default;
    };
    friend size_t qHash(const Chave& c, size_t seed) { return qHashMulti(seed, c.tipo, c.conta, c.estab); }
    struct ChaveTotal
    {
        QString classif; int estab; int tipo;
        friend bool operator==(const ChaveTotal&, const ChaveTotal&) = default;
    };
    friend size_t qHash(const ChaveTotal& c, size_t seed) { return qHashMulti(seed, c.classif, c.estab, c.tipo); }

    void LimparCDS();
    std::vector<Orcamento> CriarOrcamento(int empresa, bool relacionar, const QDate& dataFinal, const QDate& dataOrcamento,
                                          int tipoConversao);
    void SomarSintetica(QString classif, int estab, int tipo, const Decimal& valor);
    QString Texto(const char* alias) const;

    const VornOrcamentoRealizado::TnPlanoOrcamento* FPlano = nullptr;
    VornOrcamentoRealizado::TnCotacaoOrcamento FCotacao;
    QHash<ChaveTotal, TnTotalizaoOrcSintetica> FTotais;
};
