// Ledger by activity: parameters, the activity rows statement, the balances before the period,
// the two-level assembly into the result and the new entry from a row.
#include "core/queries/VornDPConsultaRazaoAtiv_U.h"

#include "core/queries/VornCamposResultado_U.h"
#include "core/queries/VornRazaoDoisNiveis_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/data/NFieldMapper_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutilsomavalor_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NBotaoAcao_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFormVisual_U.h"
#include "host/framework/NGrade_U.h"
#include "host/framework/NSaidaValorMinMax_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NAnaliticosSelecao_U.h"
#include "host/product/NApelidoEstab_U.h"
#include "host/product/NUtilNaturezaGrupoContaPlanoEspecifico_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Woconsts_U.h"
#include "posting/VornAbrirLctoCtbIndividual_U.h"

#include <QScopeGuard>
#include <algorithm>

namespace {
// Builds a ledger of activity entries in two levels, activity then account or the reverse, with
// opening and closing balances. Executar reads the parameters into members, loads the user's entry
// filter and empties the result; Montar runs the statement, loads the earlier balances and
// lookups, and passes the rows in statement order to TVornRazaoDoisNiveis, which calls back into
// Saida for the rows at group boundaries. Execucao carries what Montar and Saida share during one
// run, and FMap keeps the result's fields bound. LerParametros has to come before the statement
// builders, because they read the members it sets.
const QString kClasse = QStringLiteral("TVornDPConsultaRazaoAtiv");


// Amounts shown as text take one of the money range with separators and side.
constexpr int kTextoValor = 30;
// TMapClientDataSet pairs this table with its own list by position, so a field added, removed or
// moved here must change there as well. Valor and Saldo hold formatted text; the numbers behind
// them are in ValorLctoCtb, ValorLctoAtiv and NaturezaLctoAtiv.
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
    {"CodigoAtividade", ftLargeint, 0, nullptr, "CODIGOATIVDIF", false},
    {"DescrAtividade", ftString, 50, nullptr, nullptr, false},
    {"ValorLctoCtb", ftFMTBcd, 2, nullptr, nullptr, false},
    {"ValorLctoAtiv", ftFMTBcd, 2, nullptr, nullptr, false},
    {"NaturezaLctoAtiv", ftInteger, 0, nullptr, nullptr, false},
};

using Vornrazaodoisniveis::Data;
using Vornrazaodoisniveis::Inclusao;
using Vornrazaodoisniveis::kNenhum;

// Columns of the activity rows statement.
struct TMapLctoAtiv : TnFieldMap
{
    // The names must match the select list of SqlLancamentos, since the fields are found by name
    // and not by position.
    TnCampoMapa CHAVELCTOCTB{this, "CHAVELCTOCTB"};
    TnCampoMapa CODIGOATIVDIF{this, "CODIGOATIVDIF"};
    TnCampoMapa DESCRATIVDIF{this, "DESCRATIVDIF"};
    TnCampoMapa NATURLCTOCTB{this, "NATURLCTOCTB"};
    TnCampoMapa CONTACTB{this, "CONTACTB"};
    TnCampoMapa CLASSIFCONTA{this, "CLASSIFCONTA"};
    TnCampoMapa DESCRCONTA{this, "DESCRCONTA"};
    TnCampoMapa DATALCTOCTB{this, "DATALCTOCTB"};
    TnCampoMapa VALORLCTOATIV{this, "VALORLCTOATIV"};
    TnCampoMapa CODIGOESTAB{this, "CODIGOESTAB"};
    TnCampoMapa CODIGOORIGLCTOCTB{this, "CODIGOORIGLCTOCTB"};
    TnCampoMapa CONTACTBDEB{this, "CONTACTBDEB"};
    TnCampoMapa CONTACTBCRED{this, "CONTACTBCRED"};
    TnCampoMapa CODIGOHISTCTB{this, "CODIGOHISTCTB"};
    TnCampoMapa COMPLHIST{this, "COMPLHIST"};
    TnCampoMapa VALORLCTOCTB{this, "VALORLCTOCTB"};
    TnCampoMapa CODIGOUSUARIO{this, "CODIGOUSUARIO"};
};
} // namespace

// Fields of the result, bound by name once.
struct TVornDPConsultaRazaoAtiv::TMapClientDataSet
{
    explicit TMapClientDataSet(TnClientDataSet& ds)
    {
        // Same order as kCampos: entry i is bound to the field named in kCampos[i]. A swapped pair
        // would compile and put values into the wrong column.
        TField** campos[] = {&Data, &Sequencia, &Historico, &Contrapartida, &Valor, &Saldo, &Filial, &Usuario, &Origem,
                             &Ordem, &CodigoEstab, &ContaCtb, &ClassifConta, &DescrConta, &CodigoAtividade,
                             &DescrAtividade, &ValorLctoCtb, &ValorLctoAtiv, &NaturezaLctoAtiv};
        for (size_t i = 0; i < std::size(campos); ++i) {
            *campos[i] = ds.FieldByName(QLatin1String(kCampos[i].nome));
            // Ends as the highest column position plus one, the width Saida::Nova gives a row:
            // with 18 as the highest position, a row gets 19 cells and each bound field has its
            // place.
            colunas = std::max(colunas, (*campos[i])->Coluna() + 1);
        }
    }
    int colunas = 0;
    TField *Data, *Sequencia, *Historico, *Contrapartida, *Valor, *Saldo, *Filial, *Usuario, *Origem, *Ordem, *CodigoEstab,
           *ContaCtb, *ClassifConta, *DescrConta, *CodigoAtividade, *DescrAtividade, *ValorLctoCtb, *ValorLctoAtiv,
           *NaturezaLctoAtiv;
};

