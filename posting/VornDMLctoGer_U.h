// TVornDMLctoGer: the managerial split of journal entries (LCTOGER). Each side of an entry, its
// debit or its credit account, may be spread over cost centres, typed by the user, imported,
// or apportioned automatically by the account's rules (RATCENTROCUSTO) so that the split
// always totals the side's value to the cent.
#pragma once

#include "host/core/Decimal.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

// One apportionment rule of the company: the share of an account that goes to a cost centre.
struct TRegraRateioCentroCusto
{
    qint64 ContaCtb = 0;
    qint64 CodigoCentroCusto = 0;
    Decimal Percentual;
    QString DescrCentroCusto;
};

// Origins of a managerial row.
enum TnOrigemLctoGer : int { ogAutomatico = 1, ogDigitado = 2, ogImportado = 3 };

// What `ler` answers for `chave`: read once and kept in `guardados` when `guardar` (an import
// register, one per run), read every time otherwise.
template <typename Chave, typename Valor, typename Leitor>
Valor LerGuardado(QHash<Chave, Valor>& guardados, const Chave& chave, bool guardar, Leitor ler)
{
    if (!guardar)
        return ler();
    auto it = guardados.constFind(chave);
    if (it == guardados.constEnd())
        it = guardados.insert(chave, ler());
    return *it;
}

class TVornDMLctoGer : public TnDMClientDataSet
{
public:
    TVornDMLctoGer();
    ~TVornDMLctoGer() override;

    // Class info with the properties other subsystems set by name.
    static Nutilform::TnClassInfo InfoClasse();

    // ---- host operations
    QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB;NATURLCTOCTB;CODIGOCENTROCUSTO"); }
    int PegarTipoObjeto() override { return ntoCadastro; }
    QString PegarVerificaSelecao() override;
    void ConfigurarAutoValor(TnDM* sender) override;
    void ValidarDado() override;
    void Refresh() override;
    void LimparChaveConfig() override;
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
    void nClientDataSetAfterPost(TnClientDataSet* ds) override;
    void nClientDataSetAfterDelete(TnClientDataSet* ds) override;
    void nDataSetProviderUpdateError(TnDataSetProvider* sender, TnClientDataSet* delta, const EDatabaseError& e,
                                     TUpdateKind tipo, TUpdateAction& resposta) override;

    // ---- the side being split (the entry register feeds them before any operation)
    int CodigoEmpresa() const { return m_codigoEmpresa; }
    void SetCodigoEmpresa(int v);
    int CodigoEstab() const { return m_codigoEstab; }
    void SetCodigoEstab(int v) { m_codigoEstab = v; }
    qint64 ChaveLctoCtb() const { return m_chaveLctoCtb; }
    void SetChaveLctoCtb(qint64 v) { m_chaveLctoCtb = v; }
    int NaturLctoCtb() const { return m_naturLctoCtb; }
    void SetNaturLctoCtb(int v) { m_naturLctoCtb = v; }
    qint64 ContaCtb() const { return m_contaCtb; }
    void SetContaCtb(qint64 v) { m_contaCtb = v; }
    QDate DataLctoCtb() const { return m_dataLctoCtb; }
    void SetDataLctoCtb(const QDate& v) { m_dataLctoCtb = v; }
    Decimal ValorLctoCtb() const { return m_valorLctoCtb; }
    void SetValorLctoCtb(const Decimal& v) { m_valorLctoCtb = v; }
    Decimal ValorLctoGer() const { return m_valorLctoGer; }
    void SetValorLctoGer(const Decimal& v) { m_valorLctoGer = v; }
    Decimal ValorCotacaoMoeda() const { return m_valorCotacaoMoeda; }
    void SetValorCotacaoMoeda(const Decimal& v) { m_valorCotacaoMoeda = v; }
    bool ApplyUpdatesManual() const { return m_applyUpdatesManual; }
    void SetApplyUpdatesManual(bool v) { m_applyUpdatesManual = v; }
    // Value of the side not yet split.
    Decimal Diferenca() const { return m_valorLctoCtb - m_valorLctoGer; }

    // ---- company configuration (read once per company)
    bool UsaCentroCusto() { PegarConfigEmpresa(); return m_usaCentroCusto; }
    QDate DataInicialCentroCusto() { PegarConfigEmpresa(); return m_dataInicialCentroCusto; }
    QDate DataInicialExerc() { PegarConfigEmpresa(); return m_dataInicialExerc; }
    QDate DataFinalExerc() { PegarConfigEmpresa(); return m_dataFinalExerc; }
    // The company's apportionment rules, and those of one account.
    const std::vector<TRegraRateioCentroCusto>& Regras() { PegarConfigEmpresa(); return m_regras; }
    std::vector<TRegraRateioCentroCusto> RegrasConta(qint64 conta);
    // Lines of "Consulta rateios" for the side's account.
    QStringList ConsultaPercentuaisConta();

