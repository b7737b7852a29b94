// Managerial ledger: parameters, the lines statement, the balances before the period, the
// closings, the two-level assembly into the result, and the row actions and printing.
#include "core/queries/VornDPConsultaRazaoGer_U.h"

#include "core/queries/VornCamposResultado_U.h"
#include "core/queries/VornOrigemLctoGer_U.h"
#include "core/queries/VornRazaoDoisNiveis_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NBotaoAcao_U.h"
#include "host/framework/NControleParametro_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NExportacaoArquivos_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/NFormVisual_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/NSaidaValorMinMax_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/NAnaliticosSelecao_U.h"
#include "host/product/NApelidoEstab_U.h"
#include "host/product/NUtilNaturezaGrupoContaPlanoEspecifico_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Woconsts_U.h"
#include "posting/NUtilCotacao_U.h"
#include "posting/VornAbrirLctoCtbIndividual_U.h"
#include "posting/VornDMLctoGer_U.h"

#include <QScopeGuard>
#include <algorithm>

namespace {
const QString kClasse = QStringLiteral("TVornDPConsultaRazaoGer");
const QString kRelatorio = QStringLiteral("VornRRRazaoCentroCusto");
const QString kClasseLctoGer = QStringLiteral("TVornDMLctoGer");
// Together with kClasseLctoGer this suffix identifies the data module instance that AbrirLctoGer
// creates. The same pair must be given when it is destroyed, so both calls take these constants.
const QString kSufixoLctoGer = QStringLiteral("LctoGer");
const QString kChave = QStringLiteral("CHAVELCTOCTB");
const QString kConta = QStringLiteral("CONTACTB");
const QString kPerguntaSplit =
    QStringLiteral("Foram efetuadas alterações nos lançamentos, deseja recalcular os Saldos Contábeis?");


// Amounts shown as text take one of the money range with separators and side.
constexpr int kTextoValor = 30;
// The order of these entries is a contract: TMapClientDataSet pairs them by position with its own
// list of field pointers. Valor and Saldo are display text built by Formatar, which is why the
// last entries hold the plain amounts and the side as numbers, for the code that has to calculate
// or pass them on.
const TnCampoResultado kCampos[] = {
    {"Data", ftDate, 0, nullptr, "DICDATA", true},
    {"Sequencia", ftLargeint, 0, "Seqüência", "CHAVELCTOCTB", true},
    {"Historico", ftString, 300, "Histórico", nullptr, true},
    {"Contrapartida", ftLargeint, 0, nullptr, "CONTACTB", true},
    {"Valor", ftString, kTextoValor, "Valor", nullptr, true},
    {"Saldo", ftString, kTextoValor, "Saldo", nullptr, true},
    {"Filial", ftString, 10, "Filial", nullptr, true},
    {"Usuario", ftString, 20, "Usuário", nullptr, true},
    {"Origem", ftString, 10, "Origem", nullptr, true},
    {"Ordem", ftInteger, 0, nullptr, nullptr, false},
    {"CodigoEstab", ftInteger, 0, nullptr, "CODIGOESTAB", false},
    {"ContaCtb", ftLargeint, 0, nullptr, "CONTACTB", false},
    {"ClassifConta", ftString, 30, nullptr, nullptr, false},
    {"DescrConta", ftString, 50, nullptr, nullptr, false},
    {"CodigoCentroCusto", ftLargeint, 0, nullptr, "CODIGOCENTROCUSTO", false},
    {"ClassifCentroCusto", ftString, 30, nullptr, nullptr, false},
    {"DescrCentroCusto", ftString, 50, nullptr, nullptr, false},
    {"ValorLctoCtb", ftFMTBcd, 2, nullptr, nullptr, false},
    {"ValorLctoGer", ftFMTBcd, 2, nullptr, nullptr, false},
    {"NaturezaLctoGer", ftInteger, 0, nullptr, nullptr, false},
};

using Vornrazaodoisniveis::Data;
using Vornrazaodoisniveis::Inclusao;
using Vornrazaodoisniveis::kNenhum;
} // namespace

// Fields of the result, bound by name once.
struct TVornDPConsultaRazaoGer::TMapClientDataSet
{
    // Binds each pointer to the field named at the same position in kCampos. An entry added,
    // removed or moved in one list must be changed in the other at the same position; otherwise
    // the pointers after it bind to the wrong field without any compile error, since they all have
    // the same type.
    explicit TMapClientDataSet(TnClientDataSet& ds)
    {
        TField** campos[] = {&Data, &Sequencia, &Historico, &Contrapartida, &Valor, &Saldo, &Filial, &Usuario, &Origem,
                             &Ordem, &CodigoEstab, &ContaCtb, &ClassifConta, &DescrConta, &CodigoCentroCusto,
                             &ClassifCentroCusto, &DescrCentroCusto, &ValorLctoCtb, &ValorLctoGer, &NaturezaLctoGer};
        for (size_t i = 0; i < std::size(campos); ++i) {
            *campos[i] = ds.FieldByName(QLatin1String(kCampos[i].nome));
            // Ends as the highest column index plus one, so a row sized with it has a cell for
            // each bound field. Columns 0 to 19, for example, give 20.
            colunas = std::max(colunas, (*campos[i])->Coluna() + 1);
        }
    }
    int colunas = 0;
    // These point at fields that belong to the dataset, so the map must be rebuilt if the fields
    // are ever created again.
    TField *Data, *Sequencia, *Historico, *Contrapartida, *Valor, *Saldo, *Filial, *Usuario, *Origem, *Ordem, *CodigoEstab,
           *ContaCtb, *ClassifConta, *DescrConta, *CodigoCentroCusto, *ClassifCentroCusto, *DescrCentroCusto, *ValorLctoCtb,
           *ValorLctoGer, *NaturezaLctoGer;
};

// What one run reads and holds; freed when it ends.
struct TVornDPConsultaRazaoGer::Execucao
{
    // One closing of the period. LerZeramentos fills it by position in braces, so the order of
    // these members must match the order of the values there.
    struct Zeramento { int estab; QDate data; qint64 conta; qint64 centro; int natureza; Decimal valor; int origem; };
    // a code with its classification and description, as the line names it
    struct Item { qint64 codigo = 0; QString classif, descr; };
    // The key is centre first, account second, whichever grouping was chosen. Every lookup has to
    // build it in that order, even when the account is the outer group.
    QHash<QPair<qint64, qint64>, Saldo> saldoInterno;   // (centre, account)
    // The outer code is the cost centre in grouping 1 and the account in grouping 2, so the map
    // means something only together with the FTipoMescla of the same run.
    QHash<qint64, Saldo> saldoExterno;                    // outer code
    // Same key order as saldoInterno; the closings of one pair stay in the order the query
    // returned them.
    QHash<QPair<qint64, qint64>, std::vector<Zeramento>> zeramentos;
    QHash<int, QString> historicos, usuarios;
    TnCfgPlanoNatureza naturezaPlano, naturezaCentro;
    std::unique_ptr<TnApelidoEstab> apelido;
    std::unique_ptr<TnExportacaoArquivos> exportacao;
    // the last line written (its groups close) and the line being written (its groups open):
    // cost centre and account of each
    Item centro, conta, centroNovo, contaNovo;
};

// The rows the assembly writes at group boundaries, and the period's closings of a group.
class TVornDPConsultaRazaoGer::Saida : public TVornRazaoDoisNiveis::ISaida
{
public:
    // Keeps references to the query, to the run's data and to the field map, so an instance must
    // not outlive the Execucao it was given, and ConfigurarFields must have created FMap before.
    Saida(TVornDPConsultaRazaoGer& dp, Execucao& e) : m_dp(dp), m_e(e), m(*dp.FMap) {}
    // Set after construction, because the assembler takes this object in its own constructor and
    // the two refer to each other. DepoisSaldoInterno uses it without a test, so it has to be
    // linked before the first line is handed over.
    TVornRazaoDoisNiveis* montagem = nullptr;

