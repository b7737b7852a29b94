// Conference of typed entries: the journal entries one user typed in one company between two
// moments (their typing time, not their date), one row per side, with totals per account, the
// debit/credit difference of all of them, their managerial rows and the audit's findings.
#pragma once

#include "host/core/Decimal.h"
#include "host/framework/NDMPowerParamTab_U.h"
#include "host/framework/NRelatorio_U.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <memory>

class TVornFraConferirLctoCtb;
class TnDMClientDataSet;
namespace Nutilform {
class TnGrade;
class TnTabSheet;
}

class TVornDPConferirLctoCtbDigitacao : public TnDMPowerParamTab
{
public:
    TVornDPConferirLctoCtbDigitacao();
    ~TVornDPConferirLctoCtbDigitacao() override;

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    void ValidarDado() override;
    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;

    // The checks of the audit the conference runs: those that look at the entries by their
    // typing time and user.
    static const QString kAuditorias;

    // ---- steps of a run
    void VerificarCfgLancamento();
    void CarregarDados();
    void ProcessarMovimento();
    void MostrarTotalLcto();
    void LimparTotalLcto();
    void ProcessarAuditoria();

    // ---- datasets (cdsConfLcto is the published nClientDataSet)
    TnClientDataSet& cdsConfLcto() const { return *nClientDataSet; }
    TnClientDataSet& cdsTotalLcto() const { return *m_cdsTotalLcto; }
    TnClientDataSet& cdsConfLctoGer() const { return *m_cdsConfLctoGer; }
    TnClientDataSet& cdsTotalLctoGer() const { return *m_cdsTotalLctoGer; }
    TnClientDataSet& cdsAuditoria() const { return *m_cdsAuditoria; }
    TVornFraConferirLctoCtb& Frame() const { return *m_fra; }

    bool InformaOrigem() const { return FInformaOrigem; }
    bool InformaNrDoc() const { return FInformaNrDoc; }
    bool InformaLote() const { return FInformaLote; }
    bool UtilCentroCusto() const { return FUtilCentroCusto; }

    // ---- user actions
    // The current entry in a new entry register, modal; once per screen, the note that changes
    // show on the next run.
    void actCtbAbrirLcto();
    // The current finding in its register (suffix "Individual"), modal, with its own note.
    void actAudAbrirLcto();
    // Search of the grid over `ds` (the last grid used when null).
    void actPesquisarLoc(TnClientDataSet* ds = nullptr);
    void actPesquisarNextLoc(TnClientDataSet* ds = nullptr);
    void PesquisarNaGrade() { actPesquisarLoc(); }
    void PesquisarProximoNaGrade() { actPesquisarNextLoc(); }
    // From the current row on, the first row holding `texto` (any field, any case) becomes
    // current; not found: offers to look from the first row, then says so.
    bool PesquisarChaveLoc(TnClientDataSet& ds, const QString& texto);
    QString UltimaPesquisa() const { return FUltPesquisa; }
    void actExibirRelatorioConferencia();
    // A click on a title of the totals: that column alone, or with Ctrl added to the sort
    // columns or taken out; descending when already ascending by exactly those.
    void nDBGridTotalLctoTitleClick(const QString& campo, int shift);
    QStringList ListaIndex() const { return FListaIndex; }
    bool TotaisDescendentes() const;

    // The pairs of the conference report, in their order.
    TnParesRelatorio ParesRelatorio(int modo) const;

private:
    struct TMovimento;
    QString Texto(const char* alias) const;
    void CriarDataSets();
    void PrepararGrade(Nutilform::TnGrade* g, TnClientDataSet* ds, const QString& vazio);
    void ConfigurarResumo(Nutilform::TnForm* form, Nutilform::TnTabSheet* resumo);
    void ConfigurarLancamentos(Nutilform::TnForm* form, Nutilform::TnTabSheet* lancamentos);
    void CriarBotoes(Nutilform::TnForm* form);
    void ConfigurarGradeAuditoria();
    void ColorirTitulosTotais();
    void LigarDetalhes(bool ligar);
    void MostrarLancamentoAtual();
    // Opens `dm` modally with `chave` under the selection name `nome`; removes it afterwards.
    void AbrirNoCadastro(TnDMClientDataSet* dm, const QString& selecao, const QString& nome, const QVariant& chave);
    void Avisar(bool& mostrar, const QString& texto);
    TnClientDataSet* DataSetDaPesquisa(TnClientDataSet* ds) const;

    std::unique_ptr<TnClientDataSetMem> m_cdsTotalLcto, m_cdsConfLctoGer, m_cdsTotalLctoGer, m_cdsAuditoria;
    std::unique_ptr<TVornFraConferirLctoCtb> m_fra;
    std::unique_ptr<TMovimento> m_mov;

    int FCodigoEmpresa = 0;
    QString FCodigoEstab;
    int FCodigoUsuario = 0;
    QDateTime FDataHoraInicial, FDataHoraFinal;
    bool FInformaOrigem = false, FInformaNrDoc = false, FInformaLote = false, FUtilCentroCusto = false;
    Decimal FTotDebito, FTotCredito;
    QSet<qint64> m_chaves;            // distinct entry keys
    QHash<qint64, std::pair<Decimal, Decimal>> m_gerencial;   // per key: managerial sum, value left
    bool m_carregando = false;
    QString FUltPesquisa;
    bool FMostrarMsgLcto = true, FMostrarMsgAudi = true;
    QStringList FListaIndex;          // sort columns of the totals
    TnClientDataSet* m_pesquisa = nullptr;   // dataset of the last grid used
};
