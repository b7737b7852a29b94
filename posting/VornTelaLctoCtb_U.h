// TVornTelaLctoCtb: the entry screen's share of the journal-entry register. While the user types,
// it groups the rows into transactions and watches their debit/credit difference, shows each
// account's balance at the entry's date, lists the user's last entries, reads the origin keys of
// entries other modules posted, and opens the managerial and activity split of one side.
#pragma once

#include "host/core/Decimal.h"
#include "host/data/NutildbDataSet_U.h"

#include <QDate>
#include <QString>
#include <map>
#include <memory>
#include <tuple>

class TVornDMLctoCtb;
namespace Nutilform { class TnForm; }
class TnClientDataSet;
class TField;
class TnDMValorSaldoDebCred;
class TnFraValorSaldoDebCred;
class TVornDMLctoAtivDiferenc;
class TnDMLancamentoProgramado;

class TVornTelaLctoCtb
{
public:
    explicit TVornTelaLctoCtb(TVornDMLctoCtb& lcto);
    ~TVornTelaLctoCtb();

    // ---- set-up of the entry form: key labels, transaction field and buttons, balance labels,
    // toolbar, field hooks, closing question
    void ConfigurarTela(Nutilform::TnForm* form);
    // Refreshes the labels (origin, state, balances) from the current row.
    void AtualizarRotulos();
    // The status bar's panels of the form (when its set-up added them) from the current row.
    void AtualizarPaineisStatus();
    // After the typed rows were applied: the last entries, the frame and the labels.
    void AposAplicar();
    // Binds the difference frame to the screen's transactions and last entries; it is refreshed
    // after each apply. The set-up lays its own under the form when differences are controlled.
    void MostrarQuadro(TnFraValorSaldoDebCred* fra);
    TnFraValorSaldoDebCred* FraDifSaldo() const { return m_fra; }
    // "Paginando", "Alterando", "Inserindo" by the dataset state.
    QString TextoStatus() const;
    // The entry's data origin as the status bar shows it ("Digitado", "Importado", ...).
    QString TextoOrigemDado() const;
    void actNotaExplicaPeriodo();

    // The field rules of the screen after the host's (a whole pass runs the row's rules once, on
    // its first field; the lot, branch and date re-check them).
    void ConfigurarCampo(TField* campo);
    // The register's form model is going: every reference to it is dropped.
    void Notification(Nutilform::TnForm* form);
    // After the register was reloaded: differences, transactions, last entries and the frame.
    void AposRefresh();
    // Entering the quote while typing: the last valid quote of the accounts' quote type.
    void SugerirCotacaoMoeda();
    // The accounts' quote type (1 when they differ or none is set).
    int GetTipoCotacaoMoeda();
    // "Valor " and the currency's sign while the row's branch keeps a functional currency.
    void AjustarLabelValorMoedaFuncional();
    // TIPOLANCAMENTO shows for FCONT and IFRS companies only.
    void ConfigurarTipoLcto();
    // Text colour of an account by its side's reconciliation mark: "1" green, "2" blue, any
    // other the window's text colour.
    static int CorConciliacao(const QString& marca);
    // With both currency fields shown: quote, foreign value and value in reais at the end of the page.
    void MoverCamposMoeda();
    // Once per register on an interactive connection, with no manual selection.
    void CheckEditLock();

    // ---- origin keys: the readable text of a key another module wrote (empty when unknown)
    static QString TextoChaveOrigem(const QString& origem, const QString& chave);

    // ---- transactions
    // Closes the open transaction; with `verificar`, a difference is told (with `perguntar`,
    // asked: "Não" keeps it open).
    void CloseTransacao(bool verificar, bool perguntar);
    // After a post or before a delete.
    void CanCloseTransacao(bool insercao);
    // The transaction of the current row has a debit/credit difference.
    bool PossuiDifTransacao();
    void AtualizarCdsDifTransacao(qint64 transacao, const Decimal& debito, const Decimal& credito, const Decimal& diferenca);
    void RefreshDifTransacao();
    bool GetControlarDiferenca();
    void actCriarTransacao();
    void actContinuarTransacao();
    // The TRANSCTB field: "Nova..." on a new row of an insertion form; a typed number positions
    // the screen on that transaction instead of changing the row.
    QString TRANSCTBGetText(TField* campo);
    void TRANSCTBSetText(TField* campo, const QString& texto);
    void TRANSCTBExit();
    // A row typed on the screen belongs to the selected company, else to the active one (the
    // company field is hidden there).
    void EmpresaNovaLinha();
    // The after-post and after-cancel steps of the screen.
    void AposPost();
    void AposCancelar();
    // Asked when the screen closes after rows were typed in it.
    void FFormOnCloseQuery(bool& podeFechar);
    // The running differences module (created with the register's name as suffix).
    TnDMValorSaldoDebCred* DMDiferenca(bool criar);
    TnClientDataSet* CDSDifTransacao() const { return m_cdsDifTransacao; }

    // ---- balances beside the account fields
    // "1.250,00 D", "(1.250,00) C" at the day (its movements included); "0,00" for an invalid account.
    QString BuscarSaldo(int estab, const QDate& data, qint64 conta);
    // operation 1 insert, 2 delete, 3 edit; side 1 debit, -1 credit.
    void AtualizarSaldo(int operacao, int lado, int estab, const QDate& data, qint64 conta, const Decimal& valor,
                        const QString& tipo);
    // The balance label of one side for the current row ("" when not shown).
    QString TextoSaldo(int lado);
    // The title of one side: the parent account's number and description (empty when not shown).
    std::pair<QString, QString> TextoTitulo(int lado);
    // The cache steps of a post (insert or edit) and a delete of the current row.
    void AtualizarSaldosAntesPost(bool edicao);
    void AtualizarSaldosAntesDelete();
    void LimparSaldos() { m_saldos.clear(); }
    int SaldosEmCache() const { return int(m_saldos.size()); }

