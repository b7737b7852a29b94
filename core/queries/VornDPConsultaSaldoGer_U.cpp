// Managerial balance tree: the managerial engine's run, the outer nodes and their leaves, folding, printing.
#include "core/queries/VornDPConsultaSaldoGer_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/NApelidoEstab_U.h"
#include "host/product/NAvaliarContaSaldoZero_U.h"
#include "host/product/NUtilNaturezaGrupoCentroCusto_U.h"
#include "host/product/NUtilNaturezaGrupoContaPlanoEspecifico_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <QScopeGuard>

#include <algorithm>

namespace {
const QString kClasse = QStringLiteral("TVornDPConsultaSaldoGer");
const QString kMotor = QStringLiteral("TVornDPGerarSaldoGerIndividual");
const QString kSufixo = QStringLiteral("ConsultaSaldoGer");
const QString kValor = QStringLiteral("#,##0.00");

// The tree, one row per node, in this order (the positions below).
const TVornArvoreSaldo::Campo kCampos[] = {
    {"CONTROLE", ftString, 1, " ", nullptr, true},
    {"CODIGOCENTROCUSTO", ftFloat, 0, nullptr, "CODIGOCENTROCUSTO", true},
    {"CONTACTB", ftFloat, 0, nullptr, "CONTACTB", true},
    {"TIPO", ftString, 1, " ", nullptr, true},
    {"ID", ftSmallint, 0, nullptr, nullptr, false},
    {"TIPOCONTA", ftSmallint, 0, "Tipo Conta", nullptr, false},
    {"DESCRCONTA", ftString, 300, "Descrição", nullptr, true},
    {"DATASALDO", ftDate, 0, nullptr, "DICDATA", true},
    {"SALDOANTERIOR", ftString, 20, "Saldo Anterior", nullptr, true},
    {"DEBITO", ftString, 20, "Débito", nullptr, true},
    {"CREDITO", ftString, 20, "Crédito", nullptr, true},
    {"MOVIMENTO", ftString, 20, "Movimento", nullptr, true},
    {"SALDOATUAL", ftString, 20, "Saldo Atual", nullptr, true},
    {"CODIGOESTAB", ftSmallint, 0, nullptr, nullptr, false},
    {"CLASSIFCONTA", ftString, 30, "Classif", nullptr, false},
    {"APELIDOESTAB", ftString, 10, "Filial", nullptr, true},
};
// Adicionar writes cells by these positions, so a new column has to go into the enum and into
// kCampos at the same place. The static_assert compares the number of entries only, so two swapped
// entries would still compile and fill the wrong columns.
enum Col { cControle, cCentro, cConta, cTipo, cId, cTipoConta, cDescr, cData, cAnt, cDeb, cCred, cMov, cAtual, cEstab, cClassif,
           cApelido, cTotal };
static_assert(std::size(kCampos) == cTotal);

// Code 0 becomes a null cell rather than a zero. The tree depends on this: ExcluirSubContaCtb and
// AntesDeEscrever tell an outer row from a leaf by whether the cell of the other plan's code is
// null.
QVariant Codigo(qint64 codigo)
{
    return codigo == 0 ? QVariant() : QVariant(double(codigo));
}
} // namespace

// A row of the engine's result.
struct TVornDPConsultaSaldoGer::Motor
{
    // An outer row has a zero in either centro or conta, depending on the merge type, and a leaf
    // has both filled in. See Externo for the test. A tipo of 1 marks a synthetic row, and other
    // values are treated as analytic.
    qint64 centro = 0, conta = 0;
    int id = 0, tipo = 2, estab = 0;
    QString classif, descr;
    QDate data;
    Decimal ant, deb, cred, mov, atual;
};