    void Cabecalho(int nivel, const TnGrupoRazao& g) override
    {
        LinhaRazao l = Nova();
        // True when this level is the account. Grouping 2 has accounts at level 1, so true ==
        // true; grouping 1 has them at level 2, so false == false. The two other combinations are
        // the cost centre.
        const bool conta = (nivel == 1) == (m_dp.FTipoMescla == 2);
        l.Set(m.Ordem, nivel == 1 ? int(oCabecalhoExterno) : int(oCabecalhoInterno));
        l.Set(m.Historico, QString(nivel == 1 ? "" : "  ") + (conta ? QStringLiteral("Conta: ") : QStringLiteral("Centro de Custo: "))
                               + g.rotulo);
        Postar(l);
    }
    void SaldoAnterior(int nivel, const TnGrupoRazao& g) override
    {
        LinhaRazao l = Nova();
        l.Set(m.Ordem, int(oSaldoAnterior));
        // The opening balance covers everything before the period, so it is dated the day before
        // it starts: a period from 01/03/2023 shows 28/02/2023.
        l.Set(m.Data, m_dp.FDataInicial.addDays(-1));
        l.Set(m.Historico, QString(nivel == 1 ? "" : "  ") + QStringLiteral("Saldo anterior..."));
        // An opening row belongs to the line about to be written, hence the "Novo" pair. The plain
        // pair still describes the previous line at this moment and would label the row with the
        // group that has just closed.
        Balanco(l, nivel, g, m_e.centroNovo, m_e.contaNovo);
        Postar(l);
    }
    void SaldoAtual(int nivel, const TnGrupoRazao& g) override
    {
        LinhaRazao l = Nova();
        l.Set(m.Ordem, int(oSaldoAtual));
        // The outer group closes at the end of the period even if its last entry is earlier, while
        // the inner group shows the last date it holds.
        l.Set(m.Data, nivel == 1 ? m_dp.FDataFinal : g.ultimaData);
        l.Set(m.Historico, QString(nivel == 1 ? "" : "  ") + QStringLiteral("Saldo atual..."));
        // The outer final balance names its group through Balanco, using the last line written.
        // The inner one carries just the balance, the amount and the side, and its code,
        // classification and description cells stay unset.
        if (nivel == 1) {
            Balanco(l, nivel, g, m_e.centro, m_e.conta);
        } else {
            l.Set(m.Saldo, TVornRazaoDoisNiveis::Formatar(g.saldo, g.natureza));
            l.Set(m.ValorLctoGer, g.saldo);
            l.Set(m.NaturezaLctoGer, g.natureza);
        }
        Postar(l);
    }
    void Separador() override
    {
        LinhaRazao l = Nova();
        l.Set(m.Ordem, int(oSeparador));
        Postar(l);
    }
    // The closings of the period of the group's last line's cost centre and account.
    void DepoisSaldoInterno() override
    {
        // The lookup uses the pair of the last line written, so closings are listed for pairs that
        // had a line in the result. Closings dated before the period are not here:
        // SaldosAnteriores has already added them to the opening balance.
        const auto it = m_e.zeramentos.constFind({m_e.centro.codigo, m_e.conta.codigo});
        if (it == m_e.zeramentos.constEnd())
            return;
        const bool mescla2 = m_dp.FTipoMescla == 2;
        for (const Execucao::Zeramento& z : *it) {
            const Decimal v = m_dp.Converter(z.valor);
            // The movement has to come before the row is filled, because the Saldo cell below
            // reads the inner balance and must already include this closing.
            montagem->Movimentar(z.natureza, v);
            LinhaRazao l = Nova();
            l.Set(m.Data, z.data);
            l.Set(m.Sequencia, qint64(0));
            l.Set(m.Historico, QStringLiteral("Zeramento Gerencial"));
            l.Set(m.CodigoCentroCusto, z.centro);
            // The row names the outer group in full: the account in grouping 2, the cost centre in
            // grouping 1. Grouping 1 leaves the account cells unset.
            if (mescla2) {
                l.Set(m.Contrapartida, z.conta);
                Item(l, m.ContaCtb, m.ClassifConta, m.DescrConta, m_e.conta);
            } else {
                l.Set(m.Contrapartida, z.centro);
                Item(l, m.CodigoCentroCusto, m.ClassifCentroCusto, m.DescrCentroCusto, m_e.centro);
            }
            l.Set(m.Valor, TVornRazaoDoisNiveis::Formatar(v, z.natureza));
            l.Set(m.Saldo, TVornRazaoDoisNiveis::Formatar(montagem->Interno().saldo, montagem->Interno().natureza));
            l.Set(m.CodigoEstab, z.estab);
            l.Set(m.Filial, m_e.apelido->Apelido(z.estab));
            l.Set(m.NaturezaLctoGer, z.natureza);
            // A closing has one amount of its own, not a share of a larger entry, so both amount
            // fields take the same converted value.
            l.Set(m.ValorLctoCtb, v);
            l.Set(m.ValorLctoGer, v);
            l.Set(m.Origem, VornOrigemLctoGer::Texto(z.origem));
            Postar(l);
        }
    }

    LinhaRazao Nova() const { return LinhaRazao(m.colunas); }
    // Hands the row to the exporter together with the result dataset. The cells are moved out, so
    // a row cannot be used again after this call; each caller builds a new one.
    void Postar(LinhaRazao& l) { m_e.exportacao->AdicionarLinha(*m_dp.nClientDataSet, std::move(l.v)); }
    static void Item(LinhaRazao& l, const TField* codigo, const TField* classif, const TField* descr, const Execucao::Item& i)
    {
        l.Set(codigo, i.codigo);
        l.Set(classif, i.classif);
        l.Set(descr, i.descr);
    }

private:
    // A balance row's amount and the group it belongs to: the account (grouping 2) or the cost
    // centre (grouping 1) of the outer group; the inner group in the other's fields.
    void Balanco(LinhaRazao& l, int nivel, const TnGrupoRazao& g, const Execucao::Item& centro, const Execucao::Item& conta)
    {
        l.Set(m.Saldo, TVornRazaoDoisNiveis::Formatar(g.saldo, g.natureza));
        l.Set(m.NaturezaLctoGer, g.natureza);
        const bool mescla2 = m_dp.FTipoMescla == 2;
        // Level 1 in grouping 2 gives the account and level 2 the cost centre; in grouping 1 it is
        // the reverse. The item then goes into the fields of the outer kind at both levels, so on
        // an inner opening row of grouping 2 ContaCtb holds a cost centre code. Code reading these
        // fields on a balance row must look at the level first.
        const Execucao::Item& item = (nivel == 1) == mescla2 ? conta : centro;
        if (mescla2) {
            Item(l, m.ContaCtb, m.ClassifConta, m.DescrConta, item);
            l.Set(m.ValorLctoCtb, g.saldo);
        } else {
            Item(l, m.CodigoCentroCusto, m.ClassifCentroCusto, m.DescrCentroCusto, item);
            l.Set(m.ValorLctoGer, g.saldo);
        }
    }

    TVornDPConsultaRazaoGer& m_dp;
    Execucao& m_e;
    const TMapClientDataSet& m;
};

// Declares the menu entry and the parameters, then creates the result fields. The parameter names
// given here are the texts that LerParametros, SqlLancamentos and the printing look up, so a
// rename has to be made in all of them; Texto gives an empty text for a name it does not find, and
// the filter would silently stop working.
TVornDPConsultaRazaoGer::TVornDPConsultaRazaoGer()
{
    Menu.categoria = QStringLiteral("03 Consultas");
    Menu.caption = QStringLiteral("Razão de Contas Contábeis Gerencial");
    Menu.indice = 80;
    Menu.controlaDireito = false;
    CaptionProcesso = QStringLiteral("Razão de Contas Contábeis Gerencial");

    using T = TnTipoParam;
    // The hidden pListarCentroSint and pListarContaSint start at "0", which leaves synthetic codes
    // unexpanded unless a caller sets them to "1". The values behind the combos are what the code
    // tests: 1 or 2 for the grouping, and 1 for ordering by date.
    npqPowerParam.Add({
        TnDefParam("pCodigoEmpresa", "Empresa", T::LinkConsulta).Dicionario("CODIGOEMPRESA").Link("VornDCEmpresa", "CodigoEmpresa"),
        TnDefParam("pListarCentroSint", "", T::Texto, "0").Oculto(),
        TnDefParam("pListarContaSint", "", T::Texto, "0").Oculto(),
        TnDefParam("pDataInicial", "Data Inicial", T::Data).Dicionario("DicData").Requerido(),
        TnDefParam("pDataFinal", "Data Final", T::Data).Dicionario("DicData").Requerido(),
        TnDefParam("pTipoMesclarPlano", "Tipo de Mescla para Planos", T::Combo, "1")
            .Itens("Centro Custo X Plano Contábil=1;Plano Contábil X Centro Custo=2;").Requerido()
            .Hint("Informe o tipo de agrupamento referente as datas"),
        TnDefParam("pCodigoCentroCusto", "Centros de Custo", T::LinkConsulta).Dicionario("CODIGOCENTROCUSTO")
            .Link("VornDCCentroCusto", "CodigoCentroCusto").MultiSelecao(),
        TnDefParam("pContaCtb", "Contas Contábeis", T::LinkConsulta).Dicionario("CONTACTB").Link("VornDCPlanoEspec", "ContaCtb")
            .MultiSelecao(),
        TnDefParam("pCodigoEstab", "Filiais", T::LinkConsulta).Dicionario("CODIGOESTAB").Link("VornDCEstab", "CodigoEstab").MultiSelecao(),
        TnDefParam("pValorMin", "Valor Mínimo", T::Numerico).Dicionario("DicNumerico"),
        TnDefParam("pValorMax", "Valor Máximo", T::Numerico).Dicionario("DicNumerico"),
        TnDefParam("pNumDocumento", "Número Documento", T::Texto),
        TnDefParam("pCodigoHist", "Históricos", T::LinkConsulta).Dicionario("CODIGOHISTCTB").Link("VornDCHistoricoCtb", "CodigoHistCtb")
            .MultiSelecao(),
        TnDefParam("pComplementoHist", "Complemento Histórico", T::Texto),
        TnDefParam("pCodigoUsuario", "Usuários", T::LinkConsulta).Dicionario("CODIGOUSUARIO").Link("VornDCUsuario", "CodigoUsuario")
            .MultiSelecao(),
        TnDefParam("pCodigoOrigLctoCtb", "Origens", T::LinkConsulta).Dicionario("CODIGOORIGLCTOCTB")
            .Link("VornDCOrigemLctoCtb", "CodigoOrigLctoCtb").MultiSelecao(),
        TnDefParam("pCodigoLoteCtb", "Lotes", T::LinkConsulta).Dicionario("CODIGOLOTECTB").Link("VornDCLoteCtb", "CodigoLoteCtb")
            .MultiSelecao(),
        TnDefParam("pCodigoMoeda", "", T::Texto).Oculto(),
        TnDefParam("pOrdem", "Ordenar", T::Combo, "1").Itens("Data=1;Seqüência=2").Requerido()
            .Hint("Informe a ordem dos lançamentos gerenciais"),
        TnDefParam("pReferReport", "", T::Texto).Oculto().NaoSalvar(),
        TnDefParam("pCodigoIdioma", "", T::Texto).Oculto(),
    });
    npqPowerParam.npqPowerParamParamExit = [this](TnpqPowerParam*, TnParam* p) { npqPowerParamParamExit(p); };

    // Creates the fields and FMap. Drawing, the row actions and the run all use FMap without
    // testing it, so this belongs in the constructor.
    ConfigurarFields();
    SetMsgExibir(true);
    SetAutoSizeField(QStringLiteral("Historico"));
}

