// TVornDMLctoCtb: the register of journal-entry rows (LCTOCTB). Every road that writes an
// entry line passes through it: the entry screen, the analytic editor and the processes that
// post without a screen (import mode). It numbers the rows, fills their defaults from the
// company's accounting configuration and refuses rows outside the fiscal year, the user's
// posting window or the batch, on synthetic accounts, with inactive histories, and so on.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>

class TnControleTransacao;
class TVornGerencialLctoCtb;
class TVornTelaLctoCtb;
class TVornCompanheirosLctoCtb;
class TVornDMLctoGer;
struct TValoresAntigosLctoCtb;
class TnFraListaMensagem;
class ITreeMessager;

// What the entry screen shows beside the account fields.
enum TnTipoExibeTituloSaldo : int { teNenhum = 0, teAmbos = 1, teSaldo = 2, teTitulo = 3 };

// The last row saved on the screen (duplicate check).
struct TUltLctoCtb
{
    QVariant CodigoEmpresa;
    QVariant DataLctoCtb;
    QVariant CodigoEstab;
    QVariant ContaCtbDeb;
    QVariant ContaCtbCred;
    QVariant ValorLctoCtb;
    QVariant CodigoHistCtb;
    QVariant Complemento;
    QVariant Origem;
    bool operator==(const TUltLctoCtb& o) const = default;
};

// Texts of the entry register that the host's list does not carry.
namespace Woconsts {
// The credit account.
inline QString VornSLctoConcilBancariaCred()
{
    return QStringLiteral("O crédito na conta %s está conciliado com o extrato bancário. Deseja gravar a alteração?");
}
// The account.
inline QString VornSContaInexistenteDeb()
{
    return QStringLiteral("A conta a débito %s não existe no plano de contas da empresa.");
}
inline QString VornSContaInexistenteCred()
{
    return QStringLiteral("A conta a crédito %s não existe no plano de contas da empresa.");
}
inline QString VornSHistoricoInexistente()
{
    return QStringLiteral("Histórico inexistente.");
}
} // namespace Woconsts

class TVornDMLctoCtb : public TnDMClientDataSet
{
public:
    TVornDMLctoCtb();
    ~TVornDMLctoCtb() override;

    // Properties other libraries set by name; the registry takes them from here.
    static void DescreverClasse(Nutilform::TnClassInfo& info);
    // Class info as the entry plug-in registers it.
    static Nutilform::TnClassInfo InfoClasse();

