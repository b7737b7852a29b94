// TnDMContabilizaContabil: posts the entries and managerial rows that an integration staged in
// memory. It numbers their transactions, posts each row through a headless entry register (its
// defaults and validation in import mode), writes them in bulk, re-keys rows whose key was taken
// meanwhile and reports every problem; a run with errors ends with one summary exception.
#pragma once

#include "host/data/NClientDataSet_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NDM_U.h"
#include "host/framework/NMensagem_U.h"
#include "host/framework/Nutilform_U.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <memory>

class TnDMClientDataSet;
class TnFraProgresso;
class TVornDMLctoCtb;
class TVornDMLctoGer;
class TnSaldosEmLote;

class TnDMContabilizaContabil : public TnDM
{
public:
    TnDMContabilizaContabil();
    ~TnDMContabilizaContabil() override;

    static Nutilform::TnClassInfo InfoClasse();

    // Staged entries: CodigoEmpresa, ChaveLctoCtb (provisional, links the managerial rows),
    // CodigoEstab, CodigoLoteCtb (0 none), DataLctoCtb, CodigoOrigLctoCtb, ContaCtbDeb and
    // ContaCtbCred (0 none), CodigoHistCtb (null none), ComplHist, ValorLctoCtb, ChaveOrigem,
    // TransCTB (numbered by the service).
    TnClientDataSetMem cdsLctoCtb;
    // Staged managerial rows: CodigoEmpresa, ChaveLctoCtb (of the staged entry),
    // CodigoCentroCusto, NaturLctoCtb (1 debit, -1 credit), ContaCtb, DataLctoCtb, ValorLctoGer.
    TnClientDataSetMem cdsLctoGer;
    // Keys the database refused: CodigoEmpresa, ChaveLctoCtb (first key given), ChaveLctoCtbNovo.
    TnClientDataSetMem cdsLctoCtbErroPK;

    // Empties the three datasets.
    void LimparCDS();
    // Numbers, posts and writes the staged rows; raises "Problemas encontrados: n" when any
    // row or write failed (after everything else was written).
    void Contabilizar();
    // Transaction numbers of the staged entries (TransCTB).
    void ConfigurarTransacao();

    // ---- properties
    bool UtilizaAutoIncrementar() const { return m_utilizaAutoIncrementar; }
    void SetUtilizaAutoIncrementar(bool v) { m_utilizaAutoIncrementar = v; }
    bool ConciliarAuto() const { return m_conciliarAuto; }
    void SetConciliarAuto(bool v) { m_conciliarAuto = v; }
    bool MsgExibir() const { return m_msgExibir; }
    void SetMsgExibir(bool v) { m_msgExibir = v; }
    TnFraListaMensagem* MsgLista() const { return m_msgLista; }
    void SetMsgLista(TnFraListaMensagem* v) { m_msgLista = v; }
    ITreeMessager* MsgTreeLista() const { return m_msgTreeLista; }
    void SetMsgTreeLista(ITreeMessager* v) { m_msgTreeLista = v; }
    TnNoMensagem MsgItem() const { return m_msgItem; }
    void SetMsgItem(TnNoMensagem v) { m_msgItem = v; }
    TnFraProgresso* Progresso() const { return m_progresso; }
    void SetProgresso(TnFraProgresso* v) { m_progresso = v; }
    // Entries held in memory before they are written (and their managerial rows after them).
    int TamanhoLote() const { return m_tamanhoLote; }
    void SetTamanhoLote(int v) { m_tamanhoLote = v > 0 ? v : 1; }
    // Errors of the last run.
    int Erros() const { return m_erros; }

    // ---- shared with the scripted insertion
    // Fields and index of a key map (cdsLctoCtbErroPK).
    static void CriarMapaChaves(TnClientDataSetMem& mapa);
    // Records in the key map the key a row got after `chave`, its first one, was refused.
    static void RegistrarChaveNova(TnClientDataSet& mapa, int empresa, qint64 chave, qint64 chaveNova);
    static QString SemQuebras(QString texto);
    // Headless writer settings of a register: opened without rows, lookups ignored, import
    // mode, no continuous insertion.
    static void ConfigurarCadastroSemTela(TnDMClientDataSet* dm);
    // Cancels a row being edited and every pending change of a register.
    static void DescartarPendentes(TnDMClientDataSet* dm);

protected:
    void AfterConstruction() override;

private:
    void DataModuleCreate();
    void Msg(int tipo, const QString& texto);
    void PrepararCadastros();
    void LiberarCadastros();
    // Analytic accounts of the company that take a managerial split (built once per company).
    const QSet<qint64>& ContasDistribuicao(int empresa);
    bool PostarLancamento(qint64 chave);
    void PostarGerenciais(int empresa, qint64 chaveProvisoria, qint64 chave);
    void GravarLancamentos();
    void GravarGerenciais();
    // Adds the entries listed so far to the stored balances (a failure fails the run).
    void AplicarSaldos();
    // A table's columns, read once per run.
    const QSet<QString>& ColunasDe(QSet<QString>& colunas, const QString& tabela);
    // Writes a register's rows and returns how many were inserted; a write that fails as a
    // whole counts as an error.
    int Gravar(TnClientDataSet& ds, const QString& tabela, const QString& chave,
               const Nutildb::TnOpcoesGravacao& opcoes);
    // A write (or an addition of the listed balances) that failed as a whole: the run fails.
    void FalhaDaGravacao(const Exception& e);
    void RegistrarChaveNova(int empresa, qint64 chave, qint64 chaveNova);
    // Entry keys of a run: the staged entries left per company, and the keys drawn ahead for
    // the current one.
    void ContarPorEmpresa();
    qint64 ProximaChave(int empresa);

    bool m_utilizaAutoIncrementar = true;
    bool m_conciliarAuto = false;
    bool m_msgExibir = false;
    TnFraListaMensagem* m_msgLista = nullptr;
    ITreeMessager* m_msgTreeLista = nullptr;
    TnNoMensagem m_msgItem = nmRaiz;
    TnFraProgresso* m_progresso = nullptr;
    int m_tamanhoLote = 100;

    std::unique_ptr<TVornDMLctoCtb> m_lcto;
    TVornDMLctoGer* m_ger = nullptr;
    int m_erros = 0;
    bool m_gravacaoFalhou = false;
    bool m_setouPeriodo = false;
    QHash<int, QSet<qint64>> m_distribuicao;
    // managerial rows of the entry being posted
    struct ChaveGerencial
    {
        int empresa;
        qint64 chave;
        int natureza;
        qint64 centro;
        bool operator==(const ChaveGerencial&) const = default;
        friend size_t qHash(const ChaveGerencial& k, size_t semente = 0)
        {
            return qHashMulti(semente, k.empresa, k.chave, k.natureza, k.centro);
        }
    };
    QSet<ChaveGerencial> m_gerDoLancamento;
    // fields of the staged rows and of the registers, found again when any is made again
    struct Campos;
    std::unique_ptr<Campos> m_campos;
    const Campos& CamposDaPostagem();
    QHash<QPair<int, qint64>, qint64> m_chavesNovas;
    QHash<int, int> m_aNumerar;
    QList<qint64> m_chaves;
    int m_empresaChaves = -1;
    std::unique_ptr<TnSaldosEmLote> m_saldos;
    QSet<QString> m_colunasLcto, m_colunasGer;
};