// Defined in this unit because TMapClientDataSet is complete here; destroying the smart pointer
// that holds it needs the full type, which a header with a forward declaration cannot offer.
TVornDPConsultaRazaoGer::~TVornDPConsultaRazaoGer() = default;

Nutilform::TnClassInfo TVornDPConsultaRazaoGer::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPConsultaRazaoGer>(kClasse, Nutilform::TnTipoClasse::Processo);
}

void TVornDPConsultaRazaoGer::ConfigurarFields()
{
    TnClientDataSet& ds = *nClientDataSet;
    // The fields must exist before the display format is set and before the map looks them up by
    // name, so this call comes first.
    VornCamposResultado::Criar(ds, kCampos);
    ds.FieldByName(QStringLiteral("Data"))->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    FMap = std::make_unique<TMapClientDataSet>(ds);

    TnConfigGrid& g = Nutilgrid::ConfigGrid(ds);
    g.Companheiro = QStringLiteral("TVornDMLctoCtb");
    for (TnOpcaoGrid o : {goAutoInsert, goZebrar, goPermitirFiltro, goPermiteDeletar, goTotalizarValores, goPermitePaginacao,
                          goColumnHidingEnabled, goExibirNavigator, goMostrarExpandirDetalhesVazios, goCelulaAlturaAutomatica,
                          goHeaderAulturaAutomatica, goGridReadOnly})
        g.Set(o);
    // outer headers bold on money green, inner headers bold on white, in Tahoma
    Nutilestilo::SetCampoStyle(ds, QStringLiteral("Ordem"));
    for (auto [valor, fundo] : {std::pair{"1", Nutilestilo::RGB(192, 220, 192)}, {"2", Nutilestilo::RGB(255, 255, 255)}}) {
        TnEstilo e = Nutilestilo::Estilo(true, -1, fundo);
        e.fonte = QStringLiteral("Tahoma");
        Nutilestilo::AddEstiloValor(ds, QLatin1String(valor), e);
    }
}

void TVornDPConsultaRazaoGer::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // No action may come back, in which case there is nothing to configure.
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute)) {
        a->SetControlaDireito(false);
        a->SetCriarMenu(true);
    }
}

QString TVornDPConsultaRazaoGer::Texto(const char* alias) const
{
    // A parameter that does not exist and one left blank both give an empty text, so callers need
    // one test for "not informed". Trimming makes a value of spaces count as blank too.
    const TnParam* p = npqPowerParam.VerificaParametro(QLatin1String(alias));
    return p ? p->GetAsString().trimmed() : QString();
}

void TVornDPConsultaRazaoGer::npqPowerParamParamExit(TnParam* param)
{
    Nutilparam::SairValorMinimoMaximo(npqPowerParam, param);
}

// ---- parameters

void TVornDPConsultaRazaoGer::LerParametros()
{
    // The second argument is the value used when the text holds no number. It suits codes, where 0
    // means not informed, and the ordering, where 1 is the default.
    auto inteiro = [this](const char* alias, int padrao) { return int(Nutilproduto::TextoParaInt64(Texto(alias), padrao)); };
    FCodigoEmpresa = inteiro("pCodigoEmpresa", 0);
    bool ok = false;
    // Read strictly, unlike the other numbers: the grouping decides the sort order, the keys and
    // the meaning of the outer balances. A blank, 0 or 3 therefore stops the run with an error on
    // this parameter instead of falling back to a default.
    FTipoMescla = Texto("pTipoMesclarPlano").toInt(&ok);
    if (!ok || (FTipoMescla != 1 && FTipoMescla != 2))
        throw EnParam(QStringLiteral("pTipoMesclarPlano"), QStringLiteral("Informe o tipo de mescla: 1 ou 2."));
    FOrdem = inteiro("pOrdem", 1);
    FCodigoMoeda = inteiro("pCodigoMoeda", 0);
    FCodigoIdioma = inteiro("pCodigoIdioma", 0);
    // A blank date becomes an invalid QDate without asking the parameter to convert an empty text.
    auto data = [this](const char* alias) { return Texto(alias).isEmpty() ? QDate() : npqPowerParam.Param(QLatin1String(alias)).GetAsDate(); };
    FDataInicial = data("pDataInicial");
    FDataFinal = data("pDataFinal");
    // One date serves every conversion of the run. Opening balances, lines and closings therefore
    // use the same rate and can be added to each other.
    FDataMoeda = FDataFinal;
    FCodEstab = Texto("pCodigoEstab");
    // synthetic codes stand for their analytic ones only when asked; a selection that covers
    // none lists nothing
    auto expandir = [this](const char* alias, const char* listar, const Nutilanaliticos::TnCadastroClassificado& c) {
        const QString t = Texto(alias);
        // The text is used as typed when it is blank or when expansion was not asked for.
        if (t.isEmpty() || Texto(listar) != QLatin1String("1"))
            return t;
        const QString analiticos = Nutilanaliticos::PegarAnaliticos(c, FCodigoEmpresa, t);
        // An empty text means "no filter" further on, so returning it here would turn a selection
        // without analytic codes into a list of everything. kNenhum keeps it a filter that matches
        // nothing.
        return analiticos.isEmpty() ? QString(kNenhum) : analiticos;
    };
    FContaCtb = expandir("pContaCtb", "pListarContaSint", Nutilanaliticos::kPlanoEspec);
    FCodCentroCusto = expandir("pCodigoCentroCusto", "pListarCentroSint", Nutilanaliticos::kCentroCusto);
    // Needs the company, currency, branches and dates, so it comes after they are read. When true,
    // the statements read the amounts stored in the functional currency; when false with a
    // currency chosen, Converter does the work.
    FGerarSaldoMoedaFuncional = FCodigoMoeda != 0
        && ControleOpcaoMoedaFuncional().TemFilialComOpcaoValida(FCodigoEmpresa, FCodigoMoeda, FCodEstab, FDataInicial, FDataFinal);
}

// The query currency: stored amounts in the national or functional currency, else converted
// once at the final date.
Decimal TVornDPConsultaRazaoGer::Converter(const Decimal& valor) const
{
    // Currency 0 asks for no conversion. In the functional case the amounts were read from the
    // currency's own columns and tables, and converting them here would apply a rate twice.
    if (FCodigoMoeda == 0 || FGerarSaldoMoedaFuncional)
        return valor;
    TnUtilCotacao& cot = ControleCotacao();
    // Sets the currency and date on the same quotation object that converts next, so the two calls
    // must stay together and in this order.
    cot.DadosCotacao(FCodigoMoeda, FDataMoeda);
    return cot.ConverterValorEmMoeda(valor);
}