    // ---- host operations
    QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB"); }
    int PegarTipoObjeto() override { return ntoCadastro; }
    QString PegarVerificaSelecao() override;
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void ConfigurarTabela(TnDM* sender) override;
    void ConfigurarAutoValor(TnDM* sender) override;
    void ValidarDado() override;
    bool ValidarImportacao(TnDM* sender) override;
    void Refresh() override;
    void ConfigurarCampo(TField* campo) override;
    void FormRemovido(Nutilform::TnForm* form) override;
    // The entry form's status bar: the user and time of the entry's last change, its data origin.
    void AntesConfigurar(Nutilform::TnForm* form) override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    // Notice about balances by history at the top of the screen form (or of the form of a
    // screen that drives the register): created once, shown while the active company waits for
    // the rebuild of its balances by history.
    void CriarMsgInformacao(Nutilform::TnForm* form);
    void ExibirMsgInformacao(Nutilform::TnForm* form = nullptr);
    void LimparChaveConfig() override;
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
    void nClientDataSetBeforeEdit(TnClientDataSet* ds) override;
    void nClientDataSetAfterPost(TnClientDataSet* ds) override;
    void nClientDataSetAfterCancel(TnClientDataSet* ds) override;
    void nClientDataSetBeforePost(TnClientDataSet* ds) override;
    void nClientDataSetBeforeDelete(TnClientDataSet* ds) override;
    void nClientDataSetAfterDelete(TnClientDataSet* ds) override;
    void nDataSetProviderBeforeUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta, TUpdateKind tipo,
                                            bool& aplicado) override;
    void nDataSetProviderAfterApplyUpdates(TnDataSetProvider* sender) override;
    void nDataSetProviderGetTableName(TnDataSetProvider* sender, QString& tabela) override;

    // ---- the entry screen's share (transactions, balances, last entries; created on first use)
    TVornTelaLctoCtb& Tela();
    // Readable text of the row's origin key.
    QString TextoChaveOrigem();

    // ---- registers hanging on the entry: occurrence date, participants, Q100, the analytic
    // editor (VornCompanheirosLctoCtb_U; created on first use)
    TVornCompanheirosLctoCtb& Companheiros();
    void actDataLctoExtemp() { MostrarCadastroDataExtemp(); }
    bool MostrarCadastroDataExtemp();
    bool PodeMostrarCadastroDataExtemp();
    void actParticipanteExecute();
    void actRegistroQ100Execute() { MostrarCadastroRegistroQ100(); }
    bool MostrarCadastroRegistroQ100();
    bool ExibirLancamentoAnalitico();
    // Called by name by the web client: activity details of the company / of an account.
    QVariant HabilitarDetalhesCloudAjax(int empresa);
    QVariant HabilitarCreditoDebitoDetalheCloudAjax(qint32 conta);

    // ---- managerial split of the rows (created on first use)
    TVornGerencialLctoCtb& Gerencial();
    TVornDMLctoGer* GetDMLctoGer();
    // The managerial register (DMLctoGer) given by the caller, who owns it: an import's
    // managerial rows are applied with the entry rows, in their transaction.
    void SetDMLctoGer(TVornDMLctoGer* ger);
    // Values the row being saved had before the edit (zero / null for a new row).
    const TValoresAntigosLctoCtb& ValoresAntigos() const { return *m_antigos; }
    // Other rows of a transaction (all but `chave`) redated, with their managerial and activity
    // rows; in the caller's transaction (the apply of the row's change).
    void AtualizarDatasTransacao(int empresa, qint64 transacao, qint64 chave, const QDate& data);
    // Other rows of a transaction (all but `chave`) archived and deleted with what goes with
    // them, the record log written; in the caller's transaction (the apply of the row's delete).
    void ExcluirLancamentosTransacao(int empresa, qint64 transacao, qint64 chave);
    // Whether the row takes part in a rural cash-book relation.
    bool GetLancLCDPR();
    // Options of the register for the web client, as a QJsonObject.
    QVariant PegarJsonConfigExtra();
    // Field of the dataset by index (null past the last one).
    TField* GetnClientDataSetField(int indice) const;

    // ---- properties set by name
    bool PodeLancarGerencial() const { return m_podeLancarGerencial; }
    void SetPodeLancarGerencial(bool v) { m_podeLancarGerencial = v; }
    bool PodeLancarAtividade() const { return m_podeLancarAtividade; }
    void SetPodeLancarAtividade(bool v) { m_podeLancarAtividade = v; }
    bool ApplyUpdatesManual() const { return m_applyUpdatesManual; }
    void SetApplyUpdatesManual(bool v) { m_applyUpdatesManual = v; }
    bool Automatico() const { return m_automatico; }
    void SetAutomatico(bool v) { m_automatico = v; }

    // ---- company configuration (read on first use, cached per company)
    void PegarConfigEmpresa(bool forcar = false);
    void PegarConfigLote();
    void PegarConfigAtividade(const QVariant& codigoEmpresa);
    void PegarConfigUsuario();
    bool GetUsaLote() { PegarConfigEmpresa(); return m_cfg.usaLote; }
    bool GetUsaNumeroDcto() { PegarConfigEmpresa(); return m_cfg.usaNumeroDcto; }
    bool GetUsaOrigemLctoCtb() { PegarConfigEmpresa(); return m_cfg.usaOrigemLctoCtb; }
    bool GetUsaCentroCusto() { PegarConfigEmpresa(); return m_cfg.usaCentroCusto; }
    bool GetUsaDifLancamento() { PegarConfigEmpresa(); return m_cfg.usaDifLancamento; }
    bool GetUsaAtividades() { PegarConfigEmpresa(); return m_cfg.usaAtividades; }
    QDate GetDataInicialAtividades() { PegarConfigEmpresa(); return m_cfg.dataInicialAtividades; }
    QDate GetDataInicialCentroCusto() { PegarConfigEmpresa(); return m_cfg.dataInicialCentroCusto; }
    QDate GetDataInicialExerc() { PegarConfigEmpresa(); return m_cfg.dataInicialExerc; }
    QDate GetDataFinalExerc() { PegarConfigEmpresa(); return m_cfg.dataFinalExerc; }
    TnTipoExibeTituloSaldo TipoExibeTituloSaldo() { PegarConfigEmpresa(); return m_cfg.tipoExibeTituloSaldo; }
    bool ExibirUltimosLancamentos() { PegarConfigEmpresa(); return m_cfg.usaUltimosLcto; }
    bool InformaCodigoVek() { PegarConfigEmpresa(); return m_cfg.informaCodigoVek; }
    bool MostraCadLctoGer() { PegarConfigEmpresa(); return m_cfg.mostraCadLctoGer; }
    // Classifications of the company's accounts with a managerial apportionment.
    const QStringList& ClassifGrupoGerencial() { PegarConfigEmpresa(); return m_cfg.classifGerencial; }
    // TIPOCONTA (null: not in the chart), CLASSIFCONTA and TIPOCONTROLECONTABIL of an account; an
    // import register (one per run) keeps them until LimparChaveConfig or Refresh.
    struct TContaPlano
    {
        QVariant Tipo;
        QString Classificacao;
        QString Controle;
    };
    TContaPlano ContaPlano(int codigoEmpresa, qint64 conta);
    // Refusal of an account of control type `controle` on a side of an entry of type `tipoLcto`
    // ("" when the account fits).
    static QString RecusaTipoControle(const QString& tipoLcto, bool debito, const QVariant& conta, const QString& controle);
    bool GetPertenceLote() { PegarConfigLote(); return m_pertenceLote; }
    bool GetAlteracaoLote() { PegarConfigLote(); return m_alteracaoLote; }
    QDate GetDataInicialLote() { PegarConfigLote(); return m_dataInicialLote; }
    QDate GetDataFinalLote() { PegarConfigLote(); return m_dataFinalLote; }
    QVariant CodigoOrigLctoCtb() { PegarConfigLote(); return m_codigoOrigLote; }
    void SetCodigoOrigLctoCtb(const QVariant& v) { m_codigoOrigLote = v; }
    bool GetUsuarioLimitado() { PegarConfigUsuario(); return m_usuarioLimitado; }

    // ---- selection with which the register was opened
    int GetCodigoEmpresaSelecao();
    QDate GetDataInicialSelecao();
    QDate GetDataFinalSelecao();
    bool GetFilialSelecionada() const;
    // Company of the row; null when none.
    QVariant PegarCodigoEmpresa() const;

    // ---- company options and transactions
    bool GetPossuiSPED();
    bool GetEhOptanteIFRS();
    bool GetEhOptanteFCONT();
    // Both options are read (a first read ends the open transaction, so it must not come
    // between assigning a number and saving the row).
    bool TransacoesEmVigor()
    {
        const bool sped = GetPossuiSPED();
        const bool ifrs = GetEhOptanteIFRS();
        return sped || ifrs;
    }
    void SetCodigoEmpresaSPED(int v) { m_codigoEmpresaSPED = v; }
    int CodigoEmpresaSPED() const { return m_codigoEmpresaSPED; }
    void SetDataOpcaoSPED(const QDate& v) { m_dataOpcaoSPED = v; }
    QDate DataOpcaoSPED() const { return m_dataOpcaoSPED; }
    TnControleTransacao& GetControleTransacao();
    void GetNextTransacao();
    qint64 TransacaoAtual() const { return m_transacaoAtual; }
    QDate OldTransDate() const { return m_oldTransDate; }
    QString OldTransTipoLcto() const { return m_oldTransTipoLcto; }
    bool NovaTransacao() const { return m_novaTransacao; }
    // Ends the open transaction (state only; the screen asks through Tela().CloseTransacao).
    void LimparTransacao();
    // The stored transaction `transacao` becomes the current one.
    void ContinuarTransacao(qint64 transacao, const QDate& data, const QString& tipo);
    // A row was saved through the insertion form since the register was created.
    bool TeveInsercao() const { return m_teveInsercao; }

    // ---- screen flags
    bool AcessoMenu() const { return m_acessoMenu; }
    void SetAcessoMenu(bool v) { m_acessoMenu = v; }
    // Closes the register's form (a screen opened for one entry ends after its save).
    virtual void VerificarClose();
    bool ModoAnalitico() const { return m_modoAnalitico; }
    void SetModoAnalitico(bool v) { m_modoAnalitico = v; }
    bool ControlarDiferenca() const { return m_controlarDiferenca; }
    void SetControlarDiferenca(bool v) { m_controlarDiferenca = v; }
    QStringList MascGrupos();
    const TUltLctoCtb& UltLctoCtb() const { return m_ultLctoCtb; }

    // ---- validation pieces
    bool HistoricoAtivo();
    static QString GetDescricaoTipoLancamentoConta(const QString& tipoControle);
    void ValidarModeloIFRS();
    bool ValidarContaVinculadaGrupoHisLcto();
    // History groups linked to the row's accounts: the company's links (PLESPGRHISTCTB), else
    // those of its standard chart (PLPADGRHISTCTB); empty when none.
    QList<int> GruposHistoricoVinculados();
    void VerificarLimiteUsuario();
    // Entries another module posted: the user may detach them from it.
    virtual bool AlterarChaveOrigem();
    // Name of the module behind an origin code, as the messages write it ("Desconhecido" when none).
    static QString NomeModuloOrigem(const QString& origem);

    // ---- typing into the fields
    void nClientDataSetCONTACTBDEBSetText(TField* campo, const QString& texto);
    void nClientDataSetCONTACTBCREDSetText(TField* campo, const QString& texto);
    void nClientDataSetCODIGOHISTCTBSetText(TField* campo, const QString& texto);
    void nClientDataSetCHAVELCTOCTBSetText(TField* campo, const QString& texto);
    void nClientDataSetDATALCTOCTBDefIntExit();
    void nClientDataSetCODIGOESTABDefIntExit() { ChecarConfigurarCampo(QStringLiteral("CODIGOESTAB")); }

    // ---- actions
    // The fiscal/corporate relation of an "LF" row (nothing for other types).
    void actLctoCtbRelacFiscalSocietario();

    // ---- import totals: per company, establishment and date, the debit and credit sums
    void AcumularTotalImportacao();
    // Where the balance messages of ValidarImportacao go when the sender is no process
    // (a process's own message list takes them otherwise).
    void SetListaMensagemImportacao(TnFraListaMensagem* lista) { m_listaImportacao = lista; }
    void SetArvoreMensagemImportacao(ITreeMessager* arvore) { m_arvoreImportacao = arvore; }
    bool TemTotaisImportacao() const { return !m_totaisImportacao.empty(); }

    // Creation time of the register.
    QDateTime DataHoraIniFrmCriado() const { return m_criacao; }