TVornDPConsultaSaldoGer::TVornDPConsultaSaldoGer()
{
    Menu.categoria = QStringLiteral("03 Consultas");
    Menu.caption = QStringLiteral("Saldos Gerenciais");
    Menu.indice = 160;
    Menu.controlaDireito = false;
    CaptionProcesso = QStringLiteral("Consulta dos Saldos Gerenciais");

    using T = TnTipoParam;
    // The cost centres start as required and the accounts as optional because pTipoMesclarPlano
    // defaults to 1. npqPowerParamParamChange moves the requirement when the user picks the other
    // merge, so the two defaults here have to agree with that handler.
    npqPowerParam.Add({
        TnDefParam("pCodigoEmpresa", "Empresa", T::LinkConsulta).Dicionario("CodigoEmpresa").Link("VornDCEmpresa", "CodigoEmpresa"),
        TnDefParam("pTipoSaldoCtb", "Tipo Saldo", T::Combo, "0").Itens("Societário=0;Fiscal=1").Requerido()
            .Hint("Selecione o tipo do saldo contábil a calcular"),
        TnDefParam("pDataInicial", "Data Inicial", T::Data).Dicionario("DICDATA").Requerido(),
        TnDefParam("pDataFinal", "Data Final", T::Data).Dicionario("DICDATA").Requerido(),
        TnDefParam("pTipoMesclarPlano", "Tipo de Mescla para Planos", T::Combo, "1")
            .Itens("Centro Custo X Plano Contábil=1;Plano Contábil X Centro Custo=2;").Requerido(),
        TnDefParam("pCodigoCentroCusto", "Centros de Custo", T::LinkConsulta).Dicionario("CodigoCentroCusto")
            .Link("VornDCCentroCusto", "CodigoCentroCusto").MultiSelecao().Requerido(),
        TnDefParam("pContaCtb", "Contas Contábeis", T::LinkConsulta).Dicionario("ContaCtb").Link("VornDCPlanoEspec", "ContaCtb")
            .MultiSelecao(),
        TnDefParam("pCodigoEstab", "Filiais", T::LinkConsulta).Dicionario("CodigoEstab").Link("VornDCEstab", "CodigoEstab").MultiSelecao(),
        TnDefParam("pTipoCons", "Saldo", T::Combo, "1").Itens("Conta=0;Diário=1;Mensal=2").Requerido(),
        TnDefParam("pCodigoMoeda", "Moeda", T::Texto).Dicionario("CodigoMoeda"),
        TnDefParam("pImpSaldoZero", "Listar Contas sem Movimento", T::SimNao, "0").Dicionario("DICSIMNAO").Requerido(),
        TnDefParam("pRelacionarFiliais", "Relacionar Filiais", T::SimNao, "0").Dicionario("DICSIMNAO").Requerido(),
    });
    npqPowerParam.npqPowerParamParamChange = [this](TnpqPowerParam*, TnParam* p) { npqPowerParamParamChange(p); };
    ConfigurarFields();
    // Company 0 is a placeholder that keeps the pointer filled before the first run. Executar
    // replaces the object with one for the chosen company.
    FApelidosEstab = std::make_unique<TnApelidoEstab>(0);
}

TVornDPConsultaSaldoGer::~TVornDPConsultaSaldoGer() = default;

Nutilform::TnClassInfo TVornDPConsultaSaldoGer::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPConsultaSaldoGer>(kClasse, Nutilform::TnTipoClasse::Processo);
}

void TVornDPConsultaSaldoGer::ConfigurarFields()
{
    TVornArvoreSaldo::CriarCampos(*nClientDataSet, kCampos);
    SetAutoSizeField(QStringLiteral("DESCRCONTA"));
}

void TVornDPConsultaSaldoGer::npqPowerParamParamChange(TnParam* param)
{
    if (!param || param->Alias() != QLatin1String("pTipoMesclarPlano"))
        return;
    // Exactly one of the two selections is required at a time, namely the one of the plan that
    // forms the outer level. Montar reads its root codes from that same selection.
    const bool centros = param->GetAsString().trimmed() == QLatin1String("1");
    npqPowerParam.Param(QStringLiteral("pCodigoCentroCusto")).SetRequerido(centros);
    npqPowerParam.Param(QStringLiteral("pContaCtb")).SetRequerido(!centros);
}

int TVornDPConsultaSaldoGer::Natureza(const QString& classif) const
{
    // The nature comes from the plan that forms the outer level: the account plan for merge type
    // 2, the cost centre plan for any other value. Adicionar passes the result to the formatting
    // of the balances and the movement.
    if (FTipoMescla == 2)
        return PlanoEspecifico().CfgPlano(FCodigoEmpresa).NaturezaGrupo(classif);
    return FNaturezasCentro.CfgCentroCusto(FCodigoEmpresa).NaturezaGrupo(classif);
}