// What one run reads and holds; freed when it ends.
struct TVornDPConsultaRazaoAtiv::Execucao
{
    // a code with its classification (accounts only) and description, as the row names it
    struct Item { qint64 codigo = 0; QString classif, descr; };
    // The first half of the key is the activity with grouping 1 and the account with grouping 2.
    // Debits and credits stay apart because the sign of the balance depends on a nature known only
    // when the group opens.
    QHash<QPair<qint64, qint64>, Saldo> saldoAnt;      // group key (second 0)
    // The key order stays activity, account in both groupings, so a lookup must not follow the
    // nesting of the levels.
    QHash<QPair<qint64, qint64>, Saldo> saldoAntDet;   // (activity, account)
    QHash<int, QString> historicos, usuarios;
    TnCfgPlanoNatureza natureza;
    // Created by Executar before Montar, which uses it without a null test for the rows that have
    // a branch.
    std::unique_ptr<TnApelidoEstab> apelido;
    // groups of the last row written (they close) and of the row being written (they open)
    Item grupo, grupoNovo, detalheNovo;
};

// The rows the assembly writes at group boundaries.
class TVornDPConsultaRazaoAtiv::Saida : public TVornRazaoDoisNiveis::ISaida
{
public:
    // Binds a reference to the field map, so ConfigurarFields must have run; the object lives
    // inside Montar and must not outlast its Execucao.
    Saida(TVornDPConsultaRazaoAtiv& dp, Execucao& e) : m_dp(dp), m_e(e), m(*dp.FMap) {}

    void Cabecalho(int nivel, const TnGrupoRazao& g) override
    {
        // A title row carries just its kind and its text. With grouping 1 an account at the inner
        // level reads "  Conta: " followed by the group's label; the two leading spaces mark the
        // level.
        LinhaRazao l = Nova();
        l.Set(m.Ordem, nivel == 1 ? int(oCabecalhoExterno) : int(oCabecalhoInterno));
        l.Set(m.Historico, Recuo(nivel) + (Conta(nivel) ? QStringLiteral("Conta: ") : QStringLiteral("Atividade: ")) + g.rotulo);
        Postar(l);
    }
    // The group's code and description in the fields of the outer group's kind: the account's
    // with "Plano Contábil X Atividade", the activity's with "Atividade X Plano Contábil".
    void SaldoAnterior(int nivel, const TnGrupoRazao& g) override
    {
        LinhaRazao l = Nova();
        l.Set(m.Ordem, int(oSaldoAnterior));
        // The opening balance is dated the day before the period: a start of 01/02/2024 gives
        // 31/01/2024.
        l.Set(m.Data, m_dp.FDataInicial.addDays(-1));
        l.Set(m.Historico, Recuo(nivel) + QStringLiteral("Saldo anterior..."));
        l.Set(m.Saldo, TVornRazaoDoisNiveis::Formatar(g.saldo, g.natureza));
        l.Set(m.NaturezaLctoAtiv, g.natureza);
        // An opening row belongs to the group of the row now being processed, so it reads the new
        // items; e.grupo still names the group before it.
        const Execucao::Item& item = nivel == 1 ? m_e.grupoNovo : m_e.detalheNovo;
        if (m_dp.FTipoMescla == 2) {
            l.Set(m.ContaCtb, item.codigo);
            // The classification goes in at the outer level alone: with grouping 2 the inner item
            // is an activity, whose classif is left empty.
            if (nivel == 1)
                l.Set(m.ClassifConta, item.classif);
            l.Set(m.DescrConta, item.descr);
            l.Set(m.ValorLctoCtb, g.saldo);
        } else {
            l.Set(m.CodigoAtividade, item.codigo);
            l.Set(m.DescrAtividade, item.descr);
            l.Set(m.ValorLctoAtiv, g.saldo);
        }
        Postar(l);
    }
    void SaldoAtual(int nivel, const TnGrupoRazao& g) override
    {
        LinhaRazao l = Nova();
        l.Set(m.Ordem, int(oSaldoAtual));
        // The outer group closes at the end of the period, the inner one at the date of its last
        // entry. With a period up to 31/03 and a last entry on 10/03, the two closing rows show
        // those two dates.
        l.Set(m.Data, nivel == 1 ? m_dp.FDataFinal : g.ultimaData);
        l.Set(m.Historico, Recuo(nivel) + QStringLiteral("Saldo atual..."));
        l.Set(m.Saldo, TVornRazaoDoisNiveis::Formatar(g.saldo, g.natureza));
        l.Set(m.NaturezaLctoAtiv, g.natureza);
        if (nivel == 1) {
            // Reads e.grupo and not e.grupoNovo: when a change of key closes a group, grupoNovo
            // already describes the next one.
            l.Set(m.ContaCtb, m_e.grupo.codigo);
            l.Set(m.ClassifConta, m_e.grupo.classif);
            l.Set(m.DescrConta, m_e.grupo.descr);
            l.Set(m.ValorLctoCtb, g.saldo);
        } else {
            l.Set(m.ValorLctoAtiv, g.saldo);
        }
        Postar(l);
    }
    void Separador() override
    {
        LinhaRazao l = Nova();
        l.Set(m.Ordem, int(oSeparador));
        Postar(l);
    }