// ---- statements

QString TVornDPConsultaRazaoGer::SqlLancamentos(QVariantMap& params) const
{
    // The chosen column supplies the amount and is also tested against zero. With the functional
    // currency, a line whose currency amount is zero or null is therefore left out, even if its
    // national amount is not.
    const QString valor = FGerarSaldoMoedaFuncional ? QStringLiteral("LG.VALORLCTOGERMOEDA") : QStringLiteral("LG.VALORLCTOGER");
    params.insert(QStringLiteral("pEmpresa"), FCodigoEmpresa);
    // The language is joined with a left join, so an account without a translated description
    // keeps the one of the plan instead of dropping out of the ledger.
    params.insert(QStringLiteral("pIdioma"), FCodigoIdioma);
    params.insert(QStringLiteral("pIni"), Data(FDataInicial));
    params.insert(QStringLiteral("pFim"), Data(FDataFinal));
    // opening balances of the currency the balances before are read in
    params.insert(QStringLiteral("pMoedaSaldo"), FGerarSaldoMoedaFuncional ? FCodigoMoeda : 0);
    QString w;
    // These filters use bare column names because they apply outside the union, to the rows of
    // both halves. A column filtered here must be present in the inner select of each half.
    w += Inclusao(QStringLiteral("CODIGOCENTROCUSTO"), FCodCentroCusto, params);
    w += Inclusao(QStringLiteral("CONTACTB"), FContaCtb, params);
    w += FiltroInclusion(QStringLiteral("CODIGOESTAB"), FCodEstab, params);
    // Blank or zero means no limit. The comparison is inclusive and uses the stored amount, before
    // Converter: a minimum of 100 keeps 100.00 and drops 99.99. It also drops the rows of the
    // second half of the union, whose amount is 0.
    for (auto [alias, operador] : {std::pair{"pValorMin", 0}, {"pValorMax", 1}}) {
        const Decimal v = Decimal::FromText(Texto(alias));
        if (!Texto(alias).isEmpty() && !v.IsZero())
            w += operador == 0 ? FiltroMaiorIgual(QStringLiteral("VALORLCTOGER"), QVariant::fromValue(v), params)
                               : FiltroMenorIgual(QStringLiteral("VALORLCTOGER"), QVariant::fromValue(v), params);
    }
    // Both sides are put in upper case, so the search ignores case but still needs the whole
    // document number.
    const QString documento = Texto("pNumDocumento").toUpper();
    w += FiltroIgual(QStringLiteral("UPPER(NUMERODCTO)"), documento.isEmpty() ? QVariant() : QVariant(documento), params);
    w += FiltroInclusion(QStringLiteral("CODIGOHISTCTB"), Texto("pCodigoHist"), params);
    w += FiltroInclusion(QStringLiteral("CODIGOUSUARIO"), Texto("pCodigoUsuario"), params);
    w += FiltroInclusion(QStringLiteral("CODIGOORIGLCTOCTB"), Texto("pCodigoOrigLctoCtb"), params);
    w += FiltroInclusion(QStringLiteral("CODIGOLOTECTB"), Texto("pCodigoLoteCtb"), params);
    // Hides entries that fall in the user's date range and also have one of the chosen origins. If
    // the origins give no condition, nothing is added, because the dates alone would hide every
    // entry of the range.
    if (FFiltroLctoCtbAtivo) {
        const QString origens = Nutilinclusao::FilterInterval(FFiltroLctoCtb, QStringLiteral("CODIGOORIGLCTOCTB"), params);
        if (!origens.isEmpty())
            w += QStringLiteral(" and not(DATALCTOCTB between %1 and %2 %3) ")
                     .arg(Nutilinclusao::NovoParametro(params, FDataInicialFiltroLctoCtb),
                          Nutilinclusao::NovoParametro(params, FDataFinalFiltroLctoCtb), origens);
    }
    // The assembler receives one line at a time, so all rows of an outer group, and within it of
    // an inner group, must arrive together. The code follows the classification to keep apart two
    // items that share one. Within a pair the order is date and then entry key, or the key alone
    // when pOrdem is not 1.
    const QString ordem = FTipoMescla == 2
        ? QStringLiteral("order by CLASSIFCONTA, DESCRCONTA, CONTACTB, CLASSIFCENTROCUSTO, CODIGOCENTROCUSTO, ")
        : QStringLiteral("order by CLASSIFCENTROCUSTO, DESCRCENTROCUSTO, CODIGOCENTROCUSTO, CLASSIFCONTA, CONTACTB, ");
    // The second half of the union adds a row with key 0 and amount 0 for each balance implanted
    // before the period, so a pair without entries in the period can still open its groups and
    // show its opening balance. The amounts of those balances come from SaldosAnteriores, not from
    // here. Being dated before the period, these rows come first in their pair when ordered by
    // date. The four texts are replaced in a single arg call, so a percent sign inside one is not
    // taken for a placeholder.
    return QStringLiteral(
               "select CHAVELCTOCTB, CODIGOCENTROCUSTO, CLASSIFCENTROCUSTO, DESCRCENTROCUSTO, NATURLCTOCTB, CONTACTB, "
               "CLASSIFCONTA, DESCRCONTA, DATALCTOCTB, VALORLCTOGER, CODIGOESTAB, CODIGOORIGLCTOCTB, CONTACTBDEB, "
               "CONTACTBCRED, CODIGOHISTCTB, COMPLHIST, VALORLCTOCTB, CODIGOUSUARIO from ( "
               "select LG.CHAVELCTOCTB, LG.CODIGOCENTROCUSTO, C.CLASSIFCENTROCUSTO, C.DESCRCENTROCUSTO, LG.NATURLCTOCTB, "
               "LG.CONTACTB, PE.CLASSIFCONTA, COALESCE(EI.DESCRCONTA, PE.DESCRCONTA) DESCRCONTA, LG.DATALCTOCTB, "
               "%1 VALORLCTOGER, LC.CODIGOEMPRESA, LC.CODIGOESTAB, LC.TIPOLANCAMENTO, LC.CODIGOORIGLCTOCTB, LC.CONTACTBDEB, "
               "LC.CONTACTBCRED, LC.CODIGOHISTCTB, LC.COMPLHIST, LC.VALORLCTOCTB, LC.CODIGOUSUARIO, LC.NUMERODCTO, "
               "LC.CODIGOLOTECTB "
               "from LCTOGER LG "
               "inner join LCTOCTB LC on LC.CODIGOEMPRESA = LG.CODIGOEMPRESA and LC.CHAVELCTOCTB = LG.CHAVELCTOCTB "
               "inner join CENTROCUSTO C on C.CODIGOEMPRESA = LG.CODIGOEMPRESA and C.CODIGOCENTROCUSTO = LG.CODIGOCENTROCUSTO "
               "inner join PLANOESPEC PE on PE.CODIGOEMPRESA = LG.CODIGOEMPRESA and PE.CONTACTB = LG.CONTACTB "
               "left join PLANOESPECIDIOMA EI on EI.CODIGOEMPRESA = LG.CODIGOEMPRESA and EI.CONTACTB = LG.CONTACTB "
               "and EI.CODIGOIDIOMA = :pIdioma "
               "where LG.CODIGOEMPRESA = :pEmpresa and LG.DATALCTOCTB between :pIni and :pFim and %1 <> 0 "
               "union all "
               "select cast(0 as integer), ISG.CODIGOCENTROCUSTO, C.CLASSIFCENTROCUSTO, C.DESCRCENTROCUSTO, ISC.NATUREZASALDO, "
               "ISG.CONTACTB, PE.CLASSIFCONTA, PE.DESCRCONTA, ISC.DATASALDO, cast(0 as numeric(14,2)), ISG.CODIGOEMPRESA, "
               "ISG.CODIGOESTAB, ISG.TIPOLANCAMENTO, cast('' as varchar(2)), cast(0 as bigint), cast(0 as bigint), "
               "cast(0 as smallint), cast('' as varchar(300)), cast(0 as numeric(18,2)), ISG.CODIGOUSUARIO, "
               "cast('' as varchar(20)), cast(null as integer) "
               "from IMPLSALDOGER ISG "
               "inner join IMPLSALDOCTB ISC on ISC.CODIGOEMPRESA = ISG.CODIGOEMPRESA and ISC.CODIGOESTAB = ISG.CODIGOESTAB "
               "and ISC.CODIGOMOEDA = ISG.CODIGOMOEDA and ISC.TIPOLANCAMENTO = ISG.TIPOLANCAMENTO and ISC.CONTACTB = ISG.CONTACTB "
               "inner join CENTROCUSTO C on C.CODIGOEMPRESA = ISG.CODIGOEMPRESA and C.CODIGOCENTROCUSTO = ISG.CODIGOCENTROCUSTO "
               "inner join PLANOESPEC PE on PE.CODIGOEMPRESA = ISG.CODIGOEMPRESA and PE.CONTACTB = ISG.CONTACTB "
               "where ISG.CODIGOEMPRESA = :pEmpresa and ISC.DATASALDO < :pIni and ISG.CODIGOMOEDA = :pMoedaSaldo "
               ") TAB where CODIGOEMPRESA = :pEmpresa and TIPOLANCAMENTO in ('LN', 'LS')%2 %3%4CHAVELCTOCTB")
        .arg(valor, w, ordem, FOrdem == 1 ? QStringLiteral("DATALCTOCTB, ") : QString());
}

