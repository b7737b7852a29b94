// Opening balances typed on balance-sheet pages: the company's assets (classification "1.")
// and liabilities and equity ("2.") as two trees of the chart, title accounts totalling their
// children; the analytic rows typed become inserts, updates and deletes of IMPLSALDOCTB of the
// chosen branch, currency, date and entry type, saved in one transaction.
#pragma once

#include "host/core/Decimal.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <QSet>
#include <memory>

class TnDM;
namespace Nutilform { class TnGrade; class TnPageControl; }
struct TnEstilo;

// Change mark of a page row (ALTERADO).
enum TnMarcaImplantacao { maSemAlteracao = 0, maIncluir = 1, maAlterar = 2, maExcluir = 3, maSemRegistro = 4 };

// The columns of a balance page, bound once per table.
struct TMapMTEhAtivoPassivo
{
    TField* CONTACTB = nullptr;
    TField* TIPO = nullptr;             // "S" title, "A" analytic
    TField* CONTROLE = nullptr;         // assets only
    TField* TIPOCONTA = nullptr;        // 1 synthetic, 2 analytic
    TField* ClassificacaoConta = nullptr;
    TField* NATUREZASALDO = nullptr;    // 1 "Débito", -1 "Crédito"
    TField* TIPOLANCAMENTO = nullptr;
    TField* VALORSALDO = nullptr;
    TField* ID = nullptr;
    TField* IDPARENT = nullptr;
    TField* ALTERADO = nullptr;
    TField* VALORCARREGADO = nullptr;   // value and nature as loaded (the marks compare with them)
    TField* NATUREZACARREGADA = nullptr;
    void Vincular(TnClientDataSet& ds);
};

class TVornDPConfigImplantacaoSaldos : public TnDMPowerParam
{
public:
    TVornDPConfigImplantacaoSaldos();
    ~TVornDPConfigImplantacaoSaldos() override;

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa;CodigoEstab"); }
    QString GetFormClass() override { return QStringLiteral("TVornFrmConfigImpantacaoSaldos"); }
    // The form class sets the pages up on this process's form.
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void FormRemovido(Nutilform::TnForm* form) override;
    // Loads both pages from the chart and the stored balances of the parameters.
    void Executar() override;
    // Another active company or branch: asks about pending changes and goes back to the
    // parameters, which take the active ones.
    void Refresh() override;

    // The day before the company's fiscal year starts; today when it has none.
    static QDate DataSaldo(int codigoEmpresa);

    // ---- pages
    TnClientDataSetMem& MTEhAtivo() { return *m_ativo.tabela; }
    TnClientDataSetMem& MTEhPassivo() { return *m_passivo.tabela; }
    const TMapMTEhAtivoPassivo& FMapMTEHAtivo() const { return m_ativo.mapa; }
    const TMapMTEhAtivoPassivo& FMapMTEHPassivo() const { return m_passivo.mapa; }
    // Some row was changed since the last load or save.
    bool TeveAlteracao() const { return !m_ativo.marcadas.isEmpty() || !m_passivo.marcadas.isEmpty(); }
    // Asks "Salvar alterações no registro atual antes de fechar?" when there are changes; "Sim" saves.
    void VerificarAlteracaoPendente();
    // Saves the marked rows (F4): every changed row checked first, then one transaction;
    // the pages are reloaded. A failure keeps the marks and typed values.
    void Salvarconfiguraes1Click();

    // Leaving the balances page asks about pending changes; leaving the parameters runs the
    // process. An error keeps the page and is shown.
    void nPageControlOnChanging(Nutilform::TnPageControl& pc, bool& permitir);
    // Title rows on light orange, changed rows (marks 1 to 3) in green.
    void nDBGridEhDrawColumnCell(Nutilform::TnGrade& grade, TField* campo, TnEstilo& estilo);
    // The page control of the form (the parameters, then the balances).
    static QString NomePaginas() { return QStringLiteral("FPageControl"); }

    // ---- search over the page with the focus (its grid set by the form)
    void SetGradePesquisa(Nutilform::TnGrade* grade) { FDBGridEhPesquisa = grade; }
    Nutilform::TnGrade* GradePesquisa() const { return FDBGridEhPesquisa; }
    void SetGrades(Nutilform::TnGrade* ativo, Nutilform::TnGrade* passivo);
    // Ctrl+F3: asks the text, looks from the first row; F3: from the row after the current one.
    void actPesquisarExecute();
    void actPesquisarNextExecute();
    QString UltimaPesquisa() const { return FUltPesquisa; }

private:
    struct Pagina
    {
        std::unique_ptr<TnClientDataSetMem> tabela;
        TMapMTEhAtivoPassivo mapa;
        QString grupo;                  // "1" assets, "2" liabilities
        QSet<qint64> marcadas;          // accounts marked 1, 2 or 3
        QSet<qint64> comRegistro;       // accounts with a stored row of the chosen type
    };
    struct Execucao
    {
        int empresa = 0, estab = 0, moeda = 0;
        QDate dataSaldo;
        QString tipo;
        int usuario = 0;
        int origem = 2;                 // typed
    };
    struct Comando { QString sql; QVariantList params; qint64 conta; int linhas = 1; };   // -1: any count

    void CriarPagina(Pagina& p, const QString& nome, const QString& grupo, bool controle);
    void npqPowerParamParamChange(TnpqPowerParam* pq, TnParam* p);
    void LerParametros();
    void Carregar();
    void TotalizarContasTitulos(Pagina& p);
    void FMTEhDataSetBeforeEdit(Pagina& p);
    void FMTEhDataSetBeforePost(Pagina& p);
    void ConferirLinhas();
    std::vector<Comando> Comandos() const;
    bool Pesquisar(const QString& texto, int aPartirDe);

    Execucao F;
    Pagina m_ativo;
    Pagina m_passivo;
    bool m_congeladas = false;          // loading or saving: the posting rules do nothing
    QString FUltPesquisa;
    Nutilform::TnGrade* FDBGridEhPesquisa = nullptr;
    Nutilform::TnGrade* m_gradeAtivo = nullptr;
    Nutilform::TnGrade* m_gradePassivo = nullptr;
    TnDM* FForm = nullptr;              // the form class on this process's form
};