    LinhaRazao Nova() const { return LinhaRazao(m.colunas); }
    // The cells are moved out, so a row must not be used again after it is posted. Rows enter in
    // load mode, which Executar ends with TerminarCarga.
    void Postar(LinhaRazao& l) { m_dp.nClientDataSet->AdicionarLinhaCarregada(std::move(l.v)); }

private:
    static QString Recuo(int nivel) { return nivel == 1 ? QString() : QStringLiteral("  "); }
    // the level is of accounts: the outer one with grouping 2, the inner one with 1
    bool Conta(int nivel) const { return (nivel == 1) == (m_dp.FTipoMescla == 2); }

    TVornDPConsultaRazaoAtiv& m_dp;
    Execucao& m_e;
    const TMapClientDataSet& m;
};

TVornDPConsultaRazaoAtiv::TVornDPConsultaRazaoAtiv()
{
    Menu.categoria = QStringLiteral("03 Consultas");
    Menu.caption = QStringLiteral("Razão de Contas Contábeis Atividade");
    Menu.indice = 90;
    Menu.controlaDireito = false;
    CaptionProcesso = QStringLiteral("Razão de Contas Contábeis por Atividade");

    using T = TnTipoParam;
    // Texto reads these aliases by name and returns an empty text for an unknown one, so an alias
    // renamed only here would drop its filter without an error.
    npqPowerParam.Add({
        TnDefParam("pListarContaSint", "", T::Texto, "0").Oculto(),
        TnDefParam("pCodigoEmpresa", "Empresa", T::LinkConsulta).Dicionario("CODIGOEMPRESA").Link("VornDCEmpresa", "CodigoEmpresa"),
        TnDefParam("pDataInicial", "Data Inicial", T::Data).Dicionario("DicData").Requerido(),
        TnDefParam("pDataFinal", "Data Final", T::Data).Dicionario("DicData").Requerido(),
        TnDefParam("pTipoMesclarPlano", "Tipo de Mescla para Planos", T::Combo, "1")
            .Itens("Atividade X Plano Contábil=1;Plano Contábil X Atividade=2;").Requerido()
            .Hint("Informe o tipo de agrupamento referente as datas"),
        TnDefParam("pAtividade", "Atividades", T::LinkConsulta).Dicionario("CODIGOATIVDIF")
            .Link("VornDCAtivDiferenc", "CodigoAtivDif").MultiSelecao(),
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
        TnDefParam("pOrdem", "Ordenar", T::Combo, "1").Itens("Data=1;Seqüência=2").Requerido()
            .Hint("Informe a ordem dos lançamentos gerenciais"),
        TnDefParam("pReferReport", "", T::Texto).Oculto().NaoSalvar(),
    });
    // Lets the process react when a parameter is left, which is where the minimum and maximum
    // values are kept in step.
    npqPowerParam.npqPowerParamParamExit = [this](TnpqPowerParam*, TnParam* p) { npqPowerParamParamExit(p); };

    ConfigurarFields();
    SetMsgExibir(true);
    SetAutoSizeField(QStringLiteral("Historico"));
}

TVornDPConsultaRazaoAtiv::~TVornDPConsultaRazaoAtiv() = default;

Nutilform::TnClassInfo TVornDPConsultaRazaoAtiv::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPConsultaRazaoAtiv>(kClasse, Nutilform::TnTipoClasse::Processo);
}

void TVornDPConsultaRazaoAtiv::ConfigurarFields()
{
    TnClientDataSet& ds = *nClientDataSet;
    VornCamposResultado::Criar(ds, kCampos);
    ds.FieldByName(QStringLiteral("Data"))->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    // The map holds raw field pointers, so it is built after Criar and would have to be rebuilt if
    // the fields were created again.
    FMap = std::make_unique<TMapClientDataSet>(ds);

    TnConfigGrid& g = Nutilgrid::ConfigGrid(ds);
    g.Companheiro = QStringLiteral("TVornDMLctoCtb");
    for (TnOpcaoGrid o : {goZebrar, goPermitirFiltro, goTotalizarValores, goPermitePaginacao, goColumnHidingEnabled,
                          goExibirNavigator, goCelulaAlturaAutomatica, goHeaderAulturaAutomatica, goGridReadOnly})
        g.Set(o);
    // group titles bold on money green; subgroup titles and balances bold on white
    Nutilestilo::SetCampoStyle(ds, QStringLiteral("Ordem"));
    // The texts are values of Ordem, so a change to the row kinds' numbers must be repeated here.
    for (auto [valor, fundo] : {std::pair{"1", Nutilestilo::RGB(192, 220, 192)}, {"2", Nutilestilo::RGB(255, 255, 255)},
                                {"3", Nutilestilo::RGB(255, 255, 255)}, {"5", Nutilestilo::RGB(255, 255, 255)}})
        Nutilestilo::AddEstiloValor(ds, QLatin1String(valor), Nutilestilo::Estilo(true, -1, fundo));
}

void TVornDPConsultaRazaoAtiv::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // No action may come back from the menu helper; then there is nothing to set.
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute)) {
        a->SetControlaDireito(false);
        a->SetCriarMenu(true);
    }
}