QHash<QPair<qint64, qint64>, TVornDPConsultaRazaoGer::Saldo> TVornDPConsultaRazaoGer::SaldosAnteriores(bool filtrarCentros) const
{
    // Returns debits and credits before the period per cost centre and account, from three
    // sources: entries, implanted balances and closings. It follows the branch, account and, if
    // asked, cost centre filters, plus the user's entry filter. The limits on amount, document,
    // history, user, origin and lot narrow the listed lines but not these balances.
    QVariantMap params{{QStringLiteral("pEmpresa"), FCodigoEmpresa}, {QStringLiteral("pIni"), Data(FDataInicial)},
                       {QStringLiteral("pMoedaSaldo"), FGerarSaldoMoedaFuncional ? FCodigoMoeda : 0}};
    // the filters of each part on its own columns
    auto filtros = [&](const QString& a) {
        // Called once for each part of the union with that part's alias. Each call adds its own
        // parameters to the shared map, so the statement must run with this same map.
        QString f = FiltroInclusion(a + QStringLiteral(".CODIGOESTAB"), FCodEstab, params);
        f += Inclusao(a + QStringLiteral(".CONTACTB"), FContaCtb, params);
        if (filtrarCentros)
            f += Inclusao(a + QStringLiteral(".CODIGOCENTROCUSTO"), FCodCentroCusto, params);
        return f;
    };
    const QString valor = FGerarSaldoMoedaFuncional ? QStringLiteral("LG.VALORLCTOGERMOEDA") : QStringLiteral("LG.VALORLCTOGER");
    QString ocultas;   // lines the user's entry filter hides
    if (FFiltroLctoCtbAtivo) {
        // The same rule as in SqlLancamentos, on the columns of this statement. If the two
        // differed, an entry hidden from the lines could still count in the opening balance.
        const QString origens = Nutilinclusao::FilterInterval(FFiltroLctoCtb, QStringLiteral("LC.CODIGOORIGLCTOCTB"), params);
        if (!origens.isEmpty())
            ocultas = QStringLiteral(" and not(LG.DATALCTOCTB between %1 and %2 %3)")
                          .arg(Nutilinclusao::NovoParametro(params, FDataInicialFiltroLctoCtb),
                               Nutilinclusao::NovoParametro(params, FDataFinalFiltroLctoCtb), origens);
    }
    // The branch of a managerial line is taken from its accounting entry, which is why the
    // filter's LG.CODIGOESTAB is replaced by LC.CODIGOESTAB. Implanted balances are read for
    // currency 0, or for the functional currency when that is in use, so they match the column
    // chosen for the entries.
    const QString sql =
        QStringLiteral(
            "select CODIGOCENTROCUSTO, CONTACTB, NATURLCTOCTB, sum(VALOR) VALOR from ( "
            "select LG.CODIGOCENTROCUSTO, LG.CONTACTB, LG.NATURLCTOCTB, %1 VALOR from LCTOGER LG "
            "inner join LCTOCTB LC on LC.CODIGOEMPRESA = LG.CODIGOEMPRESA and LC.CHAVELCTOCTB = LG.CHAVELCTOCTB "
            "where LG.CODIGOEMPRESA = :pEmpresa and LG.DATALCTOCTB < :pIni and LC.TIPOLANCAMENTO in ('LN', 'LS') "
            "and %1 <> 0%2%3 "
            "union all "
            "select ISG.CODIGOCENTROCUSTO, ISG.CONTACTB, ISC.NATUREZASALDO, ISG.VALORSALDOGER from IMPLSALDOGER ISG "
            "inner join IMPLSALDOCTB ISC on ISC.CODIGOEMPRESA = ISG.CODIGOEMPRESA and ISC.CODIGOESTAB = ISG.CODIGOESTAB "
            "and ISC.CODIGOMOEDA = ISG.CODIGOMOEDA and ISC.TIPOLANCAMENTO = ISG.TIPOLANCAMENTO and ISC.CONTACTB = ISG.CONTACTB "
            "where ISG.CODIGOEMPRESA = :pEmpresa and ISC.DATASALDO < :pIni and ISG.CODIGOMOEDA = :pMoedaSaldo "
            "and ISG.TIPOLANCAMENTO in ('LN', 'LS') and ISG.VALORSALDOGER <> 0%4 "
            "union all "
            "select Z.CODIGOCENTROCUSTO, Z.CONTACTB, Z.NATURLCTOGER, Z.VALORZERAGER from %5 Z "
            "where Z.CODIGOEMPRESA = :pEmpresa and Z.DATAZERAGER < :pIni%6 "
            ") X group by CODIGOCENTROCUSTO, CONTACTB, NATURLCTOCTB")
            .arg(valor, filtros(QStringLiteral("LG")).replace(QStringLiteral("LG.CODIGOESTAB"), QStringLiteral("LC.CODIGOESTAB")),
                 ocultas, filtros(QStringLiteral("ISG")),
                 FGerarSaldoMoedaFuncional ? QStringLiteral("ZERAMENTOGERMOEDA") : QStringLiteral("ZERAMENTOGER"),
                 filtros(QStringLiteral("Z")));
    QHash<QPair<qint64, qint64>, Saldo> saldos;
    auto c = ConexaoHost().ExecuteQuery(sql, params);
    while (c->Next()) {
        Decimal v;
        // When the cursor cannot give the value as a decimal, it is read from its text.
        if (!c->ValorDecimal(3, v))
            v = Decimal::FromText(c->Value(3).toString());
        // The statement groups by nature, so a pair can come in more than one row, and each adds
        // to its own side. A row of nature 1 with 150.00 and another nature with 40.00 for the
        // same pair leave deb 150.00 and cred 40.00. Any nature other than 1 counts as credit.
        Saldo& s = saldos[{c->Value(0).toLongLong(), c->Value(1).toLongLong()}];
        (c->Value(2).toInt() == 1 ? s.deb : s.cred) += Nutil::RoundValor(v);
    }
    return saldos;
}

void TVornDPConsultaRazaoGer::CalcularSaldosAnteriores(Execucao& e)
{
    // The inner balances respect the cost centre filter, because an inner group is one exact pair.
    e.saldoInterno = SaldosAnteriores(true);
    // the outer group of grouping 2 (the account) is not narrowed by the cost-centre filter
    const bool mesmaBase = FTipoMescla == 1 || FCodCentroCusto.isEmpty();
    // The second query runs just for grouping 2 with a cost centre filter. Suppose account 10 has
    // 100 in centre 1 and 50 in centre 2, and centre 1 is selected: the inner group opens with
    // 100, the account with 150. In the other cases the sums already read are enough.
    const QHash<QPair<qint64, qint64>, Saldo> base = mesmaBase ? e.saldoInterno : SaldosAnteriores(false);
    for (auto it = base.cbegin(); it != base.cend(); ++it) {
        // Folds the pairs into the outer code. Debits and credits stay apart here because the side
        // they are netted on depends on the nature of the group, known when novoGrupo builds it.
        Saldo& s = e.saldoExterno[FTipoMescla == 2 ? it.key().second : it.key().first];
        s.deb += it->deb;
        s.cred += it->cred;
    }
}