bool TVornDPConsultaSaldoGer::Externo(const Motor& m) const
{
    // The outer plan's rows carry no code of the inner plan. With merge type 1, a row with centro
    // 12 and conta 0 is an outer node, while centro 12 with conta 345 is a leaf below it. With
    // merge type 2 the roles are reversed.
    return FTipoMescla == 2 ? m.centro == 0 : m.conta == 0;
}

// ---- form

void TVornDPConsultaSaldoGer::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParamcxGrid::DepoisConfigurar(form);
    if (!form)
        return;
    form->EsconderActions();
    TnAction* a = form->AddAcao(QStringLiteral("actExibirRelatorioSaldoGer"), QStringLiteral("Relatório"),
                                [this](TnAction&) { actExibirRelatorioSaldoGer(); });
    a->Hint = QStringLiteral("Imprimir Dados da Consulta");
    a->ShortCut = QStringLiteral("F6");
    a->CriarMenu = false;
    a->ControlaDireito = false;
    form->CriarToolButton(a->Name, a->Caption, a->Hint);
    CriarMenuArvore(form);
}

void TVornDPConsultaSaldoGer::ConfigurarDBGrid(Nutilform::TnGrade* grade)
{
    // The rows show a hierarchy only through their order, so sorting by a column would separate
    // children from their parents.
    if (grade)
        grade->SetOrdenavel(false);
}

// ---- run

void TVornDPConsultaSaldoGer::Executar()
{
    TnDMPowerParam::Executar();
    // These members are set before MontarArvore because Montar and the row methods it calls read
    // them instead of the parameters. Later folding reads them too, so it keeps working with the
    // values of the last run.
    FCodigoEmpresa = int(Nutilproduto::TextoParaInt64(TextoParam("pCodigoEmpresa"), 0));
    FTipoCons = npqPowerParam.Param(QStringLiteral("pTipoCons")).GetAsInteger(1);
    FDataInicial = npqPowerParam.Param(QStringLiteral("pDataInicial")).GetAsDate();
    FDataFinal = npqPowerParam.Param(QStringLiteral("pDataFinal")).GetAsDate();
    FTipoMescla = int(Nutilproduto::TextoParaInt64(TextoParam("pTipoMesclarPlano"), 1));
    FImpSaldoZero = TextoParam("pImpSaldoZero") == QLatin1String("1");
    FRelacionarFiliais = TextoParam("pRelacionarFiliais") == QLatin1String("1");
    if (!FDataInicial.isValid())
        throw EnParam(QStringLiteral("pDataInicial"), QStringLiteral("Data inicial incorreta!"));
    if (!FDataFinal.isValid())
        throw EnParam(QStringLiteral("pDataFinal"), QStringLiteral("Data final incorreta!"));
    // Natures and branch nicknames belong to one company, and this run may be for another, so what
    // the previous run loaded is dropped before any row is formatted.
    PlanoEspecifico().LimparCfg();
    FNaturezasCentro.LimparCfg();
    FApelidosEstab = std::make_unique<TnApelidoEstab>(FCodigoEmpresa);

    // With related branches the branch leads the order, so each branch gets its own block of
    // dates; otherwise the date leads and the branch comes last. ID stands before CLASSIFCONTA
    // because an outer row and its leaves share the ID, which keeps the leaves next to their node.
    MontarArvore(QStringLiteral("Buscando Saldos Gerenciais..."),
                 FRelacionarFiliais ? QStringLiteral("CODIGOESTAB;DATASALDO;ID;CLASSIFCONTA;TIPOCONTA")
                                    : QStringLiteral("DATASALDO;ID;CLASSIFCONTA;TIPOCONTA;CODIGOESTAB"),
                 [this] { Montar(); });
    // This has to follow MontarArvore, since expanding works on the rows that call has put into
    // the tree.
    if (Nutil::EhWeb())
        miExpandirTodosClick();
}

