// Re-cut of a chart of accounts to the balance sheet of Law 11.638/2007: one asset and one
// liability group "NÃO CIRCULANTE"; the chosen old groups move one level down under them, the
// subgroups of the former permanent assets are lifted one level and numbered afresh, the accounts
// the user lists are deleted with everything under them. Each side is all or nothing.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

// One account being re-cut: its plan owner (company or standard plan), code, classification, type.
struct TnContaCorrigir
{
    int dono = 0;
    qint64 conta = 0;
    QString classif;
    int tipo = 0;
};

// The tables of one member: the chart, its owner column, its configuration and its register.
struct TnPlanoCorrigir
{
    QString tabela;      // PLANOESPEC
    QString dono;        // CODIGOEMPRESA
    QString tabelaCfg;   // CFGPLANOESPEC
    QString cadastro;    // TVornDMPlanoEspec
    QString consulta;    // TVornDCPlanoEspec
};

// One side of the balance sheet as the run works it.
struct TnLadoCorrigir
{
    QString no;             // "Contas Ativo"
    bool altera = false;
    qint64 conta = 0;       // the new group account
    QString classifGrupo;   // its final classification
    QStringList grupos;     // codes of the accounts heading the groups to move
    QStringList excluir;    // codes of the accounts to delete with their descendants
    int natureza = 1;
};

class TVornDPCorrigirClassifContabil : public TnDMPowerParam
{
public:
    TVornDPCorrigirClassifContabil();
    ~TVornDPCorrigirClassifContabil() override;

    // The old group digit replaced by `grupo`: "1.3.01" under "1.2" is "1.2.3.01"; "1" is "1.2".
    static QString NovaClassificacao(const QString& antiga, const QString& grupo);
    // Without its third level: "1.2.3.01" is "1.2.01".
    static QString RetirarTerceiroNivel(const QString& classificacao);
    // With `nivel` as its third level: "1.2.01.001" and 5 give "1.2.5.001".
    static QString TrocarNivel(const QString& classificacao, const QString& nivel);
    // The notice at the top of the form.
    static QString TextoAviso();

    void AntesConfigurar(Nutilform::TnForm* form) override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void Executar() override;

    int ContaPadrao() const { return FContaPadrao; }
    // The last third-level number handed out (it keeps rising across sides and plans).
    QString NovoNivel() const { return FNovoNivel; }

protected:
    // The member's tables; the members say them.
    virtual TnPlanoCorrigir Plano();
    // Code and classification of the group accounts of both sides.
    virtual void CarregarClassifContas();
    // Writes the classifications of the accounts into the chart.
    virtual void GravarContas(const QList<TnContaCorrigir>& contas);
    // The owner's accounts under the groups (classification beginning with a group's), by code.
    virtual QList<TnContaCorrigir> PegarContas(int dono, const QStringList& grupos);
    // The new group account through the chart's register.
    virtual void InserirContaCtb(qint64 conta, const QString& classif, int natureza);
    // Deletes the listed accounts with everything under them, each code on its own.
    virtual void ExcluirContas(const QStringList& codigos);
    // The next free third-level number for the subgroup of `classif`.
    virtual QString GerarNovoNivel(const QString& classif, int dono);
    // Filter of the group lookups.
    virtual void DoDepoisCriarFiltro(const QString& nome, QString& filtro);
    // The final classification of a side's group account.
    virtual void AtualizarContasCTB(qint64 conta, const QString& classif);
    virtual void CarregarMascaras();
    // Whether an account of the plan has that classification (with `descendentes`, or one under it).
    virtual bool ExisteClassificacao(int dono, const QString& classif, bool descendentes = false);
    // Accounts up to this code are left alone (0: none).
    virtual qint64 LimiteConta() { return 0; }
    // Before a side is worked, and after its plan's rows were written.
    virtual void AntesAlterarLado(const TnLadoCorrigir& lado) {}
    // After a side of the plan was written (the standard member re-cuts its companies here).
    virtual void DepoisAlterarLado(const TnLadoCorrigir& lado, TnNoMensagem no) {}
    // The open registers and lookups of the charts re-cut show them again.
    virtual void AtualizarTelas();
    // Codes as integers (empty = 0); lists split at ";".
    void LerParametros();
    void AdicionarParametros(const QString& dicionarioConta, const QString& consulta);

    // The side's accounts laid under `grupo` with a message each under `no`; answers the former
    // permanent group's descendants, changed likewise.
    QList<TnContaCorrigir> AlterarClassificacoes(QList<TnContaCorrigir>& contas, const QString& grupo, TnNoMensagem no);
    void ReorganizarGrupoPermanente(QList<TnContaCorrigir> permanentes, int dono);
    // The classification laid on the mask of its group.
    QString Formatar(const QString& classif) const;
    // Appends one group account through the register `classe` (made by name, kept for the run).
    void InserirPeloCadastro(const QString& classe, const QString& colunaDono, int dono, qint64 conta,
                             const QString& classif, int natureza, bool importacao);
    // The account's classification ("" when the plan has no such account).
    QString ClassifConta(int dono, qint64 conta);
    static bool ExisteClassificacaoEm(const QString& tabela, const QString& colunaDono, int dono, const QString& classif,
                                      bool descendentes);
    static void GravarContasEm(const QString& tabela, const QString& colunaDono, const QList<TnContaCorrigir>& contas);
    bool ExisteContaCtb(int dono, qint64 conta);
    static bool ExisteContaCtbEm(const QString& tabela, const QString& colunaDono, int dono, qint64 conta);
    // Rows of `tabela` of `dono` whose classification is `classif` or lies under it.
    static QString CondicaoDescendentes(const QString& dono, QVariantMap& params, int codigoDono, const QString& classif);
    // Classification of `coluna` beginning with that of any of the group accounts (codes), joined
    // with "or"; "" when none of them is in the plan.
    QString CondicaoGrupos(const QStringList& grupos, const QString& coluna, QVariantMap& params);
    QList<TnLadoCorrigir> Lados() const;

    int FContaPadrao = 0;
    qint64 FContaCtbAtivo = 0;
    qint64 FContaCtbPassivo = 0;
    QString FClassifGrupoAtivo;
    QString FClassifGrupoPassivo;
    QStringList FGruposMudarAtivo;
    QStringList FGruposMudarPassivo;
    QString FCoigoContGrupoAtivoPerm;
    QStringList FContasAtivoExcluir;
    QStringList FContasPassivoExcluir;
    bool FAlteraAtivo = true;
    bool FAlteraPassivo = true;
    QString FNovoNivel;
    QStringList FMascaras;
    // code -> classification of the accounts heading the groups, read before anything moves
    QHash<qint64, QString> FClassifContas;
    bool FClassifCarregadas = false;

private:
    // Two free classifications at the top of group 1's second level, asset first, that keep the
    // new group accounts clear of the accounts being moved until they get their own.
    QStringList ClassifTemporarias();
    void InserirContasGrupo();
    void AlterarLado(const TnLadoCorrigir& lado);
    QSet<QString> m_cadastros;   // registers made for the insertions
};

namespace Woconsts {
inline QString VornSCorrigirClassifDescrGrupo() { return QStringLiteral("NÃO CIRCULANTE"); }
inline QString VornSCorrigirClassifCodigosIguais()
{
    return QStringLiteral("As contas contábeis do ativo e do passivo não podem possuir o mesmo código!");
}
} // namespace Woconsts