void TVornDPConsultaRazaoGer::LerZeramentos(Execucao& e)
{
    const bool moeda = FGerarSaldoMoedaFuncional;
    QVariantMap params{{QStringLiteral("pEmpresa"), FCodigoEmpresa}, {QStringLiteral("pIni"), Data(FDataInicial)},
                       {QStringLiteral("pFim"), Data(FDataFinal)}};
    // The branch, account and cost centre filters match those of the lines, so a closing cannot
    // bring in a pair the selection left out.
    QString w = FiltroInclusion(QStringLiteral("CODIGOESTAB"), FCodEstab, params);
    w += Inclusao(QStringLiteral("CONTACTB"), FContaCtb, params);
    w += Inclusao(QStringLiteral("CODIGOCENTROCUSTO"), FCodCentroCusto, params);
    // The functional currency table is read with a fixed origin of 1 in place of ORIGEMDADO.
    // Within one pair the closings come by branch, which is the order in which they are listed and
    // added to the balance.
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select CODIGOCENTROCUSTO, CONTACTB, CODIGOESTAB, DATAZERAGER, NATURLCTOGER, VALORZERAGER, %1 ORIGEMDADO "
                       "from %2 where CODIGOEMPRESA = :pEmpresa and DATAZERAGER between :pIni and :pFim%3 "
                       "order by CODIGOCENTROCUSTO, CODIGOESTAB")
            .arg(moeda ? QStringLiteral("cast(1 as smallint)") : QStringLiteral("ORIGEMDADO"),
                 moeda ? QStringLiteral("ZERAMENTOGERMOEDA") : QStringLiteral("ZERAMENTOGER"), w),
        params);
    while (c->Next()) {
        Decimal v;
        if (!c->ValorDecimal(5, v))
            v = Decimal::FromText(c->Value(5).toString());
        Execucao::Zeramento z{c->Value(2).toInt(), c->Value(3).toDate(), c->Value(1).toLongLong(), c->Value(0).toLongLong(),
                              c->Value(4).toInt(), v, c->Value(6).toInt()};
        // Centre first, then account: the order DepoisSaldoInterno searches with.
        e.zeramentos[{z.centro, z.conta}].push_back(z);
    }
}

void TVornDPConsultaRazaoGer::LerLookups(Execucao& e)
{
    // Histories and users are loaded whole, once, so the loop over the lines finds them in memory
    // instead of querying for each row.
    auto h = Nutildb::AbrirSQL(QStringLiteral("select CODIGOHISTCTB ,DESCRHISTCTB from HISTORICOCTB order by CODIGOHISTCTB"));
    for (h->First(); !h->Eof(); h->Next())
        e.historicos.insert(h->Fields(0)->AsInteger(), h->Fields(1)->AsString());
    auto u = Nutildb::AbrirSQL(QStringLiteral("select CODIGOUSUARIO ,NOMEUSUARIO from USUARIO order by CODIGOUSUARIO"));
    // Cut to 20 characters, the size of the Usuario field in the result.
    for (u->First(); !u->Eof(); u->Next())
        e.usuarios.insert(u->Fields(0)->AsInteger(), Nutil::Capitalize(u->Fields(1)->AsString()).left(20));
    // Accounts and cost centres each have their own configuration of natures; novoGrupo picks one
    // according to the kind of group it is building.
    e.naturezaPlano = TnCfgPlanoNatureza::Ler(QStringLiteral("CFGPLANOESPEC"), FCodigoEmpresa);
    e.naturezaCentro = TnCfgPlanoNatureza::Ler(QStringLiteral("CFGCENTROCUSTO"), FCodigoEmpresa);
}

// ---- run

void TVornDPConsultaRazaoGer::Executar()
{
    TnDMPowerParam::Executar();
    LerParametros();
    // The filter counts as active when it is switched on and its dates and origins could be
    // loaded; the loading is skipped when it is off. The result is kept for the statements and for
    // the notice shown after the run.
    FFiltroLctoCtbAtivo = Vornsfuncoes_u::FiltroLctoCtbAtivo()
        && Vornsfuncoes_u::CarregarFiltroLctoCtbAtivo(FDataInicialFiltroLctoCtb, FDataFinalFiltroLctoCtb, FFiltroLctoCtb);
    // The reference is optional: without a report FReport is null, and Montar then makes no check
    // for cancelling through it.
    FReport = Nutilobjeto::ObterOpcional<TnrwReport>(Texto("pReferReport"));
    Execucao e;
    e.apelido = std::make_unique<TnApelidoEstab>(FCodigoEmpresa);
    e.exportacao = std::make_unique<TnExportacaoArquivos>(QStringLiteral("Razao_Contas_Gerenciais_"));
    TnClientDataSet& r = *nClientDataSet;
    r.DisableControls();
    // The previous result is emptied after the controls are disabled, so the grid does not follow
    // the rows being removed and loaded.
    r.EmptyDataSet();
    // Runs on every way out, including an exception from the statements, so the grid is not left
    // disabled or in the middle of a load.
    auto fim = qScopeGuard([&] {
        r.TerminarCarga();
        r.First();
        r.EnableControls();
    });
    if (Form())
        SetProgressoTotal(0, QStringLiteral("Buscando Lançamentos Gerenciais..."));
    Montar(e);
    // The load ends here so that the exporter gets a finished dataset. The guard ends it again on
    // the way out, so TerminarCarga has to accept a second call.
    r.TerminarCarga();
    e.exportacao->Finalizar(r, this);
}