void TVornDPConsultaSaldoGer::Montar()
{
    // The engine is asked for rows without movement whatever the user chose. Listar drops them
    // later, row by row as nodes are inserted, because its test needs the whole result to judge a
    // row against.
    RodarMotor(kMotor, kSufixo,
               {
                   {"pCodigoEmpresa", TextoParam("pCodigoEmpresa")},
                   {"pCodigoEstab", TextoParam("pCodigoEstab")},
                   {"pCodigoCentroCusto", TextoParam("pCodigoCentroCusto")},
                   {"pContaCtb", TextoParam("pContaCtb")},
                   {"pDataInicial", FDataInicial.toString(QStringLiteral("dd/MM/yyyy"))},
                   {"pDataFinal", FDataFinal.toString(QStringLiteral("dd/MM/yyyy"))},
                   {"pCodigoMoeda", TextoParam("pCodigoMoeda")},
                   {"pTipoSaldoCtb", TextoParam("pTipoSaldoCtb")},
                   {"pClassifCentroCusto", QString()},
                   {"pClassifContaCtb", QString()},
                   {"pRelacionarEstab", FRelacionarFiliais ? QStringLiteral("1") : QStringLiteral("0")},
                   {"pTipoAgruparData", QString::number(FTipoCons)},
                   {"pTipoMesclarPlano", QString::number(FTipoMescla)},
                   {"pConsiderarFiltroLctoCtb", QStringLiteral("0")},
                   {"pListarContasMovimentoZero", QStringLiteral("1")},
                   {"pListarSinteticasSemAnaliticas", QStringLiteral("0")},
               },
               cdsDados);
    // Listar hands this copy to the zero-balance test together with a condition, which leaves
    // cdsDados itself out of that test. The structure is created once and reused by later runs.
    // When rows without movement are wanted the copy is not refreshed, which does no harm because
    // Listar returns before reading it.
    if (!FImpSaldoZero) {
        if (!cdsAuxDados) {
            cdsAuxDados = std::make_unique<TnClientDataSet>();
            cdsAuxDados->CopyStructure(*cdsDados);
            cdsAuxDados->CreateDataSet();
            cdsAuxDados->SetLogChanges(false);
        }
        // The copy survives from run to run, so it is emptied first; otherwise the rows of an
        // earlier run would count in the test.
        cdsAuxDados->EmptyDataSet();
        cdsAuxDados->CopyData(*cdsDados);
    }
    // The indexes have to exist before the loop below, as InserirCentro finds its rows through
    // FPorCodigo.
    CarregarMotor(*cdsDados);

    QVariantMap params{{QStringLiteral("e"), FCodigoEmpresa}};
    // The first nodes are the codes selected in the outer plan, read in classification order. A
    // code for which the engine returned nothing simply adds no row, because the lookup in
    // InserirCentro then yields an empty list.
    const QString sql = FTipoMescla == 2
        ? QStringLiteral("select CONTACTB from PLANOESPEC where CODIGOEMPRESA = :e")
              + Nutilinclusao::FilterInterval(TextoParam("pContaCtb"), QStringLiteral("CONTACTB"), params)
              + QStringLiteral(" order by CLASSIFCONTA, CONTACTB")
        : QStringLiteral("select CODIGOCENTROCUSTO from CENTROCUSTO where CODIGOEMPRESA = :e")
              + Nutilinclusao::FilterInterval(TextoParam("pCodigoCentroCusto"), QStringLiteral("CODIGOCENTROCUSTO"), params)
              + QStringLiteral(" order by CLASSIFCENTROCUSTO, CODIGOCENTROCUSTO");
    const QList<QVariantList> codigos = ConexaoHost().ExecuteQuery(sql, params)->FetchAll();
    for (const QVariantList& c : codigos)
        InserirCentro(c.value(0).toLongLong());
}