// A parameter that does not exist and one left blank look the same to the caller: both give an
// empty text, which the filters take as not asked for.
QString TVornDPConsultaRazaoAtiv::Texto(const char* alias) const
{
    const TnParam* p = npqPowerParam.VerificaParametro(QLatin1String(alias));
    return p ? p->GetAsString().trimmed() : QString();
}

void TVornDPConsultaRazaoAtiv::npqPowerParamParamExit(TnParam* param)
{
    Nutilparam::SairValorMinimoMaximo(npqPowerParam, param);
}

// ---- parameters

void TVornDPConsultaRazaoAtiv::ValidarDado()
{
    // Runs before the base validation. A list such as "1,2" fails the conversion and is refused,
    // while an empty text passes this test and LerParametros would read it as 0.
    const QString empresa = Texto("pCodigoEmpresa");
    bool ok = false;
    empresa.toInt(&ok);
    // several companies read as one would list nothing without a word
    if (!empresa.isEmpty() && !ok)
        throw EnParam(QStringLiteral("pCodigoEmpresa"), QStringLiteral("Informe uma única empresa para a consulta dos lançamentos."));
    TnDMPowerParam::ValidarDado();
}

void TVornDPConsultaRazaoAtiv::LerParametros()
{
    // Texts that are not a number fall back to the given default, so pOrdem without a usable value
    // sorts by date.
    auto inteiro = [this](const char* alias, int padrao) { return int(Nutilproduto::TextoParaInt64(Texto(alias), padrao)); };
    FCodigoEmpresa = inteiro("pCodigoEmpresa", 0);
    bool ok = false;
    // Read strictly, without a default, because the code branches on both values: a 3 would sort
    // the rows by activity in SqlLancamentos but sum the balances by account in Somas.
    FTipoMescla = Texto("pTipoMesclarPlano").toInt(&ok);
    if (!ok || (FTipoMescla != 1 && FTipoMescla != 2))
        throw EnParam(QStringLiteral("pTipoMesclarPlano"), QStringLiteral("Informe o tipo de mescla: 1 ou 2."));
    FOrdem = inteiro("pOrdem", 1);
    // A blank date becomes a null QDate without going through the parameter's conversion.
    auto data = [this](const char* alias) { return Texto(alias).isEmpty() ? QDate() : npqPowerParam.Param(QLatin1String(alias)).GetAsDate(); };
    FDataInicial = data("pDataInicial");
    FDataFinal = data("pDataFinal");
    FCodEstab = Texto("pCodigoEstab");
    FCodAtividade = Texto("pAtividade");
    FContaCtb = Texto("pContaCtb");
    // synthetic accounts stand for their analytic ones only when asked; a selection that
    // covers none lists nothing
    if (!FContaCtb.isEmpty() && Texto("pListarContaSint") == QLatin1String("1")) {
        // An empty FContaCtb means no account filter. If the selection has no analytic accounts,
        // kNenhum takes its place; storing the empty list would show the whole plan instead of
        // nothing.
        const QString analiticas = Nutilanaliticos::PegarAnaliticos(Nutilanaliticos::kPlanoEspec, FCodigoEmpresa, FContaCtb);
        FContaCtb = analiticas.isEmpty() ? QString(kNenhum) : analiticas;
    }
}

// ---- statements

// The branch clause, and the activity and account clauses asked for.
QString TVornDPConsultaRazaoAtiv::Filtros(QVariantMap& params, bool atividade, bool conta) const
{
    // Each clause is appended to a where that already has conditions, and its values are added to
    // params, so the text and the map must be used together. Accounts go through Inclusao, which
    // comes from the same namespace as kNenhum.
    QString w = FiltroInclusion(QStringLiteral("LC.CODIGOESTAB"), FCodEstab, params);
    if (atividade)
        w += FiltroInclusion(QStringLiteral("LA.CODIGOATIVDIF"), FCodAtividade, params);
    if (conta)
        w += Inclusao(QStringLiteral("LA.CONTACTB"), FContaCtb, params);
    return w;
}