void TVornDPConsultaRazaoGer::Montar(Execucao& e)
{
    QVariantMap params;
    const QString sql = SqlLancamentos(params);
    Nutildb::TnResultadoSQL cur(Nutildb::ExecutarSQLFDSQLite(sql, params));
    TnClientDataSet& c = *cur;
    // Without any row there are no groups, so the balances, closings and lookups are not read and
    // the result stays empty.
    if (c.IsEmpty())
        return;
    e.apelido->Apelido(0);
    CalcularSaldosAnteriores(e);
    LerZeramentos(e);
    LerLookups(e);
    // The fields are looked up by name once, before the loop, and then read through pointers for
    // each row.
    auto campo = [&c](const char* nome) { return c.FieldByName(QLatin1String(nome)); };
    TField *CHAVE = campo("CHAVELCTOCTB"), *CENTRO = campo("CODIGOCENTROCUSTO"), *CLASSIFCENTRO = campo("CLASSIFCENTROCUSTO"),
           *DESCRCENTRO = campo("DESCRCENTROCUSTO"), *NATUR = campo("NATURLCTOCTB"), *CONTA = campo("CONTACTB"),
           *CLASSIFCONTA = campo("CLASSIFCONTA"), *DESCRCONTA = campo("DESCRCONTA"), *DATA = campo("DATALCTOCTB"),
           *VALOR = campo("VALORLCTOGER"), *ESTAB = campo("CODIGOESTAB"), *ORIGEM = campo("CODIGOORIGLCTOCTB"),
           *DEB = campo("CONTACTBDEB"), *CRED = campo("CONTACTBCRED"), *HIST = campo("CODIGOHISTCTB"), *COMPL = campo("COMPLHIST"),
           *VALORCTB = campo("VALORLCTOCTB"), *USUARIO = campo("CODIGOUSUARIO");
    const TMapClientDataSet& m = *FMap;
    const bool mescla2 = FTipoMescla == 2;
    // The output is declared before the assembler that refers to it, so it is also destroyed after
    // it. The link back is made right after both exist.
    Saida saida(*this, e);
    TVornRazaoDoisNiveis montagem(saida);
    saida.montagem = &montagem;
    // This and the next helper read the row the cursor is on, so their result changes with each
    // Next and has to be copied to be kept.
    auto itemCentro = [&] { return Execucao::Item{CENTRO->AsLargeInt(), CLASSIFCENTRO->AsString(), DESCRCENTRO->AsString()}; };
    auto itemConta = [&] { return Execucao::Item{CONTA->AsLargeInt(), CLASSIFCONTA->AsString(), DESCRCONTA->AsString()}; };
    // a group of the current line: the account's or the cost centre's label, nature and balance before
    auto novoGrupo = [&](int nivel) {
        // The same test as in Cabecalho; the two must agree, or the header would name one kind
        // while the label and balance came from the other.
        const bool conta = (nivel == 1) == mescla2;
        const Execucao::Item i = conta ? itemConta() : itemCentro();
        TnGrupoRazao g;
        g.chave = QString::number(i.codigo);
        // Code 110 with classification 1.1.01 and description Caixa gives "110 - 1.1.01   Caixa".
        // Cabecalho puts the kind of group in front.
        g.rotulo = QStringLiteral("%1 - %2   %3").arg(i.codigo).arg(i.classif, i.descr);
        g.natureza = (conta ? e.naturezaPlano : e.naturezaCentro).NaturezaGrupo(i.classif);
        // A code missing from the maps yields an empty Saldo, so a group without earlier movement
        // opens at zero.
        Saldo s;
        if (nivel == 1)
            s = e.saldoExterno.value(i.codigo);
        else
            s = e.saldoInterno.value({CENTRO->AsLargeInt(), CONTA->AsLargeInt()});
        // Netted on the group's own side, then converted once. Debits of 150 and credits of 40
        // give 110 for nature 1 and -110 for the other nature, so a negative balance means the
        // group stands opposite to its nature.
        g.saldo = Converter(g.natureza == 1 ? s.deb - s.cred : s.cred - s.deb);
        return g;
    };
    // Tested in the loop, not in the statement, and without regard to case. A line that does not
    // contain the text is skipped before it reaches the assembler: it opens no group and does not
    // move the running balance, while the opening balance still covers all earlier entries.
    const QString complemento = Texto("pComplementoHist").toUpper();
    const qint64 total = c.RecordCount();
    if (Form())
        SetProgressoTotal(total, QStringLiteral("Processando Lançamentos Gerenciais..."));
    qint64 n = 0;
    for (c.First(); !c.Eof(); c.Next()) {
        // Counted before the complement test, so skipped lines also advance the progress and it
        // can reach the total.
        ++n;
        if (Form())
            IncProgressoTotal();
        // Cancelling returns without an exception, so Executar still finishes the load and the
        // export with the rows written so far.
        if (FReport && FReport->CSLShowProgress(n, total)) {
            SetCancelado(true);
            return;   // the open groups stay without their final rows
        }
        if (!complemento.isEmpty() && !COMPL->AsString().toUpper().contains(complemento))
            continue;
        const QString centro = CENTRO->AsString(), conta = CONTA->AsString();
        // The new pair is filled before Linha, which may close the old groups and open the new
        // ones in that one call. Closing rows read centro and conta, opening rows read centroNovo
        // and contaNovo, so both pairs must be right at that moment.
        e.centroNovo = itemCentro();
        e.contaNovo = itemConta();
        // Outer key first, then inner key, as texts of the same codes novoGrupo puts in chave. The
        // callback is passed along so that the assembler can build a group from the current row
        // when it needs one.
        montagem.Linha(mescla2 ? conta : centro, mescla2 ? centro : conta, DATA->AsDate(), novoGrupo);
        const int natureza = NATUR->AsInteger();
        const Decimal v = Converter(VALOR->AsDecimal());
        // Comes after Linha, so the amount goes to the group this line belongs to, and before the
        // Saldo cell is filled, so the balance shown includes the line.
        montagem.Movimentar(natureza, v);
        // Ordem is not set on entry rows; the drawing code takes an unset Ordem to mean an
        // ordinary line.
        LinhaRazao l(m.colunas);
        l.Set(m.Data, DATA->AsDate());
        l.Set(m.Sequencia, CHAVE->AsLargeInt());
        // Without a history code, or with one missing from the table, the cell stays unset and the
        // complement is not shown either.
        if (!HIST->IsNull())
            if (auto h = e.historicos.constFind(HIST->AsInteger()); h != e.historicos.constEnd())
                l.Set(m.Historico, QStringLiteral("  ") + Nutil::MontarHist(*h, COMPL->AsString()));
        // The contra account is the other side of the entry. With debit 10 and credit 20, a line
        // of account 10 shows 20 and a line of account 20 shows 10. Null counts as 0, so an entry
        // with one side shows none, and neither does a line whose account is on neither side.
        const qint64 deb = DEB->IsNull() ? 0 : DEB->AsLargeInt(), cred = CRED->IsNull() ? 0 : CRED->AsLargeInt();
        if (CONTA->AsLargeInt() == deb && cred != 0)
            l.Set(m.Contrapartida, cred);
        else if (CONTA->AsLargeInt() == cred && deb != 0)
            l.Set(m.Contrapartida, deb);
        l.Set(m.Valor, TVornRazaoDoisNiveis::Formatar(v, natureza));
        l.Set(m.Saldo, TVornRazaoDoisNiveis::Formatar(montagem.Interno().saldo, montagem.Interno().natureza));
        if (!ESTAB->IsNull()) {
            l.Set(m.CodigoEstab, ESTAB->AsInteger());
            l.Set(m.Filial, e.apelido->Apelido(ESTAB->AsInteger()));
        }
        if (!USUARIO->IsNull())
            l.Set(m.Usuario, e.usuarios.value(USUARIO->AsInteger()));
        l.Set(m.Origem, ORIGEM->AsString());
        // Moved forward only after Linha has closed the old groups. Done earlier, the final
        // balance and the closings would be looked up under the new line's codes.
        e.centro = e.centroNovo;
        e.conta = e.contaNovo;
        Saida::Item(l, m.ContaCtb, m.ClassifConta, m.DescrConta, e.conta);
        Saida::Item(l, m.CodigoCentroCusto, m.ClassifCentroCusto, m.DescrCentroCusto, e.centro);
        // The amount of the whole entry, beside this line's share of it. An entry of 1000 split
        // into 600 and 400 gives two lines with 1000 here and 600 and 400 in ValorLctoGer, so
        // adding up this column would count the entry twice.
        l.Set(m.ValorLctoCtb, Converter(VALORCTB->AsDecimal()));
        l.Set(m.ValorLctoGer, v);
        l.Set(m.NaturezaLctoGer, natureza);
        saida.Postar(l);
    }
    // Closes the groups still open after the last row; no further line arrives to do it, and the
    // last account and cost centre would end without their final balances.
    montagem.Finalizar();
}

void TVornDPConsultaRazaoGer::DepoisExecutareFecharTransacao()
{
    TnDMPowerParamGrid::DepoisExecutareFecharTransacao();
    // Shown after the run because hidden entries are missing from the lines and the balances, and
    // nothing in the rows themselves tells the user so.
    if (FFiltroLctoCtbAtivo)
        nMessageDlg(Woconsts::VornSRelatorioFiltrosAtivos(), TnTipoDlg::Informacao, {QStringLiteral("Ok")});
}

// ---- the grid and its actions

void TVornDPConsultaRazaoGer::DepoisConfigurar(Nutilform::TnForm* form)
{
    // The base configures first, and it also gets the call when there is no form; what follows
    // needs one.
    TnDMPowerParamGrid::DepoisConfigurar(form);
    if (!form)
        return;
    if (Nutilform::EhFrmVisual(form)) {
        TnAction* cadastro = Nutilform::CriarBotaoAcao(form, QStringLiteral("actCadastroLctoGer"), QStringLiteral("Cadastro"),
                                                       QStringLiteral("Cadastro de Lançamentos Gerenciais"),
                                                       QStringLiteral("Ctrl+Return"), 160, [this](TnAction&) { AbrirLctoGer(); });
        Nutilform::CriarBotaoAcao(form, QStringLiteral("actExibirRelatorioLctoCtb"), QStringLiteral("Relatório"),
                                  QStringLiteral("Imprimir Dados da Consulta"), QStringLiteral("F6"), 50,
                                  [this](TnAction&) { actExibirRelatorioLctoCtb(); });
        Nutilform::CriarBotaoAcao(form, QStringLiteral("actAbrirNovoLctoCtb"), QStringLiteral("Novo Lancamento"),
                                  QStringLiteral("Criar novo Lançamento Baseado no atual"), QStringLiteral("Ctrl+I"), 161,
                                  [this](TnAction&) { actAbrirNovoLctoCtb(); });
        Nutilform::TnPopupMenu* menu = form->CriarPopupMenu(QStringLiteral("pmGrid"), QStringLiteral("nDBGrid"));
        // The menu item is tied to the button's action by name, so both open the register in the
        // same way.
        menu->AddItem(QStringLiteral("Exibir cadastro do lançamento contábil"), cadastro->Name);
    }
    form->EsconderActions();
}

void TVornDPConsultaRazaoGer::ConfigurarDBGrid(Nutilform::TnGrade* grade)
{
    TnDMPowerParamGrid::ConfigurarDBGrid(grade);
    if (!grade)
        return;
    grade->SetEditavel(false);
    // The rows make sense just in the order they were written: header, opening balance, lines with
    // a running balance, final balance. Sorting by a column would separate lines from their groups
    // and make the running balance meaningless.
    grade->SetOrdenavel(false);
}

void TVornDPConsultaRazaoGer::nDBGridDblClick(Nutilform::TnGrade*)
{
    AbrirLctoGer();
}

// Headers bold (the outer one on money green), balances bold in the balance column.
void TVornDPConsultaRazaoGer::nDBGridDrawDataCell(Nutilform::TnGrade*, TField* campo, TnEstilo& estilo)
{
    TnClientDataSet& r = *nClientDataSet;
    // Entry rows have no Ordem and keep the default style, as does an empty or closed result.
    if (!r.Active() || r.IsEmpty() || FMap->Ordem->IsNull())
        return;
    TVornRazaoDoisNiveis::EstiloCelula(FMap->Ordem->AsInteger(), campo == FMap->Saldo, estilo);
}

