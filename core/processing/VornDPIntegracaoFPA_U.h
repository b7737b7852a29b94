// Comma-file entry import from payroll and other systems: every line of an entry file (comma,
// semicolon or fixed-width format, managerial "XX;" lines, customer and supplier accounts given
// by federal registration) becomes a staged entry of the posting engine after the checks of its
// branch, date, accounts and description; every day of a company must balance.
#pragma once

#include "host/core/Decimal.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>

class GuardaTransacao;
class TnDMContabilizaContabil;

class TVornDPIntegracaoFPA : public TnDMPowerParam
{
public:
    TVornDPIntegracaoFPA();
    ~TVornDPIntegracaoFPA() override;

    // File formats of pFormatoArquivo.
    enum TnFormato { fmtComFilial = 1, fmtMultiplasEmpresas = 2, fmtSemFilial = 3 };

    // Batch, file or folder, format, company and branch of the run.
    void ValidarDado() override;
    // Imports the file of pArquivo, or every file of pNomePasta in a job-executor run, posting
    // each company in a transaction of its own; a company with any wrong line or day is
    // cancelled whole.
    void Executar() override;
    // The folder of pNomePasta with its trailing "/" (empty when none is given).
    QString PegarPastaArquivos() const;
    // `inscr` when it is a valid CNPJ, CEI or CPF; otherwise "" after counting an error and
    // reporting it.
    QString ValidaInscricao(const QString& inscr);
    // The company of the branch whose registration is `inscr` in any of its written forms; 0
    // when none.
    int BuscarEmpresaPorInscricao(const QString& inscr);

    // Day totals of the company being read: DATA, TOTALDEB, TOTALCRED (index "DATA").
    TnClientDataSetMem nClientDataSetDIF;
    // Person accounts resolved in the run: InscrFederal, TipoConta ("C"/"F"), CodigoPessoa,
    // CodigoConta (index "InscrFederal;TipoConta").
    TnClientDataSetMem nCdsPessoaConta;

    // ---- column readers of an entry line (quotes removed, blanks trimmed)
    // The columns of a line split at its commas; a comma between double quotes stays in its column.
    static QStringList DividirColunas(QStringView linha);
    // An amount with "." or "," as decimal mark and no thousands separator (blank is 0); nullopt
    // when the column is not such a number.
    static std::optional<Decimal> LerValor(const QString& coluna);
    // "dd/mm/yy(yy)", "ddmmyy" or "ddmmyyyy" (six or eight digits); a null date for anything else
    // or an impossible date.
    static QDate LerData(const QString& coluna);

    // The format conversion of formats 1 and 3 (fixed-width and semicolon lines); managerial
    // lines ("XX;" exactly) and blank lines stay as they are.
    QString ConverterLinha(const QString& linha, int formato) const;
    // Reads one entry or managerial line into the staging datasets; every error is counted
    // and reported under the company node, and the line dropped. A date outside the fiscal
    // year raises EnParam on pCodigoEmpresa.
    void ProcessarLinha(const QString& linha);
    // Account of a debit or credit column as split (0 for none); "C"/"F" + registration
    // gives the person's reserved account, created in the chart when missing.
    qint64 PegarContaCtb(int empresa, const QString& coluna);
    // Reports each day whose debits and credits differ under `no`; true when any did.
    bool VerificarDiferencas(int no);

    // ---- company state (the run prepares it for each company, then reads the lines)
    // Branches, chart and company data of `empresa`, its message node, staging emptied.
    void PrepararEmpresa(int empresa);
    // Descriptions of every company (read once per run).
    void CarregarHistoricos();
    // Line of the file being read (from 1, blank lines counted); 0 names no line.
    void SetLinhaArquivo(int linha) { FLinhaArquivo = linha; }
    TnDMContabilizaContabil& DMContabil();

    int FEmpCodigo = 0;
    QString FEmpNome;
    int FEmpItem = -1;             // message node of the company
    bool FEmpUsaLote = false;
    bool FEmpUsaLctoGer = false;
    int FErros = 0;
    QDate FDataInicialExerc, FDataFinalExerc;
    int FCodigoLote = -1;          // -1 = no batch
    QString FCodigoOrigemLote;
    QDate FDatainiLote, FDataFimLote;
    Decimal FValorLote;
    qint64 FEmpChaveLcto = 0;      // provisional keys 1, 2, 3... within the company
    bool FManterHistCtb = true;
    int FFormatoArquivo = fmtComFilial;
    int FEmpEstab = 0;             // branch put in front of format-3 lines
    QStringList FListaArquivos;    // files of the run
    QStringList FConteudoArquivo;  // lines of the file being imported
    QString FCurCNPJ, FOldCNPJ;    // registration of the current and the previous block (format 2)
    QString FInscrFormatado;       // registration named when its company is not found

private:
    void MontarListaArquivos();
    void ImportarEmpresaIndividual();
    void ImportarMultiplasEmpresas();
    // Opens the company's transaction and prepares it (data, node, batch checks).
    void IniciarEmpresa(int empresa);
    void ConferirLote(int empresa);
    int ProximoCodigoLote(int empresa);
    void CarregarLote(int empresa, int lote);
    void GravarLote();
    // A company read without errors: its batch and entries written, then committed.
    void ContabilizarEmpresa();
    // A cancelled or failed company: everything it wrote is undone.
    void DesfazerEmpresa();
    void CarregarPlanoEspec(int empresa);
    void CarregarEstab(int empresa);
    void CarregarDadosEmpresa(int empresa);
    // Messages of a line under the company node, the line named.
    QString TextoLinha(const QString& texto) const;
    void ErroLinha(int tipo, const QString& texto);
    void ProcessarLctoCtb(const QString& linha);
    void ProcessarLctoGer(const QString& linha);
    // A reserved account known in the chart, or made there in a transaction of its own.
    qint64 ContaReservadaPessoa(int empresa, int pessoa, QChar tipo);
    void SomarDiferenca(const QDate& data, const Decimal& valor, bool debito, bool credito);

    QHash<qint64, int> FCurPlanoEspec;     // CONTACTB -> TIPOCONTA of the company's chart
    QSet<int> FcurEstab;                   // CODIGOESTAB of the company's branches
    QHash<int, QString> FcurHistorico;     // CODIGOHISTCTB -> DESCRHISTCTB
    int FColuna = 0;
    int FLinhaArquivo = 0;
    std::unique_ptr<TnDMContabilizaContabil> FDMContabil;
    // The company being imported: its batch, entries and the person accounts its lines create
    // stand or fall together.
    std::unique_ptr<GuardaTransacao> FTransacaoEmpresa;
    int FCriarLote = 0;
};