QString TVornDPConsultaRazaoAtiv::SqlLancamentos(QVariantMap& params) const
{
    // The caller must execute the text with this same map: the fixed names and those the filters
    // generate are filled in while the text is built.
    params.insert(QStringLiteral("pEmpresa"), FCodigoEmpresa);
    params.insert(QStringLiteral("pIni"), Data(FDataInicial));
    params.insert(QStringLiteral("pFim"), Data(FDataFinal));
    QString w = Filtros(params, true, true);
    w += FiltroInclusion(QStringLiteral("LC.CODIGOHISTCTB"), Texto("pCodigoHist"), params);
    w += FiltroInclusion(QStringLiteral("LC.CODIGOUSUARIO"), Texto("pCodigoUsuario"), params);
    w += FiltroInclusion(QStringLiteral("LC.CODIGOORIGLCTOCTB"), Texto("pCodigoOrigLctoCtb"), params);
    w += FiltroInclusion(QStringLiteral("LC.CODIGOLOTECTB"), Texto("pCodigoLoteCtb"), params);
    // A minimum or maximum that is blank or 0 adds no clause. The limits apply to the activity's
    // amount, not to the amount of the whole entry.
    for (auto [alias, minimo] : {std::pair{"pValorMin", true}, {"pValorMax", false}}) {
        const Decimal v = Decimal::FromText(Texto(alias));
        if (!Texto(alias).isEmpty() && !v.IsZero())
            w += minimo ? FiltroMaiorIgual(QStringLiteral("LA.VALORLCTOATIV"), QVariant::fromValue(v), params)
                        : FiltroMenorIgual(QStringLiteral("LA.VALORLCTOATIV"), QVariant::fromValue(v), params);
    }
    const QString documento = Texto("pNumDocumento").toUpper();
    // Both sides are in upper case, so "nf12" finds "NF12". A blank number goes in as a null value
    // and not as an empty string to compare with.
    w += FiltroIgual(QStringLiteral("UPPER(LC.NUMERODCTO)"), documento.isEmpty() ? QVariant() : QVariant(documento), params);
    // An entry is hidden when its date lies in the filter's period and its origin is in the
    // filter's list. With a January filter on one origin, an entry of that origin dated 5 February
    // still shows.
    if (FFiltroLctoCtbAtivo) {
        const QString origens = Nutilinclusao::FilterInterval(FFiltroLctoCtb, QStringLiteral("LC.CODIGOORIGLCTOCTB"), params);
        if (!origens.isEmpty())
            w += QStringLiteral(" and not(LC.DATALCTOCTB between %1 and %2 %3)")
                     .arg(Nutilinclusao::NovoParametro(params, FDataInicialFiltroLctoCtb),
                          Nutilinclusao::NovoParametro(params, FDataFinalFiltroLctoCtb), origens);
    }
    // The sort follows the nesting, outer group first. The code comes after the description or
    // classification, so two activities with the same description do not mix their rows.
    const QString ordem = FTipoMescla == 2
        ? QStringLiteral("order by PE.CLASSIFCONTA, PE.DESCRCONTA, LA.CONTACTB, LA.CODIGOATIVDIF, ")
        : QStringLiteral("order by C.DESCRATIVDIF, LA.CODIGOATIVDIF, PE.CLASSIFCONTA, LA.CONTACTB, ");
    // The first slot takes the filters, the second the group order, the third the date. The entry
    // key closes the sort: it settles entries of one day, or with pOrdem 2 orders the subgroup by
    // itself. The inner joins drop a row whose entry, activity or account is not registered.
    return QStringLiteral(
               "select LA.CHAVELCTOCTB, LA.CODIGOATIVDIF, C.DESCRATIVDIF, LA.NATURLCTOCTB, LA.CONTACTB, PE.CLASSIFCONTA, "
               "PE.DESCRCONTA, LA.DATALCTOCTB, LA.VALORLCTOATIV, LC.CODIGOESTAB, LC.CODIGOORIGLCTOCTB, LC.CONTACTBDEB, "
               "LC.CONTACTBCRED, LC.CODIGOHISTCTB, LC.COMPLHIST, LC.VALORLCTOCTB, LC.CODIGOUSUARIO "
               "from LCTOATIVDIFERENC LA "
               "inner join LCTOCTB LC on LC.CODIGOEMPRESA = LA.CODIGOEMPRESA and LC.CHAVELCTOCTB = LA.CHAVELCTOCTB "
               "inner join ATIVDIFERENC C on C.CODIGOEMPRESA = LA.CODIGOEMPRESA and C.CODIGOATIVDIF = LA.CODIGOATIVDIF "
               "inner join PLANOESPEC PE on PE.CODIGOEMPRESA = LA.CODIGOEMPRESA and PE.CONTACTB = LA.CONTACTB "
               "where LA.CODIGOEMPRESA = :pEmpresa and LA.DATALCTOCTB between :pIni and :pFim "
               "and LC.TIPOLANCAMENTO in ('LN', 'LS')%1 %2%3LA.CHAVELCTOCTB")
        .arg(w, ordem, FOrdem == 2 ? QString() : QStringLiteral("LA.DATALCTOCTB, "));
}