void TVornDPConsultaRazaoGer::PerguntarRecalcular(const QString& pergunta)
{
    // The answer is the position of the button, so 0 is "Sim". Executar reads the parameters
    // again, so the new result follows what they hold now, which may differ from the run that is
    // on screen.
    if (nMessageDlg(pergunta, TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")}, 0) == 0)
        Executar();
}

namespace {
// The split's lines as text, in key order: what a change is told by.
QStringList LinhasDoSplit(TnClientDataSet& ds)
{
    // Joins nature, account, cost centre and amount of each line, such as "1|110|5|600.00".
    // Sorting the texts makes a mere change in row order compare as equal, while an added, removed
    // or edited line does not. A closed dataset gives an empty list.
    QStringList l;
    if (!ds.Active())
        return l;
    // The walk moves the cursor of a dataset that a form may be showing, so the position is kept
    // and restored if it is still valid.
    const TBookmark marca = ds.GetBookmark();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList v;
        for (const char* c : {"NATURLCTOCTB", "CONTACTB", "CODIGOCENTROCUSTO", "VALORLCTOGER"})
            if (TField* f = ds.FindField(QLatin1String(c)))
                v << f->AsString();
        l << v.join(u'|');
    }
    if (ds.BookmarkValid(marca))
        ds.GotoBookmark(marca);
    l.sort();
    return l;
}
} // namespace

void TVornDPConsultaRazaoGer::AbrirLctoGer()
{
    TnClientDataSet& r = *nClientDataSet;
    const TMapClientDataSet& m = *FMap;
    // Headers, balances and separators leave Sequencia unset, so this stops the action on rows
    // that belong to no entry.
    if (!r.Active() || r.IsEmpty() || m.Sequencia->IsNull())
        return;
    // the register opens the logged company's entries only
    if (!VornAbrirLctoCtbIndividual::EmpresaLogadaConfere(FCodigoEmpresa))
        return;
    // Declared outside the block so that the module and its selection entries are already gone
    // when the user is asked and the query runs again.
    bool mudou = false;
    {
        auto* dm = dynamic_cast<TVornDMLctoGer*>(Nutilform::CriarDM(kClasseLctoGer, nullptr, kSufixoLctoGer));
        if (!dm)
            throw Exception(QStringLiteral("O cadastro dos lançamentos gerenciais não está disponível."));
        // Destroys the module and removes both selection entries even if opening or showing it
        // throws; entries left behind could steer the next screen that reads the selection.
        auto liberar = qScopeGuard([] {
            Nutilform::DestruirDM(kClasseLctoGer, kSufixoLctoGer);
            SelecaoAtual().Delete(kChave);
            SelecaoAtual().Delete(kConta);
        });
        dm->SetVerificaSelecaoManual(QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB;CONTACTB"));
        SelecaoAtual().Add(kChave, m.Sequencia->AsLargeInt());
        SelecaoAtual().Add(kConta, m.ContaCtb->AsLargeInt());
        // Set by name from the current row before the module is opened. The names are plain texts,
        // so renaming a property in the other class would not be noticed when compiling here.
        const std::pair<const char*, QVariant> propriedades[] = {
            {"CodigoEmpresa", FCodigoEmpresa},
            {"DataLctoCtb", m.Data->AsDate()},
            {"ChaveLctoCtb", m.Sequencia->AsLargeInt()},
            {"ContaCtb", m.ContaCtb->AsLargeInt()},
            {"ValorLctoCtb", QVariant::fromValue(m.ValorLctoCtb->AsDecimal())},
            {"ValorLctoGer", QVariant::fromValue(m.ValorLctoGer->AsDecimal())},
            {"NaturLctoCtb", m.NaturezaLctoGer->AsInteger()},
        };
        for (const auto& [nome, valor] : propriedades)
            TnDM::SetRttiProperty(dm, QLatin1String(nome), valor);
        dm->SetModoFetch(0);
        dm->Abrir();
        // Taken after opening and before the form is shown, so the comparison afterwards covers
        // exactly what was done in the form.
        const QStringList antes = LinhasDoSplit(*dm->nClientDataSet);
        Nutilform::TnForm* form = dm->Form() ? dm->Form() : dm->CriarForm();
        dm->MostrarParams();
        if (form)
            // the typed row saved or cancelled too
            form->ConfigurarActionForm(Nutilform::nafEdit | Nutilform::nafDelete | Nutilform::nafInsert | Nutilform::nafPost
                                       | Nutilform::nafCancel);
        // The call returns when the user closes the form; the module is still alive then, and its
        // lines can be read again.
        Nutilform::ShowFormModal(dm);
        // every line compared, not only the current one
        mudou = LinhasDoSplit(*dm->nClientDataSet) != antes;
    }
    if (mudou)
        PerguntarRecalcular(kPerguntaSplit);
}

void TVornDPConsultaRazaoGer::actAbrirNovoLctoCtb()
{
    TnClientDataSet& r = *nClientDataSet;
    if (!r.Active() || r.IsEmpty() || FMap->Sequencia->IsNull())
        return;
    // The recalculation is offered only when the call reports true; otherwise the result on screen
    // stays as it is.
    if (VornAbrirLctoCtbIndividual::Abrir(FCodigoEmpresa, FMap->Sequencia->AsLargeInt(), true))
        PerguntarRecalcular(Woconsts::VornSCalcSaldosRazaoContasCtb());
}

// ---- printing

void TVornDPConsultaRazaoGer::actExibirRelatorioLctoCtb()
{
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active() || ds.IsEmpty())
        return;
    // The report works on this same dataset, so the position is kept and the grid is disconnected
    // until it has finished.
    const TBookmark marca = ds.GetBookmark();
    ds.DisableControls();
    // Stays null while nothing fails. The message is kept here instead of letting the exception
    // pass, so the position and the controls are restored before the error is raised again with
    // its explanation.
    QString erro;
    try {
        const int modo = nMessageDlg(QStringLiteral("Informe o Modo de Impressão..."), TnTipoDlg::Confirmacao,
                                     {QStringLiteral("Gráfico"), QStringLiteral("Texto"), QStringLiteral("Cancelar")}, 0);
        // 0 is graphic and 1 is text; "Cancelar" gives 2 and goes straight to the restoring steps.
        if (modo == 0 || modo == 1) {
            // Report parameters are texts, so the dataset travels as the text of this handle. It
            // stays in scope until ShowReport returns.
            Nutilobjeto::TnHandle<TnClientDataSet> handle(&ds);
            TnParesRelatorio pares;
            for (const char* alias : {"pDataInicial", "pDataFinal", "pTipoMesclarPlano", "pCodigoEmpresa", "pCodigoEstab",
                                      "pCodigoCentroCusto", "pContaCtb"})
                pares.push_back({QLatin1String(alias),
                                 Nutilform::EdFindFieldControl(npqPowerParam, QLatin1String(alias)).GetAsString()});
            pares.push_back({QStringLiteral("pClientRefer"), handle.Texto()});
            // The report receives the button position plus one: "1" for graphic and "2" for text.
            pares.push_back({QStringLiteral("ReportFor"), modo == 0 ? QStringLiteral("1") : QStringLiteral("2")});
            for (const char* alias : {"pImpFolhaInicial", "pTotalDebCred", "pChaveLcto"})
                pares.push_back({QLatin1String(alias), QStringLiteral("1")});
            ShowReport(kRelatorio, pares);
        }
    } catch (const Exception& e) {
        erro = e.Message();
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    if (ds.BookmarkValid(marca))
        ds.GotoBookmark(marca);
    ds.EnableControls();
    if (!erro.isNull())
        throw Exception(QStringLiteral("Problema ao imprimir os dados da consulta!\r\nErro: ") + erro);
}

void TVornDPConsultaRazaoGer::RegistrarRelatorio()
{
    // The model is registered under the name that ShowReport asks for, and its columns refer to
    // the result's fields by name, so a field renamed in kCampos must be renamed here. Valor and
    // Saldo print the formatted text with the side. The widths add up to 134, which is why the
    // page is set to landscape.
    TnModeloRelatorio m;
    m.nome = kRelatorio;
    m.titulo = QStringLiteral("Razão de Contas Contábeis Gerencial");
    m.paisagem = true;
    m.colunas = {
        {QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy"), 10, false},
        {QStringLiteral("Sequencia"), QStringLiteral("Seqüência"), QString(), 10, false},
        {QStringLiteral("Historico"), QStringLiteral("Histórico"), QString(), 50, false},
        {QStringLiteral("Contrapartida"), QStringLiteral("Contrapartida"), QString(), 12, false},
        {QStringLiteral("Filial"), QStringLiteral("Filial"), QString(), 8, false},
        {QStringLiteral("Valor"), QStringLiteral("Valor"), QString(), 22, false},
        {QStringLiteral("Saldo"), QStringLiteral("Saldo"), QString(), 22, false},
    };
    Nutilrelatorio::RegistrarModelo(m);
}

void TVornDPConsultaRazaoGer::RemoverRelatorio()
{
    // Removed under the same constant it was registered with, so the two cannot drift apart.
    Nutilrelatorio::RemoverModelo(kRelatorio);
}
