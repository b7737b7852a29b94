// "Importar Lançamentos Contábeis (Integração via Banco)": the small-business product's cash
// movements of a period become journal entries, establishment by establishment, with the persons,
// customer and supplier reservations and chart accounts they need; each establishment's entries
// are posted through the posting service in one transaction and found again by their origin key.
#pragma once

#include "host/core/Decimal.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <optional>

class TnDMConexao;

class TVornDPWZTReceberLctoCtb : public TnDMPowerParam
{
public:
    TVornDPWZTReceberLctoCtb();

    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    // The persons created by the run under the establishment's node, sorted by name.
    void ExibirPessoasInseridas();

    // Initials of the words of a name, upper case, at most 10 ("Comércio de Peças Ltda." -> "CDPL").
    static QString MontarApelidoConta(const QString& nome);
    // A CEP of the product as "NN.NNN-NNN", its digits padded with zeros to 8.
    static QString FormatarCEP(const QString& cep);
    // Origin code of the entries received (CODIGOORIGLCTOCTB).
    static const QString& CodigoOrigem();

private:
    // One movement of the product, an entry to be.
    struct TMapFlds
    {
        int CODIGOEMPRESA = 0, CODIGOESTAB = 0;
        QDate DATALCTOCTB;
        QString CHAVEORIGEM;         // the product's CD_CAIXA
        qint64 CONTACTBDEB = 0, CONTACTBCRED = 0;
        QVariant CODIGOHISTCTB;
        QString COMPLHIST;
        Decimal VALORLCTOCTB;
        qint64 TRANSCTB = 0;
        QString INSCRFEDERAL;
        int TIPOCLIFOR = 0;          // 1 customer, 2 supplier, 0 neither
        int CD_MODALIDADE_CONTA = 0;
    };
    // The company's reservation settings (zeros when it does not use the standard person group).
    struct TnCfgContaCliFor
    {
        int grupo = 0;
        QString classifCliente, classifFornec;
        qint64 cliIni = 0, cliFim = 0, forIni = 0, forFim = 0, maxCli = 0, maxFor = 0;
    };
    struct TnReserva
    {
        qint64 cli = 0, forn = 0;
    };

    int ReceberLancamentos(int empresa, int estab, const QString& inscricao);
    QList<TMapFlds> LerMovimentos(TnDMConexao& produto, int empresa, int estab);
    void LerPessoasProduto(TnDMConexao& produto);
    void LerCadastrosEmpresa(int empresa);
    QList<TMapFlds> ValidarLancamentos(QList<TMapFlds> linhas);
    bool ContaNoPlano(qint64 conta) const { return FCurPlanoEspec.contains(conta); }
    bool HistoricoExiste(const QVariant& codigo) const;
    void IncluirPessoa(const QString& inscricao, int tipo);
    QString FormatarInscrEstadual(const QString& inscricao, const QString& uf);
    bool IncluirReservaConta(int empresa, const QString& inscricao, int tipo);
    qint64 PegarContaCliente(const TMapFlds& l) const;
    qint64 PegarContaFornecedor(const TMapFlds& l) const;
    void IncluirContaCtb(int empresa, qint64 conta, int tipoCliFor);
    int Postar(const QList<TMapFlds>& linhas, int empresa);
    void Erro(const QString& texto);

    bool FConsiderarModalidade = false;
    QDate FDataInicial, FDataFinal;
    TnNoMensagem ANoPai = nmRaiz;
    bool FUsaMesmaContaMatFil = false;
    QHash<QString, QVariantMap> curPessoaPE;          // the product's persons by inscription digits
    QHash<qint64, QString> FCurPlanoEspec;            // account -> classification
    QSet<int> FHistoricos;
    TnCfgContaCliFor FCurCfgContaCliFor;
    QHash<int, TnReserva> FCurGruPessoaContaCtb;      // person -> reserved accounts
    QHash<QString, QString> curInscrEstad;            // state -> registration mask
    struct TnPessoaInserida
    {
        QString inscricao, nome;
    };
    QList<TnPessoaInserida> LstPessoaInserida;
    int FCodigoPessoa = 0;
    QString FNomePessoa;
};