// The rows before the period of normal and corporate entries, narrowed by branch and by the
// group's own dimension (both dimensions for the subgroups), summed exactly.
QHash<QPair<qint64, qint64>, TVornDPConsultaRazaoAtiv::Saldo> TVornDPConsultaRazaoAtiv::Somas(bool detalhe, bool ocultas) const
{
    QHash<QPair<qint64, qint64>, Saldo> somas;
    QVariantMap params{{QStringLiteral("pEmpresa"), FCodigoEmpresa}, {QStringLiteral("pIni"), Data(FDataInicial)}};
    // The subgroups are narrowed by both selections, the outer groups by their own. With grouping
    // 1 and a few accounts chosen, an activity's opening balance still covers all its accounts,
    // while its subgroups show the balances of the chosen ones.
    const bool atividade = detalhe || FTipoMescla == 1, conta = detalhe || FTipoMescla == 2;
    QString w = Filtros(params, atividade, conta);
    if (ocultas) {
        const QString origens = Nutilinclusao::FilterInterval(FFiltroLctoCtb, QStringLiteral("LC.CODIGOORIGLCTOCTB"), params);
        // Without an origin clause the filter hides nothing, just as in SqlLancamentos. Going on
        // would sum every entry of the filter's dates and CarregarSaldosAnteriores would subtract
        // them.
        if (origens.isEmpty())
            return somas;
        w += QStringLiteral(" and LC.DATALCTOCTB between %1 and %2%3")
                 .arg(Nutilinclusao::NovoParametro(params, FDataInicialFiltroLctoCtb),
                      Nutilinclusao::NovoParametro(params, FDataFinalFiltroLctoCtb), origens);
    }
    // the group key alone, or the activity and the account
    const QString chave = detalhe ? QStringLiteral("LA.CODIGOATIVDIF, LA.CONTACTB")
                                  : FTipoMescla == 1 ? QStringLiteral("LA.CODIGOATIVDIF") : QStringLiteral("LA.CONTACTB");
    TnDMConexao& con = ConexaoHost();
    // The sum is built by Soma and read by Ler over the same connection; the two have to change
    // together.
    auto c = con.ExecuteQuery(
        QStringLiteral("select %1, LA.NATURLCTOCTB, %2 from LCTOATIVDIFERENC LA "
                       "inner join LCTOCTB LC on LC.CODIGOEMPRESA = LA.CODIGOEMPRESA and LC.CHAVELCTOCTB = LA.CHAVELCTOCTB "
                       "where LA.CODIGOEMPRESA = :pEmpresa and LA.DATALCTOCTB < :pIni and LC.TIPOLANCAMENTO in ('LN', 'LS')%3 "
                       "group by %1, LA.NATURLCTOCTB")
            .arg(chave, Nutilsomavalor::Soma(con, QStringLiteral("LA.VALORLCTOATIV")), w),
        params);
    // Position of the nature column, with the sum right after it: activity, account, nature, sum
    // with detail, so 2 and 3; key, nature, sum without it, so 1 and 2.
    const int n = detalhe ? 2 : 1;
    while (c->Next()) {
        // A key comes back in up to one row per nature, so the entry is created at the first and
        // completed by the next. Nature 1 goes to the debits, any other to the credits.
        Saldo& s = somas[{c->Value(0).toLongLong(), detalhe ? c->Value(1).toLongLong() : 0}];
        (c->Value(n).toInt() == 1 ? s.deb : s.cred) += Nutilsomavalor::Ler(con, *c, n + 1);
    }
    return somas;
}

void TVornDPConsultaRazaoAtiv::CarregarSaldosAnteriores(Execucao& e) const
{
    // Fills the outer groups' balances, then the subgroups', each as the full sum less what the
    // entry filter hides.
    for (auto [detalhe, destino] : {std::pair{false, &e.saldoAnt}, {true, &e.saldoAntDet}}) {
        *destino = Somas(detalhe, false);
        if (!FFiltroLctoCtbAtivo)
            continue;
        // the rows the user's entry filter hides do not count
        const auto ocultas = Somas(detalhe, true);
        for (auto it = ocultas.cbegin(); it != ocultas.cend(); ++it) {
            // The hidden rows meet the conditions of the full sum plus the filter's own, so the
            // key is normally there already. Debits of 500 with 120 hidden leave 380.
            Saldo& s = (*destino)[it.key()];
            s.deb -= it->deb;
            s.cred -= it->cred;
        }
    }
}

void TVornDPConsultaRazaoAtiv::LerLookups(Execucao& e) const
{
    // Both tables are read once per run into hashes, which spares a query for each ledger row.
    auto h = Nutildb::AbrirSQL(QStringLiteral("select CODIGOHISTCTB ,DESCRHISTCTB from HISTORICOCTB order by CODIGOHISTCTB"));
    for (h->First(); !h->Eof(); h->Next())
        e.historicos.insert(h->Fields(0)->AsInteger(), h->Fields(1)->AsString());
    // Names are cut to 20 characters, the size of the Usuario field in kCampos.
    auto u = Nutildb::AbrirSQL(QStringLiteral("select CODIGOUSUARIO ,NOMEUSUARIO from USUARIO order by CODIGOUSUARIO"));
    for (u->First(); !u->Eof(); u->Next())
        e.usuarios.insert(u->Fields(0)->AsInteger(), u->Fields(1)->AsString().left(20));
    e.natureza = TnCfgPlanoNatureza::Ler(QStringLiteral("CFGPLANOESPEC"), FCodigoEmpresa);
}

// ---- run

void TVornDPConsultaRazaoAtiv::Executar()
{
    TnDMPowerParam::Executar();
    LerParametros();
    // The period and origins are loaded only when the filter is on, and the flag stays false if
    // loading fails. The statements, the earlier balances and the notice after the run all depend
    // on it.
    FFiltroLctoCtbAtivo = Vornsfuncoes_u::FiltroLctoCtbAtivo()
        && Vornsfuncoes_u::CarregarFiltroLctoCtbAtivo(FDataInicialFiltroLctoCtb, FDataFinalFiltroLctoCtb, FFiltroLctoCtb);
    Execucao e;
    e.apelido = std::make_unique<TnApelidoEstab>(FCodigoEmpresa);
    TnClientDataSet& r = *nClientDataSet;
    r.DisableControls();
    r.EmptyDataSet();
    // Runs on an exception too, so the load is ended and the grid comes back to life with whatever
    // rows were written. The load ends before the cursor moves and before the controls are
    // enabled.
    auto fim = qScopeGuard([&] {
        r.TerminarCarga();
        r.First();
        r.EnableControls();
    });
    // Without a form the process runs with no progress display; Montar makes the same test.
    if (Form())
        SetProgressoTotal(0, QStringLiteral("Buscando Lançamentos Atividades..."));
    Montar(e);
}