void TVornDPConsultaSaldoGer::CarregarMotor(TnClientDataSet& ds)
{
    // The three maps hold positions in FMotor, so they are cleared and rebuilt together with it.
    // Changing FMotor alone would leave them pointing at other rows.
    FMotor.clear();
    FPorCodigo.clear();
    FPorPai.clear();
    FPorId.clear();
    // The fields are looked up once, outside the loop over the records. The loop reads them by
    // position, so the order here has to match the numbers used below.
    TField* campos[] = {ds.FieldByName(QStringLiteral("CODIGOCENTROCUSTO")), ds.FieldByName(QStringLiteral("CONTACTB")),
                        ds.FieldByName(QStringLiteral("ID")), ds.FieldByName(QStringLiteral("TIPOCONTA")),
                        ds.FieldByName(QStringLiteral("CLASSIFCONTA")), ds.FieldByName(QStringLiteral("DESCRCONTA")),
                        ds.FieldByName(QStringLiteral("CODIGOESTAB")), ds.FieldByName(QStringLiteral("DATASALDO")),
                        ds.FieldByName(QStringLiteral("SALDOANTERIOR")), ds.FieldByName(QStringLiteral("DEBITO")),
                        ds.FieldByName(QStringLiteral("CREDITO")), ds.FieldByName(QStringLiteral("MOVIMENTO")),
                        ds.FieldByName(QStringLiteral("SALDOATUAL"))};
    for (ds.First(); !ds.Eof(); ds.Next()) {
        Motor m;
        m.centro = qint64(campos[0]->AsFloat());
        m.conta = qint64(campos[1]->AsFloat());
        m.id = campos[2]->AsInteger();
        m.tipo = campos[3]->AsInteger();
        m.classif = campos[4]->AsString();
        m.descr = campos[5]->AsString();
        m.estab = campos[6]->AsInteger();
        m.data = campos[7]->AsDate();
        m.ant = campos[8]->AsDecimal();
        m.deb = campos[9]->AsDecimal();
        m.cred = campos[10]->AsDecimal();
        m.mov = campos[11]->AsDecimal();
        m.atual = campos[12]->AsDecimal();
        FMotor.push_back(std::move(m));
    }
    // Positions are added in the order PorDataFilial gives, and InserirCentro inserts them in that
    // order. Leaves are left out here, since they are reached through their node's ID instead.
    for (size_t i : TVornDPArvoreSaldo::PorDataFilial(FMotor))
        if (Externo(FMotor[i]))
            FPorCodigo[FTipoMescla == 2 ? FMotor[i].conta : FMotor[i].centro].push_back(i);
    for (size_t i = 0; i < FMotor.size(); ++i) {
        const Motor& m = FMotor[i];
        // Outer rows are filed under their parent's classification, so opening a synthetic node
        // finds its direct children with one lookup. Leaves stay out of FPorPai, but FPorId takes
        // every row, which is why a node's ID list also contains the node itself.
        if (Externo(m))
            FPorPai[TVornArvoreSaldo::Chave(m.data, m.estab, Wosfuncoes_u::RetirarUltimoNivelClassificacao(m.classif))].push_back(i);
        FPorId[TVornArvoreSaldo::Chave(m.data, m.estab, QString::number(m.id))].push_back(i);
    }
}

// ---- tree rows

// The row passes the host's test of rows without movement (within its branch and date).
bool TVornDPConsultaSaldoGer::Listar(const Motor& m) const
{
    if (FImpSaldoZero || !cdsAuxDados)
        return true;
    // The condition limits the rows the test looks at. With related branches and daily grouping,
    // branch 3 on 31/01/2024 gives "(CODIGOESTAB = 3) and (DATASALDO = '31/01/2024')". With
    // neither, the condition is empty and does not narrow the copy at all.
    QStringList condicao;
    if (FRelacionarFiliais)
        condicao << QStringLiteral("(CODIGOESTAB = %1)").arg(m.estab);
    if (FTipoCons != 0 && m.data.isValid())
        condicao << QStringLiteral("(DATASALDO = '%1')").arg(m.data.toString(QStringLiteral("dd/MM/yyyy")));
    return Nutilsaldozero::AvaliarContaSaldoZero(
        m.tipo, m.classif,
        {{QStringLiteral("SALDOANTERIOR"), m.ant}, {QStringLiteral("DEBITO"), m.deb}, {QStringLiteral("CREDITO"), m.cred}},
        *cdsAuxDados, condicao.join(QStringLiteral(" and ")));
}

