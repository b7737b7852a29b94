// Rural activity cash book: for the companies, branches and rural properties chosen, the
// receipts and payments of the period taken from the entries with Q100 data (LCTOCTBQ100), with
// a running balance that starts again each year, a summary per month and account group, and a
// row for every month, in five datasets the report prints. It writes nothing to the database.
#pragma once

#include "host/data/NClientDataSet_U.h"
#include "host/data/NFieldMapper_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

#include <QDate>
#include <memory>

// Heading of a company or branch.
struct TMapDadosEmpresa : TnFieldMap
{
    TnCampoMapa CPFRESPCNO{this, "CPFRESPCNO"};
    TnCampoMapa NOMEESTAB{this, "NOMEESTAB"};
    TnCampoMapa ENDERECOESTAB{this, "ENDERECOESTAB"};
    TnCampoMapa COMPLENDERESTAB{this, "COMPLENDERESTAB"};
    TnCampoMapa NUMENDERESTAB{this, "NUMENDERESTAB"};
    TnCampoMapa BAIRROENDERESTAB{this, "BAIRROENDERESTAB"};
    TnCampoMapa CODIGOMUNIC{this, "CODIGOMUNIC"};
    TnCampoMapa NOMEMUNIC{this, "NOMEMUNIC"};
    TnCampoMapa CEPENDERESTAB{this, "CEPENDERESTAB"};
    TnCampoMapa SIGLAESTADO{this, "SIGLAESTADO"};
    TnCampoMapa NOMEMOEDA{this, "NOMEMOEDA"};
    TnCampoMapa CODIGOEMPRESA{this, "CODIGOEMPRESA"};
    TnCampoMapa CODIGOESTAB{this, "CODIGOESTAB"};
    TnCampoMapa DDDFONE{this, "DDDFONE", true};   // read, then joined into NUMEROFONE
    TnCampoMapa NUMEROFONE{this, "NUMEROFONE"};
    TnCampoMapa NOMEEMPRESA{this, "NOMEEMPRESA"};
    TnCampoMapa APELIDOESTAB{this, "APELIDOESTAB"};
};

// A group of Q100 entries of one date, account, type, history and complement.
struct TMapDadosMovimento : TnFieldMap
{
    TnCampoMapa DATALCTOCTB{this, "DATALCTOCTB"};
    TnCampoMapa VALORSAIDA{this, "VALORSAIDA"};
    TnCampoMapa VALORENTRADA{this, "VALORENTRADA"};
    TnCampoMapa CONDIGOCONTA{this, "CONDIGOCONTA"};
    TnCampoMapa DESCRICAOCONTA{this, "DESCRICAOCONTA"};
    TnCampoMapa CODIGOHISTCTB{this, "CODIGOHISTCTB"};
    TnCampoMapa DESCRHISTCTB{this, "DESCRHISTCTB"};
    TnCampoMapa COMPLHIST{this, "COMPLHIST"};
    TnCampoMapa CODIGOEMPRESA{this, "CODIGOEMPRESA"};
    TnCampoMapa CODIGOESTAB{this, "CODIGOESTAB"};
    TnCampoMapa CODIGOIMOVEL{this, "CODIGOIMOVEL"};
};

class TVornDPLivroCaixaAtividadeRural : public TnDMPowerParam
{
public:
    TVornDPLivroCaixaAtividadeRural();
    ~TVornDPLivroCaixaAtividadeRural() override;

    static Nutilform::TnClassInfo InfoClasse();
    // The report templates (text and graphic) and their registration with the report service.
    static QString ModeloTexto() { return QStringLiteral("VornRRLivroCaixaAtividadeRuralTexto"); }
    static QString ModeloGrafico() { return QStringLiteral("VornRRLivroCaixaAtividadeRural"); }
    static void RegistrarModelos();
    static void RemoverModelos();
    // Calendar months from the initial to the final date's month, both counted (1 at least).
    static int MesesDoPeriodo(const QDate& inicio, const QDate& fim);
    // The account group of a classification: the text before its last "." (itself without one).
    static QString GrupoDaClassificacao(const QString& classificacao);

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QString(); }
    // The template of the print mode chosen.
    QStringList PegarRelatorios() override;
    void ValidarDado() override;
    void Executar() override;

    std::shared_ptr<TnClientDataSetMem> nCdsControleMultiSelecao, nCdsDadosEmpresa, nCdsDadosMovimento, nCdsResumoContas,
        nCdsPeriodo;

private:
    struct Execucao;
    void MontarControle(Execucao& e);
    void MontarDadosEmpresa(Execucao& e);
    void AbrirContasTitulo(Execucao& e);
    void MontarMovimento(Execucao& e);
    void CompletarMeses(Execucao& e);
    void MontarImpressao();
    // Company, branch and property conditions of the run, bound into `params`.
    QString Filtros(const QString& empresa, const QString& estab, const QString& imovel, QVariantMap& params) const;

    QString FEmpresa, FEstab, FImovel;
    QDate FDataInicio, FDataFim;
    Nutildb::TnResultadoSQL FCdsPlanoEspec;
};