void TVornDPConsultaRazaoAtiv::Montar(Execucao& e)
{
    QVariantMap params;
    Nutildb::TnResultadoSQL cur(Nutildb::ExecutarSQLFDSQLite(SqlLancamentos(params), params));
    TnClientDataSet& c = *cur;
    // No entries in the period means an empty ledger, even for groups with an earlier balance, and
    // the balance statements are not run.
    if (c.IsEmpty())
        return;
    CarregarSaldosAnteriores(e);
    LerLookups(e);
    const auto q = TnFieldMapper::Mapear<TMapLctoAtiv>(c);
    const TMapClientDataSet& m = *FMap;
    const bool mescla2 = FTipoMescla == 2;
    Saida saida(*this, e);
    TVornRazaoDoisNiveis montagem(saida);
    // These two read the row the cursor is on when they are called, so their results must be taken
    // again for each row.
    auto itemConta = [&] { return Execucao::Item{q->CONTACTB->AsLargeInt(), q->CLASSIFCONTA->AsString(), q->DESCRCONTA->AsString()}; };
    auto itemAtividade = [&] { return Execucao::Item{q->CODIGOATIVDIF->AsLargeInt(), QString(), q->DESCRATIVDIF->AsString()}; };
    // a group of the current row: its label, the nature of the row's account group and the
    // balance before
    auto novoGrupo = [&](int nivel) {
        // The same rule as Saida::Conta; both must agree, or a title would carry the label of the
        // other kind.
        const bool conta = (nivel == 1) == mescla2;
        const Execucao::Item& i = nivel == 1 ? e.grupoNovo : e.detalheNovo;
        TnGrupoRazao g;
        g.chave = QString::number(i.codigo);
        // The code is filled in first and the texts after it in one call, so a percent sign in a
        // classification is not taken for a slot. An account reads like "110 - 1.1.01   Caixa".
        g.rotulo = conta ? QStringLiteral("%1 - %2   %3").arg(i.codigo).arg(i.classif, i.descr)
                         : QStringLiteral("%1 - %2").arg(i.codigo).arg(i.descr);
        // An activity group also gets its nature from an account: the one on the row that opens
        // the group.
        g.natureza = e.natureza.NaturezaGrupo(q->CLASSIFCONTA->AsString());
        // A key with no earlier entries gives a default Saldo, so the group opens without a
        // balance. The inner key is read from the row, as its order does not depend on the
        // grouping.
        const Saldo s = nivel == 1 ? e.saldoAnt.value({i.codigo, 0})
                                   : e.saldoAntDet.value({q->CODIGOATIVDIF->AsLargeInt(), q->CONTACTB->AsLargeInt()});
        // Debits of 500 and credits of 200 give 300 for nature 1 and -300 for the other; Formatar
        // receives the nature along with the amount.
        g.saldo = g.natureza == 1 ? s.deb - s.cred : s.cred - s.deb;
        return g;
    };
    const QString complemento = Texto("pComplementoHist").toUpper();
    if (Form())
        SetProgressoTotal(c.RecordCount(), QStringLiteral("Processando Lançamentos Gerenciais..."));
    for (c.First(); !c.Eof(); c.Next()) {
        // Counted before the complement test, so skipped rows still move the bar to its total.
        if (Form())
            IncProgressoTotal();
        // This filter works on the rows read, not in the statement. A skipped row opens no group
        // and does not move the balance; the opening balances do not take this filter into
        // account.
        if (!complemento.isEmpty() && !q->COMPLHIST->AsString().toUpper().contains(complemento))
            continue;
        // Both items must be set before Linha is called, because novoGrupo and the Saida rows
        // written during that call read them.
        e.grupoNovo = mescla2 ? itemConta() : itemAtividade();
        e.detalheNovo = mescla2 ? itemAtividade() : itemConta();
        montagem.Linha(QString::number(e.grupoNovo.codigo), QString::number(e.detalheNovo.codigo), q->DATALCTOCTB->AsDate(),
                       novoGrupo);
        const int natureza = q->NATURLCTOCTB->AsInteger();
        const Decimal v = q->VALORLCTOATIV->AsDecimal();
        // Comes before the row is filled, so the Saldo shown already includes this entry.
        montagem.Movimentar(natureza, v);
        // Entry rows leave Ordem null. That is how nDBGridDrawDataCell tells them from titles and
        // balances.
        LinhaRazao l = saida.Nova();
        l.Set(m.Data, q->DATALCTOCTB->AsDate());
        l.Set(m.Sequencia, q->CHAVELCTOCTB->AsLargeInt());
        // An entry without a history code, or with one not in the table, leaves Historico empty.
        if (!q->CODIGOHISTCTB->IsNull())
            if (auto h = e.historicos.constFind(q->CODIGOHISTCTB->AsInteger()); h != e.historicos.constEnd())
                l.Set(m.Historico, QStringLiteral("  ") + Nutil::MontarHist(*h, q->COMPLHIST->AsString()));
        // the other side of the entry, when the row's account is one side and the other is given
        const QString conta = q->CONTACTB->AsString(), deb = q->CONTACTBDEB->AsString(), cred = q->CONTACTBCRED->AsString();
        // For a row of account 110 in an entry debiting 110 and crediting 210, the counterpart is
        // 210. An entry with one side only leaves the field empty.
        if (conta == deb && !cred.isEmpty())
            l.Set(m.Contrapartida, q->CONTACTBCRED->AsLargeInt());
        else if (conta == cred && !deb.isEmpty())
            l.Set(m.Contrapartida, q->CONTACTBDEB->AsLargeInt());
        l.Set(m.Valor, TVornRazaoDoisNiveis::Formatar(v, natureza));
        // The running balance is the inner group's, restarted with each subgroup; the outer
        // balance shows up only in its opening and closing rows.
        l.Set(m.Saldo, TVornRazaoDoisNiveis::Formatar(montagem.Interno().saldo, montagem.Interno().natureza));
        if (!q->CODIGOESTAB->IsNull()) {
            l.Set(m.CodigoEstab, q->CODIGOESTAB->AsInteger());
            l.Set(m.Filial, e.apelido->Apelido(q->CODIGOESTAB->AsInteger()));
        }
        if (!q->CODIGOUSUARIO->IsNull())
            if (auto u = e.usuarios.constFind(q->CODIGOUSUARIO->AsInteger()); u != e.usuarios.constEnd())
                l.Set(m.Usuario, *u);
        l.Set(m.Origem, q->CODIGOORIGLCTOCTB->AsString());
        l.Set(m.ContaCtb, q->CONTACTB->AsLargeInt());
        l.Set(m.ClassifConta, q->CLASSIFCONTA->AsString());
        l.Set(m.DescrConta, q->DESCRCONTA->AsString());
        l.Set(m.CodigoAtividade, q->CODIGOATIVDIF->AsLargeInt());
        l.Set(m.DescrAtividade, q->DESCRATIVDIF->AsString());
        // The amount of the whole entry, kept beside the part that belongs to this activity; the
        // two differ when an entry is split.
        l.Set(m.ValorLctoCtb, q->VALORLCTOCTB->AsDecimal());
        l.Set(m.ValorLctoAtiv, v);
        l.Set(m.NaturezaLctoAtiv, natureza);
        saida.Postar(l);
        // Updated only after Linha, which closes the previous group while e.grupo still names it.
        e.grupo = e.grupoNovo;
    }
    // The last groups have no following row to close them, so their closing balances are written
    // here; without this call they would be absent.
    montagem.Finalizar();
}