void TVornDPConsultaSaldoGer::Adicionar(const Motor& m, const QString& sinal)
{
    const size_t n = FArvore.Novo();
    // This reference is meant for filling the new row only. Do not keep it past another call to
    // Novo, which may move the rows.
    TVornArvoreSaldo::Linha& l = FArvore[n];
    const int natureza = Natureza(m.classif);
    // The sign is the node's state: "-" is open, "+" is closed and empty means there is nothing to
    // open. The drawing code also uses the empty sign to recognise leaves.
    l[cControle] = sinal;
    l[cCentro] = Codigo(m.centro);
    l[cConta] = Codigo(m.conta);
    l[cTipo] = m.tipo == 1 ? QStringLiteral("S") : QString();
    l[cId] = m.id;
    l[cTipoConta] = m.tipo;
    l[cDescr] = m.classif + QStringLiteral("   ") + m.descr;
    // The tree holds the date in its own form for the chosen grouping. Code that goes back to the
    // engine rows has to convert it with DataMotor first, as InserirSubContaCtb and DadosRelatorio
    // do.
    l[cData] = TVornArvoreSaldo::DataArvore(FTipoCons, m.data);
    // The amounts are stored as formatted text, so they cannot be summed or exported from the
    // tree. DadosRelatorio goes back to the Decimal values in FMotor for that reason.
    l[cAnt] = TVornArvoreSaldo::Formatar(natureza, m.ant);
    l[cDeb] = FormatFloat(kValor, m.deb);
    l[cCred] = FormatFloat(kValor, m.cred);
    l[cMov] = TVornArvoreSaldo::Formatar(natureza, m.mov);
    l[cAtual] = TVornArvoreSaldo::Formatar(natureza, m.atual);
    l[cEstab] = m.estab;
    l[cClassif] = m.classif;
    l[cApelido] = FApelidosEstab->Apelido(m.estab);
}

void TVornDPConsultaSaldoGer::InserirCentro(qint64 codigo)
{
    for (size_t i : FPorCodigo.value(codigo)) {
        const Motor& m = FMotor[i];
        // Synthetic rows start as open because Montar inserts the selected codes below them in the
        // same loop. Analytic rows start closed, and their leaves are added when the user expands
        // them.
        if (Listar(m))
            Adicionar(m, m.tipo == 1 ? QStringLiteral("-") : QStringLiteral("+"));
    }
}

void TVornDPConsultaSaldoGer::InserirSubContaCtb(const QString& classif, const QDate& data, int tipo, int id, int estab)
{
    // The index keys were built from engine dates, so the date coming from the tree row is
    // converted back before the lookup.
    const QDate d = TVornArvoreSaldo::DataMotor(FTipoCons, data);
    // a synthetic node: its direct children of the same hierarchy; an analytic one: its leaves
    const std::vector<size_t> linhas = tipo == 1 ? FPorPai.value(TVornArvoreSaldo::Chave(d, estab, classif))
                                                 : FPorId.value(TVornArvoreSaldo::Chave(d, estab, QString::number(id)));
    for (size_t i : linhas) {
        const Motor& m = FMotor[i];
        // The ID list of an analytic node includes the node's own row. Without this check the node
        // would be inserted again beneath itself.
        if (tipo != 1 && m.classif == classif)
            continue;
        if (!Listar(m))
            continue;
        // An analytic outer row still gets a "+", because its leaves can be opened. An analytic
        // leaf gets an empty sign.
        const bool sinal = m.tipo == 1 || Externo(m);
        Adicionar(m, sinal ? QStringLiteral("+") : QString());
    }
}