    // ---- operations on the side
    // The dataset shows the rows of the side (fetched from the database on demand).
    void AtualizarFiltroChaveLctoCtb();
    // ValorLctoGer := the sum of the side's rows.
    void CalcularTotais();
    // The header of the split form: company, key, date, account (captioned "Débito" or
    // "Crédito" by the side), the side's value, then the totals (split so far, remainder).
    void MostrarParams();
    void MostrarTotais();
    QString TextoParam(const QString& alias) const { return m_params.value(alias); }
    QString CaptionContaCtb() const { return m_captionConta; }
    bool DiferencaEmVermelho() const { return m_diferencaVermelha; }
    // Automatic apportionment of the side by the account's rules.
    void InserirLctoGerAuto();
    // Row walks: automatic rows of the side; every row of the account; every row of the
    // entry; every row of the entry to a new date.
    void ExcluirLctoGerAuto();
    void ExcluirLctoGerDebCred();
    void ExcluirChaveLctoCtb();
    void TrocarDataLctoCtb(const QDate& dataNova);
    // Writes the pending rows now (also when the apply is manual); raises the first row error.
    void AplicarAtualizacoesGerenciais();

    // Splits `valor` over the account's rules in one transaction; answers the total written.
    // In import mode the rows go into the dataset.
    virtual Decimal InserirLctoGer(int codigoEmpresa, qint64 chaveLctoCtb, int natureza, qint64 contaCtb,
                                   const QDate& dataLcto, const Decimal& valor);
    // The same split without a transaction of its own (it joins the caller's); the cost-centre
    // text is not used.
    Decimal InserirLctoGer(const Decimal& valor, int codigoEmpresa, qint64 chaveLctoCtb, int natureza, qint64 contaCtb,
                           const QDate& dataLcto, const QString& codigoCentroCusto);
    // "Refaz rateio automático": asks when interactive, then the automatic rows of the side are
    // made again.
    void RefazerRateioAutomatico();
    // Closing the split screen: with a remainder (to the cent) the user confirms leaving it.
    bool VerificarFechamento();
    // Appends and posts one row of the given origin.
    void InserirLctoGer(int codigoEmpresa, qint64 chaveLctoCtb, qint64 codigoCentroCusto, int natureza,
                        qint64 contaCtb, const QDate& dataLcto, const Decimal& valor, int origemDado);
    // Deletes the entry's rows (of that origin when not 0); nothing in import mode.
    virtual void ExcluirLctoGer(int codigoEmpresa, qint64 chaveLctoCtb, int origem);
    // Deletes the automatic rows dated in [dataInicial, dataFinal] of the companies and cost
    // centres selected (inclusion syntax; empty = all).
    void ExcluirLctoGer(const QString& codigoEmpresa, const QDate& dataInicial, const QDate& dataFinal,
                        const QString& codigoCentroCusto);

    // Foreign value of a value in national currency (null when the currency is not used).
    QVariant ValorMoedaDerivado(const Decimal& valor);

protected:
    void AfterConstruction() override;

private:
    void PegarConfigEmpresa(bool forcar = false);
    void VerificarLimiteUsuario();
    void AplicarSeAutomatico();
    // Walks the loaded rows (filter off) from the last one, deleting those `casa` accepts.
    void ExcluirLinhas(const std::function<bool()>& casa);
    bool EhOptanteMoedaFuncional();
    QVariant V(const char* campo) const;
    Decimal ValorSide(TnClientDataSet* ds);

    int m_codigoEmpresa = 0;
    int m_codigoEstab = 0;
    qint64 m_chaveLctoCtb = 0;
    int m_naturLctoCtb = 0;
    qint64 m_contaCtb = 0;
    QDate m_dataLctoCtb;
    Decimal m_valorLctoCtb, m_valorLctoGer, m_valorCotacaoMoeda;
    bool m_applyUpdatesManual = false;
    QHash<QString, QString> m_params;
    QString m_captionConta = QStringLiteral("Débito");
    bool m_diferencaVermelha = false;

    bool m_podeOrigem = true;         // defaults may set ORIGEMDADO
    bool m_emLote = false;            // a walk runs: totals not recomputed per row
    bool m_ignorarErros = false;      // ExcluirChaveLctoCtb: rows already gone are fine
    // the side whose filter text was built last
    struct TLado
    {
        int empresa = 0;
        qint64 chave = 0;
        int natureza = 0;
        qint64 conta = 0;
        bool operator==(const TLado&) const = default;
    };
    TLado m_ladoFiltro;
    QString m_textoFiltro;

    QString m_chaveConfig;
    int m_empresaConfig = 0;   // the company of m_chaveConfig (0: none)
    bool m_configLida = false;
    bool m_usaCentroCusto = false;
    QDate m_dataInicialCentroCusto, m_dataInicialExerc, m_dataFinalExerc;
    std::vector<TRegraRateioCentroCusto> m_regras;
    // TIPOCENTROCUSTO of the cost centres read (no row: not registered), kept by an import register
    QHash<QPair<int, qint64>, QVariantList> m_centrosCusto;
    QVariantList CentroCusto(int codigoEmpresa, qint64 centro);
};