void TVornDPConsultaRazaoAtiv::DepoisExecutareFecharTransacao()
{
    TnDMPowerParamGrid::DepoisExecutareFecharTransacao();
    // Uses the flag from the last Executar, so the notice matches the rows on screen even if the
    // user's filter has changed since.
    if (FFiltroLctoCtbAtivo)
        nMessageDlg(Woconsts::VornSRelatorioFiltrosAtivos(), TnTipoDlg::Informacao, {QStringLiteral("Ok")});
}

// ---- the grid and its action

void TVornDPConsultaRazaoAtiv::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParamGrid::DepoisConfigurar(form);
    if (!form)
        return;
    // The button is made only for a visual form; the form's own actions are hidden in either case.
    if (Nutilform::EhFrmVisual(form))
        Nutilform::CriarBotaoAcao(form, QStringLiteral("actAbrirNovoLctoCtb"), QStringLiteral("Novo Lancamento"),
                                  QStringLiteral("Criar novo Lançamento Baseado no atual"), QStringLiteral("Ctrl+I"), 161,
                                  [this](TnAction&) { actAbrirNovoLctoCtb(); });
    form->EsconderActions();
}

void TVornDPConsultaRazaoAtiv::ConfigurarDBGrid(Nutilform::TnGrade* grade)
{
    TnDMPowerParamGrid::ConfigurarDBGrid(grade);
    if (!grade)
        return;
    grade->SetEditavel(false);
    // Titles, balances and running balances make sense only in the order they were written;
    // sorting by a column would tear the groups apart.
    grade->SetOrdenavel(false);
}

// Group titles bold on money green, subgroup titles bold, balances bold in the balance column.
void TVornDPConsultaRazaoAtiv::nDBGridDrawDataCell(Nutilform::TnGrade*, TField* campo, TnEstilo& estilo)
{
    TnClientDataSet& r = *nClientDataSet;
    // Called for each cell drawn, also when there is no data. Entry rows, with a null Ordem, keep
    // the normal style.
    if (!r.Active() || r.IsEmpty() || FMap->Ordem->IsNull())
        return;
    TVornRazaoDoisNiveis::EstiloCelula(FMap->Ordem->AsInteger(), campo == FMap->Saldo, estilo);
}

void TVornDPConsultaRazaoAtiv::PerguntarRecalcular()
{
    // Button 0 is "Sim". The whole query runs again because one new entry can change the running
    // balance of the rows after it and the closing balances; Executar reads the parameters anew.
    if (nMessageDlg(Woconsts::VornSCalcSaldosRazaoContasCtb(), TnTipoDlg::Confirmacao,
                    {QStringLiteral("Sim"), QStringLiteral("Não")}, 0)
        == 0)
        Executar();
}

void TVornDPConsultaRazaoAtiv::actAbrirNovoLctoCtb()
{
    TnClientDataSet& r = *nClientDataSet;
    // Titles, balances and separators have no Sequencia, so the action does nothing on them.
    if (!r.Active() || r.IsEmpty() || FMap->Sequencia->IsNull())
        return;
    // The company is the one of the last run, which the rows on screen belong to, and not the
    // parameter's present text. The offer to recalculate comes only when Abrir returns true.
    if (VornAbrirLctoCtbIndividual::Abrir(FCodigoEmpresa, FMap->Sequencia->AsLargeInt(), true))
        PerguntarRecalcular();
}