    // ---- last entries of the user
    // The user's newest ten rows of the selection, newest first (an open dataset of the caller).
    Nutildb::TnResultadoSQL GetUltimosLctosUsu();
    void CarregarUltimosLctoUsuario();
    TnClientDataSet& nClientDataSetUlt();
    // Positions the register on the entry chosen in the last-entries list.
    void OnDoubleClickGridLcto(int empresa, qint64 chave);

    // ---- field behaviour
    // The complement of a history whose description holds template tokens: one piece per token,
    // each followed by "|"; `valores` are the eight variables' values (index of the token table);
    // a piece already typed is kept when the variable is empty or the piece contains its value.
    // `temVariavel` tells whether any token was a variable (else the complement stays as it is).
    static QString MontarComplemento(const QString& descricao, const QString& complemento, const QStringList& valores,
                                     bool* temVariavel = nullptr);
    // The history's description (its lookup, else HISTORICOCTB), and the history change step.
    QString GetHistorico();
    void nClientDataSetCODIGOHISTCTBChange();
    // Lookup filters: accounts by the entry type for IFRS optants; histories by the groups
    // linked to the accounts.
    void DoDepoisCriarFiltroCONTACTB(QString& filtro);
    void DoDepoisCriarFiltroCODIGOHISTCTB(QString& filtro);
    // Leaving the quote, the foreign value and the value in reais.
    void SairCotacaoMoeda();
    void SairValorLctoMoeda();
    void SairValorLctoCtb();
    // A row made from a programmed entry: its fixed data locked for users without the right.
    void ConfigurarCamposLctoProg();

    // ---- programmed entries on the screen (the company has templates of its own)
    bool LctoProgEmUso();
    // CODIGOLCTOPROG shows and takes typing exactly when programmed entries are in use.
    void ConfigurarLctoProg();
    // The frame's page of the template's entries in the row's month.
    void AtualizarGridLctosProgramados();
    // Leaving CODIGOLCTOPROG: empty refuses; otherwise the template's first line fills the row.
    void CODIGOLCTOPROGExit();
    // Fills the row from the running programmed entry; then the first field it leaves open gets the focus.
    void InserirLctoProg();
    void FocalizaCamposLctoPadrao();
    // A new row while a programmed sequence runs takes its next line.
    void AposInserir();
    void nDbGridEhLctoProgDblClick(int linha);
    // Turns the search of the programmed entries' grid on (searching again for the last text) or off.
    void actPesquisar();
    TnDMLancamentoProgramado* DMLctoProgramado() const { return m_lctoProg.get(); }

    // ---- automatic-entry processes of the main menu ("Lançamentos Automáticos")
    // Copies the menu's automatic-entry actions into the popup of the screen's tool button.
    void ConfigurarLctoAuto(Nutilform::TnForm* form);
    // The copied items: menu action names, in menu order.
    const QStringList& ItensLctoAuto() const { return m_lctoAuto; }
    // One item opens at once; with several the user picks one.
    void actLctoAuto();
    // Opens the process of a menu action as the menu does.
    void actLctoAutoAbrir(const QString& acao);

    // ---- managerial and activity split of one side (side 1 debit, -1 credit)
    void actLctoGer(int lado);
    void actLctoAtiv(int lado);
    // The activity companion, created on first use (shared under "Individual" when the register
    // was opened on one entry), its dataset open.
    TVornDMLctoAtivDiferenc* GetDMLctoATiv();
    // After a post: the managerial editor of a side whose apportionment is not automatic.
    void MostrarCadastroGerencial(qint64 conta);
    // Day totals of the stored balances for the widgets: debit, credit, difference texts, colour.
    struct TotaisDia { QString debito, credito, diferenca; int cor = 0; };
    TotaisDia CheckSaldoPeriodo();

private:
    bool LinhaPendente() const;
    TnFraValorSaldoDebCred* CriarQuadro(Nutilform::TnForm* form);
    bool SemGravar(const QString& aviso);
    TVornDMLctoCtb& m_lcto;
    // (date, branch, account) -> nature, debit, credit
    struct Saldo { int natureza = 0; Decimal debito, credito; };
    std::map<std::tuple<QDate, int, qint64>, Saldo> m_saldos;
    std::unique_ptr<TnDMValorSaldoDebCred> m_difs;
    TnClientDataSet* m_cdsDifTransacao = nullptr;
    std::unique_ptr<TnClientDataSet> m_ult;
    Nutilform::TnForm* m_form = nullptr;
    TnFraValorSaldoDebCred* m_fra = nullptr;
    std::unique_ptr<TnFraValorSaldoDebCred> m_fraProprio;
    std::unique_ptr<TnDMLancamentoProgramado> m_lctoProg;
    QStringList m_lctoAuto;
    bool m_preenchendoProg = false;
    bool m_editLockFeito = false;
    std::map<std::pair<int, qint64>, std::pair<QString, QString>> m_titulos;
    int m_observador = 0;
    TVornDMLctoAtivDiferenc* m_ativ = nullptr;
    QString m_sufixoAtiv;
};