protected:
    void AfterConstruction() override;

private:
    void ConfigurarAutoValorInterno();
    void ValidarDadoInterno();
    void AtribuirTransacao();
    void ValidarDuplicado(bool ehNovo);
    void ValidarAvisosTela();
    void ValidarLote();
    void ValidarConsistenciaTransacao(bool ehNovo);
    void ValidarTipoLancamentoFiscal();
    void ValidarIFRS();
    void ValidarTipoControleContas(const QString& tipo);
    void ValidarHistoricoAtivo();
    bool EstaDentroDoLimiteUsu(const QDate& data);
    bool EstaDentroDoLimiteUsuCache(const QDate& data);
    void VerificaSeEstaDentroLimiteUsu(bool porUsuario);
    QString GetMsgDataForaDoLimite(bool porUsuario) const;
    QString GetMsgDataForaDoLimiteDataAnterior(bool porUsuario, const QDate& anterior) const;
    void DigitarConta(TField* campo, const QString& texto);
    void PegarConfigPlano();
    bool ContaDePartidaDobrada(const QVariant& conta);
    void ConfigPadraoEmpresa();
    // Tables of libraries that may not be loaded (option tables): a missing one means no option.
    bool TemTabela(const char* tabela);
    void TrocarEmpresaTransacao(const QString& anterior, const QString& nova);
    QVariant Valor(const char* campo) const;
    void Definir(const char* campo, const QVariant& valor);
    // Fields by names written as literals in this code (kept by the literal's address).
    TField* CampoPorNome(const char* campo) const { return CampoLiteral(campo); }
    TField* AcharCampo(const char* campo) const { return AcharCampoLiteral(campo); }
    // The company's number as the configuration keys write it (empty when none).
    QString ChaveEmpresa(const QVariant& empresa) const;
    mutable int m_empresaTexto = 0;
    mutable QString m_textoEmpresa;

    // Bank-reconciliation links of a deleted entry: statement lines reopened, links removed.
    void DesvincularConciliacao(int empresa, qint64 chave);
    // What goes with an entry deleted from LCTOCTB, in the caller's transaction: its bank links
    // (when reconciled), its archive copy (when `arquivar`), its managerial, activity and Q100 rows.
    void ExcluirVinculosLctoCtb(int empresa, qint64 chave, bool conciliado, bool arquivar);
    // An entry the register deletes itself (not a row of its dataset), with what goes with it.
    void ExcluirLctoCtbDireto(int empresa, qint64 chave, bool arquivar);
    // The rural cash-book groups of a deleted entry: their other entries and relation rows.
    void ExcluirLancamentosLCDPR(int empresa, qint64 chave, bool arquivar);
    bool DireitoArquivarExcluido();
    // Drops from the dataset the rows the running apply deleted with another row.
    void RetirarLinhasExcluidas();
    bool PodeGerencial();
    qint64 TransacaoGravada() const;
    std::unique_ptr<TVornGerencialLctoCtb> m_gerencial;
    std::unique_ptr<TVornTelaLctoCtb> m_tela;
    std::unique_ptr<TVornCompanheirosLctoCtb> m_companheiros;
    std::unique_ptr<TValoresAntigosLctoCtb> m_antigos;
    int m_operacaoPost = 0;
    bool m_atualizarDMTrans = false;
    bool m_transacaoGerencial = false;
    // entries the running apply deleted with another row (company, key)
    QSet<QPair<int, qint64>> m_excluidosAplicacao;
    // rows marked for deletion whose whole transaction goes with them: (company, key) -> transaction
    QHash<QPair<int, qint64>, qint64> m_transacoesExcluir;
    // edited rows whose whole transaction takes their new date: (company, key) -> (transaction, date)
    QHash<QPair<int, qint64>, QPair<qint64, QDate>> m_transacoesRedatar;
    // save point of the dataset while an import's managerial rows are applied
    int m_pontoGerencial = 0;
    QHash<const char*, bool> m_tabelas;
    QHash<QPair<int, qint64>, TContaPlano> m_contasPlano;
    QHash<int, bool> m_historicosAtivos;
    // properties
    bool m_podeLancarGerencial = false;
    bool m_podeLancarAtividade = false;
    bool m_applyUpdatesManual = false;
    bool m_automatico = false;
    bool m_acessoMenu = true;
    bool m_modoAnalitico = false;
    bool m_controlarDiferenca = false;
    bool m_teveInsercao = false;
    QDateTime m_criacao;

    // company configuration
    QString m_chaveConfigEmpresa;
    int m_numeroConfigEmpresa = 0;   // the company of m_chaveConfigEmpresa (0: none)
    bool m_empresaLida = false;
    struct TConfigEmpresa
    {
        QDate dataInicialExerc, dataFinalExerc;
        bool usaOrigemLctoCtb = true, usaNumeroDcto = true, usaLote = true, usaCentroCusto = false;
        bool usaDifLancamento = false, usaUltimosLcto = false, informaCodigoVek = true;
        bool mostraCadLctoGer = true;
        QDate dataInicialCentroCusto;
        TnTipoExibeTituloSaldo tipoExibeTituloSaldo = teNenhum;
        QStringList classifGerencial;
        bool usaAtividades = false;
        QDate dataInicialAtividades;
    };
    TConfigEmpresa m_cfg;
    // the last company read, kept while rows without a company come between its rows
    QString m_chaveCfgGuardada;
    TConfigEmpresa m_cfgGuardada;
    // batch
    QString m_chaveLote;
    bool m_loteLido = false;
    bool m_pertenceLote = false, m_alteracaoLote = true;
    QDate m_dataInicialLote, m_dataFinalLote;
    QVariant m_codigoOrigLote;
    // user
    QString m_chaveUsuario;
    bool m_usuarioLimitado = false;
    // plan
    QString m_chavePlano;
    bool m_planoLido = false;
    QStringList m_mascGrupos;
    QSet<qint64> m_contasDupla;
    // selection
    QDate m_limiteIni, m_limiteFim;
    int m_codigoEmpresaSelecao = 0;
    QDate m_dataInicialSelecao, m_dataFinalSelecao;
    // options and transactions
    QString m_chaveSPED, m_chaveIFRS, m_chaveFCONT;
    bool m_sped = false, m_ifrs = false, m_fcont = false;
    bool m_spedLido = false, m_ifrsLido = false, m_fcontLido = false;
    int m_codigoEmpresaSPED = 0;
    QDate m_dataOpcaoSPED;
    qint64 m_transacaoAtual = 0;
    QDate m_oldTransDate;
    QString m_oldTransTipoLcto;
    bool m_novaTransacao = false;
    std::unique_ptr<TnControleTransacao> m_controleTransacao;
    // last row saved on the screen
    TUltLctoCtb m_ultLctoCtb;
    bool m_temUltLctoCtb = false;
    // import totals
    struct TotalImportacao { int empresa; int estab; QDate data; Decimal debito; Decimal credito; };
    std::vector<TotalImportacao> m_totaisImportacao;
    using ChaveTotal = std::pair<std::pair<int, int>, qint64>;   // company and establishment, day
    QHash<ChaveTotal, size_t> m_posicaoTotais;
    TnFraListaMensagem* m_listaImportacao = nullptr;
    ITreeMessager* m_arvoreImportacao = nullptr;
};
Q_DECLARE_METATYPE(TnTipoExibeTituloSaldo)