// The node's subtree of that branch and date: for a synthetic node the outer rows below it and the
// leaves of those rows, for an analytic one its leaves (gone in one pass before the tree is written).
void TVornDPConsultaSaldoGer::ExcluirSubContaCtb(const QString& classif, int id, int tipo, int estab, const QDate& data)
{
    // Leaves are only queued here, so collapsing many nodes does not scan the tree once per node
    // for them. The key uses the tree's date unconverted, because AntesDeEscrever builds its key
    // from the same cell.
    auto folhas = [&](int i) { FFolhasExcluir.insert(TVornArvoreSaldo::Chave(data, estab, QString::number(i))); };
    if (tipo != 1) {
        folhas(id);
        return;
    }
    // This is the inner plan's code column, which is null on outer rows.
    const size_t outro = FTipoMescla == 2 ? cCentro : cConta;
    for (size_t i = 0; i < FArvore.Tamanho(); ++i) {
        const TVornArvoreSaldo::Linha& l = FArvore[i];
        // Outer rows at any depth below the node are found by their classification prefix, within
        // the same branch and date. The node's own classification is excluded so that the
        // collapsed node stays visible. The leaves of each row found are queued before the row is
        // removed.
        if (!FArvore.Removida(i) && l[outro].isNull() && l[cEstab].toInt() == estab && l[cData].toDate() == data
            && l[cClassif].toString().startsWith(classif) && l[cClassif].toString() != classif) {
            folhas(l[cId].toInt());
            // The loop goes on with the next position, so it relies on Remover only marking the
            // row and not shifting those after it.
            FArvore.Remover(i);
        }
    }
}

void TVornDPConsultaSaldoGer::AntesDeEscrever()
{
    if (FFolhasExcluir.isEmpty())
        return;
    const size_t outro = FTipoMescla == 2 ? cCentro : cConta;
    for (size_t i = 0; i < FArvore.Tamanho(); ++i) {
        const TVornArvoreSaldo::Linha& l = FArvore[i];
        // Outer rows are passed over even when their key is queued. A collapsed analytic node has
        // the same date, branch and ID as its leaves, and would otherwise disappear with them.
        if (!FArvore.Removida(i) && !l[outro].isNull()
            && FFolhasExcluir.contains(TVornArvoreSaldo::Chave(l[cData].toDate(), l[cEstab].toInt(), QString::number(l[cId].toInt()))))
            FArvore.Remover(i);
    }
    // The queue must be emptied after each pass. A key left behind would remove the leaves again
    // at the next write after the user reopens the node.
    FFolhasExcluir.clear();
}

// ---- folding

void TVornDPConsultaSaldoGer::Expandir(size_t i)
{
    // The row is copied, not referenced, because inserting the children adds rows to FArvore and
    // could invalidate a reference before all its cells are read.
    const TVornArvoreSaldo::Linha l = FArvore[i];
    SetSinal(i, QStringLiteral("-"));
    InserirSubContaCtb(l[cClassif].toString(), l[cData].toDate(), l[cTipoConta].toInt(), l[cId].toInt(), l[cEstab].toInt());
}

void TVornDPConsultaSaldoGer::Encolher(size_t i)
{
    const TVornArvoreSaldo::Linha l = FArvore[i];
    // The sign is changed on the node itself, which ExcluirSubContaCtb leaves in place; everything
    // below it goes.
    SetSinal(i, QStringLiteral("+"));
    ExcluirSubContaCtb(l[cClassif].toString(), l[cId].toInt(), l[cTipoConta].toInt(), l[cEstab].toInt(), l[cData].toDate());
}

// ---- cells, report

void TVornDPConsultaSaldoGer::nDBGridDrawDataCell(Nutilform::TnGrade*, TField* campo, TnEstilo& estilo)
{
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active() || ds.IsEmpty() || !campo)
        return;
    // The style is reset for each cell, so the colour and weight set for an earlier cell do not
    // carry over.
    estilo.negrito = false;
    estilo.cor = Nutilestilo::clWindowText;
    // Being synthetic takes precedence over having no sign, so a synthetic row is red in either
    // case and grey is left for the remaining rows without a sign.
    if (ds.FieldByName(QStringLiteral("TIPOCONTA"))->AsInteger() == 1)
        estilo.cor = Nutilestilo::clVermelho;
    else if (ds.FieldByName(QStringLiteral("CONTROLE"))->AsString().trimmed().isEmpty())
        estilo.cor = Nutilestilo::clGrayText;
    const QString nome = campo->FieldName();
    // With related branches, rows of branch code 0 get bold opening and closing balances. The
    // other columns keep the normal weight.
    if (FRelacionarFiliais && ds.FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger() == 0
        && (nome == QLatin1String("SALDOANTERIOR") || nome == QLatin1String("SALDOATUAL")))
        estilo.negrito = true;
}

std::unique_ptr<TnClientDataSet> TVornDPConsultaSaldoGer::DadosRelatorio()
{
    auto r = std::make_unique<TnClientDataSet>();
    // Before the first run there is no engine result to copy the structure from, so the caller
    // gets a dataset without fields or rows, not a null pointer.
    if (!cdsDados)
        return r;
    r->CopyStructure(*cdsDados);
    r->CreateDataSet();
    r->SetLogChanges(false);
    // This index finds the engine row behind a tree row by date, branch, account, cost centre, ID,
    // type and classification. Account 345 in centre 12 with ID 7 and type 2 contributes
    // "345|12|7|2|" followed by the classification. If two engine rows had the same key, the later
    // one would replace the earlier.
    QHash<QString, size_t> linhas;
    for (size_t i = 0; i < FMotor.size(); ++i) {
        const Motor& m = FMotor[i];
        linhas.insert(TVornArvoreSaldo::Chave(m.data, m.estab,
                                              QStringLiteral("%1|%2|%3|%4|%5").arg(m.conta).arg(m.centro).arg(m.id).arg(m.tipo).arg(m.classif)),
                      i);
    }
    for (size_t i = 0; i < FArvore.Tamanho(); ++i) {
        const TVornArvoreSaldo::Linha& l = FArvore[i];
        // The parts have to come in the same order as in the index above. A null code cell
        // converts to 0, which is what the engine row holds, so outer rows match as well.
        const QString chave = TVornArvoreSaldo::Chave(
            TVornArvoreSaldo::DataMotor(FTipoCons, l[cData].toDate()), l[cEstab].toInt(),
            QStringLiteral("%1|%2|%3|%4|%5")
                .arg(qint64(l[cConta].toDouble()))
                .arg(qint64(l[cCentro].toDouble()))
                .arg(l[cId].toInt())
                .arg(l[cTipoConta].toInt())
                .arg(l[cClassif].toString()));
        auto it = linhas.constFind(chave);
        if (it == linhas.constEnd())
            continue;
        const Motor& m = FMotor[*it];
        r->Append();
        const std::pair<const char*, QVariant> v[] = {
            {"LINHAEMBRANCO", 0}, {"CODIGOCENTROCUSTO", double(m.centro)}, {"CONTACTB", double(m.conta)}, {"ID", m.id},
            {"CLASSIFCONTA", m.classif}, {"TIPOCONTA", m.tipo}, {"DESCRCONTA", m.descr}, {"CODIGOESTAB", m.estab},
            {"DATASALDO", m.data}};
        // These columns are filled only if the engine's result has them; a missing one is skipped.
        // The balances below are written without such a check, so they have to exist.
        for (const auto& [campo, valor] : v)
            if (TField* f = r->FindField(QLatin1String(campo)))
                f->SetValue(valor);
        const std::pair<const char*, const Decimal*> d[] = {
            {"SALDOANTERIOR", &m.ant}, {"DEBITO", &m.deb}, {"CREDITO", &m.cred}, {"MOVIMENTO", &m.mov}, {"SALDOATUAL", &m.atual}};
        for (const auto& [campo, valor] : d)
            r->FieldByName(QLatin1String(campo))->SetAsDecimal(*valor);
        r->Post();
    }
    return r;
}

void TVornDPConsultaSaldoGer::actExibirRelatorioSaldoGer()
{
    // Without rows in the tree there is nothing to print, so the action ends quietly.
    if (!nClientDataSet->Active() || nClientDataSet->IsEmpty())
        return;
    // The report receives the merge type under its own name, pEstrutura, while the other
    // parameters are passed on under the alias they have here.
    TnParesRelatorio pares{{QStringLiteral("pEstrutura"), TextoParam("pTipoMesclarPlano")}};
    for (const char* alias : {"pCodigoEmpresa", "pCodigoEstab", "pCodigoCentroCusto", "pContaCtb", "pDataInicial", "pDataFinal",
                              "pTipoCons", "pCodigoMoeda", "pImpSaldoZero", "pRelacionarFiliais"})
        pares.push_back({QLatin1String(alias), TextoParam(alias)});
    ImprimirArvore(QStringLiteral("VornRRSaldoGer"), DadosRelatorio(), pares);
}
