// Rural activity cash book: the datasets of the printed book, per company, branch and property.
#include "entry/activities/VornDPLivroCaixaAtividadeRural_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Decimal.h"
#include "host/core/Nutil_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NRelatorio_U.h"

#include <QHash>
#include <QScopeGuard>
#include <map>
#include <set>
#include <vector>

namespace {
// Name under which the class is registered in InfoClasse and which RegistrarModelos stores as the
// process of both templates, so the two uses have to stay equal.
const QString kClasse = QStringLiteral("TVornDPLivroCaixaAtividadeRural");
// Field that ties the datasets together. The same spelling appears as a literal in the
// constructor's field lists, in the sort index of CompletarMeses and in the heading lookup of
// MontarImpressao, so a rename has to reach all of them.
const QString kCodigo = QStringLiteral("CodigoMutiSelecao");
const QString kMesAno = QStringLiteral("MesAno");
// the Q100 type "Despesas de custeio e investimentos": a payment
constexpr int kTipoPagamento = 2;
// Value of PLANOESPEC.TIPOCONTA that selects the title accounts, whose descriptions name the
// groups in the account summary.
constexpr int kContaTitulo = 1;

// Builds one in-memory dataset from a list of name, type and size. The size given for an ftFMTBcd
// field is ignored: such fields get 2 decimals and precision 18, the same shape as the
// NUMERIC(18,2) columns the movement query returns.
std::shared_ptr<TnClientDataSetMem> Criar(const QString& nome,
                                          std::initializer_list<std::tuple<const char*, TFieldType, int>> campos)
{
    auto ds = std::make_shared<TnClientDataSetMem>(nome);
    for (const auto& [campo, tipo, tamanho] : campos) {
        if (tipo == ftFMTBcd)
            ds->AddField(QLatin1String(campo), ftFMTBcd, 2, false, 18);
        else
            ds->AddField(QLatin1String(campo), tipo, tamanho);
    }
    // The fields have to be in place before the dataset is created from them, and rows can be
    // appended only after that.
    ds->CreateDataSet();
    ds->SetLogChanges(false);
    return ds;
}

// Reads a field as trimmed text, with null becoming an empty string, so callers can test isEmpty()
// without a separate null check. The pointer itself has to be valid.
QString Texto(const TField* f) { return f->IsNull() ? QString() : f->AsString().trimmed(); }
} // namespace

// What one run reads and builds.
struct TVornDPLivroCaixaAtividadeRural::Execucao
{
    // One entry of the book: a company, or a company and branch, with the code that its rows carry
    // in the other datasets.
    struct Controle
    {
        int empresa = 0;
        // Stays 0 when the book is made per company; MontarMovimento uses the same 0 when it looks
        // the entry up.
        int estab = 0;
        QString codigo;
    };
    // True when branches or properties were chosen; it decides the grain of the control rows, the
    // sort of the movement and where the balance restarts.
    bool porEstab = false;
    // True when properties were chosen; MesAno then carries the property number, as in 2024/03-57.
    bool porImovel = false;
    // Calendar months touched by the period, at least 1.
    int meses = 1;
    std::vector<Controle> controles;
    // Gives the position in controles, not a pointer, so the entries stay valid while the vector
    // grows.
    std::map<std::pair<int, int>, size_t> indiceControle;         // (company, branch)
    // Filled by MontarMovimento and read by CompletarMeses to tell which companies or branches had
    // entries.
    std::set<QString> comMovimento;                               // control codes
    std::set<std::pair<QString, QString>> mesesComMovimento;      // (code, MesAno)
    // The row is the record number in nCdsResumoContas. It holds because rows are only appended
    // there during a run and that dataset is given no sort index here.
    std::map<std::tuple<QString, QString, QString>, int> resumo;  // (code, MesAno, group) -> row
};

TVornDPLivroCaixaAtividadeRural::TVornDPLivroCaixaAtividadeRural()
{
    Menu.categoria = QStringLiteral("Processo");
    Menu.caption = QStringLiteral("Livro Caixa da Atividade Rural");
    CaptionProcesso = QStringLiteral("Balancete");

    using T = TnTipoParam;
    // The date of generation is enabled by its rule only while pInformarDataGeracao is 1. Branch
    // and property are optional, and leaving them empty changes the grain of the whole book, as
    // Executar works out.
    npqPowerParam.Add({
        TnDefParam("pModoImpressao", "Modo Impressão", T::Combo, "1").Itens("Texto=0;Gráfico=1").Requerido(),
        TnDefParam("pDataInicial", "Data Inicial", T::Data).Requerido().Hint("Informe a data inicial do filtro"),
        TnDefParam("pDataFinal", "Data Final", T::Data).Requerido().Hint("Informe a data final do filtro"),
        TnDefParam("pCodigoEmpresa", "Empresa", T::MultiSelecao).Dicionario("CODIGOEMPRESA").MultiSelecao().Requerido(),
        TnDefParam("pCodigoEstab", "Filial", T::MultiSelecao).Dicionario("CODIGOESTAB").MultiSelecao(),
        TnDefParam("pCodigoImovel", "Código do Imóvel", T::MultiSelecao).Dicionario("CODIGOIMOVEL").MultiSelecao(),
        TnDefParam("pDemonstrarUsuario", "Demonstrar Usuário", T::SimNao, "0").Requerido(),
        TnDefParam("pInformarDataGeracao", "Informar Data de Geração", T::SimNao, "0"),
        TnDefParam("pDataGeracao", "Data de Geração", T::Data).RegraHabilitado("IGUAL (  PINFORMARDATAGERACAO, 1)"),
    });

    nCdsControleMultiSelecao = Criar(QStringLiteral("nCdsControleMultiSelecao"),
                                     {{"CODIGOEMPRESA", ftSmallint, 0}, {"CODIGOESTAB", ftSmallint, 0}, {"CodigoMutiSelecao", ftString, 15}});
    // municipality codes have seven digits: an integer
    nCdsDadosEmpresa = Criar(QStringLiteral("nCdsDadosEmpresa"),
                             {{"CPFRESPCNO", ftString, 18}, {"NOMEESTAB", ftString, 100}, {"ENDERECOESTAB", ftString, 40},
                              {"COMPLENDERESTAB", ftString, 50}, {"NUMENDERESTAB", ftInteger, 0}, {"BAIRROENDERESTAB", ftString, 30},
                              {"CODIGOMUNIC", ftInteger, 0}, {"NOMEMUNIC", ftString, 35}, {"CEPENDERESTAB", ftString, 10},
                              {"SIGLAESTADO", ftString, 2}, {"NOMEMOEDA", ftString, 30}, {"CODIGOEMPRESA", ftSmallint, 0},
                              {"CODIGOESTAB", ftSmallint, 0}, {"NUMEROFONE", ftString, 15}, {"NOMEEMPRESA", ftString, 100},
                              {"APELIDOESTAB", ftString, 10}, {"CodigoMutiSelecao", ftString, 15}});
    // VALORSAIDA holds payments with a negative sign, so Saldo is a plain running sum of both
    // amount columns.
    nCdsDadosMovimento = Criar(QStringLiteral("nCdsDadosMovimento"),
                               {{"DATALCTOCTB", ftDate, 0}, {"VALORSAIDA", ftFMTBcd, 0}, {"VALORENTRADA", ftFMTBcd, 0},
                                {"CONDIGOCONTA", ftString, 30}, {"DESCRICAOCONTA", ftString, 50}, {"CODIGOHISTCTB", ftSmallint, 0},
                                {"DESCRHISTCTB", ftString, 500}, {"Saldo", ftFMTBcd, 0}, {"MesAno", ftString, 15},
                                {"CodigoMutiSelecao", ftString, 15}});
    // MesAno carries the property after the month, as in the other datasets
    nCdsResumoContas = Criar(QStringLiteral("nCdsResumoContas"),
                             {{"CONDIGOCONTA", ftString, 30}, {"DESCRICAOCONTA", ftString, 50}, {"SaldoConta", ftFMTBcd, 0},
                              {"MesAno", ftString, 15}, {"CodigoMutiSelecao", ftString, 15}});
    nCdsPeriodo = Criar(QStringLiteral("nCdsPeriodo"), {{"CodigoMutiSelecao", ftString, 20}, {"Periodo", ftTimeStamp, 0},
                                                        {"MesAno", ftString, 15}, {"CodigoImovel", ftInteger, 0}});
    // Each dataset is registered under its own name, so the names passed to Criar are also the
    // keys by which it can be fetched from the parameters.
    for (const auto& ds : {nCdsControleMultiSelecao, nCdsDadosEmpresa, nCdsDadosMovimento, nCdsResumoContas, nCdsPeriodo})
        npqPowerParam.SetObjeto<TnClientDataSetMem>(ds->Name, ds);

    // what the templates print: the movement under its company's heading
    nClientDataSet = std::make_unique<TnClientDataSetMem>(QStringLiteral("nClientDataSet"));
    // Cabecalho is the field the templates group by, and the other field names are those of
    // nCdsDadosMovimento, because MontarImpressao copies the values by name.
    TnClientDataSet& r = *nClientDataSet;
    r.AddField(QStringLiteral("Cabecalho"), ftString, 250);
    r.AddField(kMesAno, ftString, 15);
    r.AddField(QStringLiteral("DATALCTOCTB"), ftDate);
    r.AddField(QStringLiteral("CONDIGOCONTA"), ftString, 30);
    r.AddField(QStringLiteral("DESCRHISTCTB"), ftString, 500);
    for (const char* v : {"VALORENTRADA", "VALORSAIDA", "Saldo"})
        r.AddField(QLatin1String(v), ftFMTBcd, 2, false, 18);
    r.CreateDataSet();
    r.SetLogChanges(false);
    r.FieldByName(QStringLiteral("DATALCTOCTB"))->DisplayLabel = QStringLiteral("Data");
    r.FieldByName(QStringLiteral("CONDIGOCONTA"))->DisplayLabel = QStringLiteral("Conta");
    r.FieldByName(QStringLiteral("DESCRHISTCTB"))->DisplayLabel = QStringLiteral("Histórico");
    r.FieldByName(QStringLiteral("VALORENTRADA"))->DisplayLabel = QStringLiteral("Entradas");
    r.FieldByName(QStringLiteral("VALORSAIDA"))->DisplayLabel = QStringLiteral("Saídas");
    r.FieldByName(QStringLiteral("Saldo"))->DisplayLabel = QStringLiteral("Saldo");
}

TVornDPLivroCaixaAtividadeRural::~TVornDPLivroCaixaAtividadeRural()
{
    // The title accounts come from a query, so they are released first; the in-memory datasets are
    // shared pointers also handed to npqPowerParam, hence the explicit close instead of relying on
    // the last owner to go.
    FCdsPlanoEspec.reset();
    for (const auto& ds : {nCdsControleMultiSelecao, nCdsDadosEmpresa, nCdsDadosMovimento, nCdsResumoContas, nCdsPeriodo})
        ds->Close();
}

Nutilform::TnClassInfo TVornDPLivroCaixaAtividadeRural::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPLivroCaixaAtividadeRural>(kClasse, Nutilform::TnTipoClasse::Processo);
}

void TVornDPLivroCaixaAtividadeRural::RegistrarModelos()
{
    // Builds and registers one template. Both variants share columns and grouping; the graphic one
    // is landscape, has wider account and history columns and carries a note. The column names
    // must exist in nClientDataSet.
    const auto modelo = [](const QString& nome, bool grafico) {
        TnModeloRelatorio m;
        m.nome = nome;
        m.titulo = QStringLiteral("Livro Caixa da Atividade Rural");
        m.paisagem = grafico;
        m.processo = kClasse;
        m.campoGrupo = QStringLiteral("Cabecalho");
        m.textoGrupo = QStringLiteral("%s");
        m.totaisGrupo = true;
        // Saldo is already cumulative, so adding its rows up would count earlier amounts again; it
        // is the one amount column without the trailing flag given to entries and exits.
        m.colunas = {{QStringLiteral("DATALCTOCTB"), QStringLiteral("Data"), QString(), 10},
                     {QStringLiteral("CONDIGOCONTA"), QStringLiteral("Conta"), QString(), grafico ? 16 : 12},
                     {QStringLiteral("DESCRHISTCTB"), QStringLiteral("Histórico"), QString(), grafico ? 60 : 34},
                     {QStringLiteral("VALORENTRADA"), QStringLiteral("Entradas"), QStringLiteral("#,##0.00"), 14, true},
                     {QStringLiteral("VALORSAIDA"), QStringLiteral("Saídas"), QStringLiteral("#,##0.00"), 14, true},
                     {QStringLiteral("Saldo"), QStringLiteral("Saldo"), QStringLiteral("#,##0.00"), 14}};
        if (grafico)
            m.notas = QStringLiteral("<p>Receitas e despesas da atividade rural, com o saldo acumulado no ano.</p>");
        Nutilrelatorio::RegistrarModelo(m);
    };
    modelo(ModeloGrafico(), true);
    modelo(ModeloTexto(), false);
}

void TVornDPLivroCaixaAtividadeRural::RemoverModelos()
{
    // Has to name the same two templates that RegistrarModelos registers.
    Nutilrelatorio::RemoverModelo(ModeloGrafico());
    Nutilrelatorio::RemoverModelo(ModeloTexto());
}

// Counts calendar months touched, whatever the days: 15/11/2023 to 02/02/2024 gives 12 + 2 - 11 +
// 1 = 4, that is November to February. An invalid date or an end before the start gives 1, so
// there is at least one month to lay out.
int TVornDPLivroCaixaAtividadeRural::MesesDoPeriodo(const QDate& inicio, const QDate& fim)
{
    if (!inicio.isValid() || !fim.isValid())
        return 1;
    const int meses = (fim.year() - inicio.year()) * 12 + fim.month() - inicio.month() + 1;
    return meses < 1 ? 1 : meses;
}

QString TVornDPLivroCaixaAtividadeRural::GrupoDaClassificacao(const QString& classificacao)
{
    const qsizetype ponto = classificacao.lastIndexOf(QLatin1Char('.'));
    return ponto < 0 ? classificacao : classificacao.left(ponto);
}

void TVornDPLivroCaixaAtividadeRural::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // The hint is set only if an action was actually returned.
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute))
        a->Hint = QStringLiteral("LCDPR");
}

QStringList TVornDPLivroCaixaAtividadeRural::PegarRelatorios()
{
    // Only 0 picks the text template; 1, a missing value (read as 1) and anything else pick the
    // graphic one.
    return {npqPowerParam.Param(QStringLiteral("pModoImpressao")).GetAsInteger(1) == 0 ? ModeloTexto() : ModeloGrafico()};
}

void TVornDPLivroCaixaAtividadeRural::ValidarDado()
{
    // The base validation runs first. After it the parameters are copied into members, which the
    // later steps read instead of the parameters, and the output is emptied so that a second run
    // does not add to the rows of the first.
    TnDMPowerParam::ValidarDado();
    FEmpresa = npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).GetAsString().trimmed();
    FEstab = npqPowerParam.Param(QStringLiteral("pCodigoEstab")).GetAsString().trimmed();
    FImovel = npqPowerParam.Param(QStringLiteral("pCodigoImovel")).GetAsString().trimmed();
    FDataInicio = npqPowerParam.Param(QStringLiteral("pDataInicial")).GetAsDate();
    FDataFim = npqPowerParam.Param(QStringLiteral("pDataFinal")).GetAsDate();
    for (const auto& ds : {nCdsControleMultiSelecao, nCdsDadosEmpresa, nCdsDadosMovimento, nCdsResumoContas, nCdsPeriodo})
        ds->EmptyDataSet();
    nClientDataSet->EmptyDataSet();
}

// Builds the WHERE conditions for the chosen companies, branches and properties. The arguments are
// column names, not values: an empty column name leaves that selection out, for queries that have
// no such column. The map is handed on to FilterInterval with each condition, so the returned text
// belongs with that same map in one query.
QString TVornDPLivroCaixaAtividadeRural::Filtros(const QString& empresa, const QString& estab, const QString& imovel,
                                                 QVariantMap& params) const
{
    QString f = Nutilinclusao::FilterInterval(FEmpresa, empresa, params);
    if (!estab.isEmpty())
        f += Nutilinclusao::FilterInterval(FEstab, estab, params);
    if (!imovel.isEmpty())
        f += Nutilinclusao::FilterInterval(FImovel, imovel, params);
    return f;
}

void TVornDPLivroCaixaAtividadeRural::Executar()
{
    // The steps below depend on their order: MontarControle fills the entries that the headings
    // and movement look up, the title accounts must be open before the movement is summarised, and
    // the print rows are copied last, once the missing months are in.
    TnDMPowerParam::Executar();
    Execucao e;
    e.porImovel = !FImovel.isEmpty();
    // Choosing properties forces the branch grain even with no branch chosen. Company alone gives
    // one entry per company; company and property gives one per company and branch.
    e.porEstab = !FEstab.isEmpty() || e.porImovel;
    e.meses = MesesDoPeriodo(FDataInicio, FDataFim);
    TnDMConexao& con = ConexaoHost();
    con.StartTransactionRO(1);
    // Runs on every way out, exceptions included, so the read-only transaction is closed and the
    // title accounts are released even when a step fails.
    auto fechar = qScopeGuard([&] {
        con.CommitRO(1);
        FCdsPlanoEspec.reset();
    });
    MontarControle(e);
    MontarDadosEmpresa(e);
    AbrirContasTitulo(e);
    MontarMovimento(e);
    CompletarMeses(e);
    MontarImpressao();
}

// Lays out the skeleton of the book: one control row per company or branch, and the months each
// one has to show, per property where properties were chosen. It also fills the lookup from
// company and branch to control entry that MontarMovimento relies on.
void TVornDPLivroCaixaAtividadeRural::MontarControle(Execucao& e)
{
    QVariantMap params;
    // With properties but no branches chosen, all the branches of the chosen companies are listed;
    // those without movement are taken out later by CompletarMeses. Without the branch grain the
    // branch is a constant 0.
    const QString sql =
        e.porEstab ? QStringLiteral("SELECT EM.CODIGOEMPRESA, E.CODIGOESTAB FROM EMPRESA EM JOIN ESTAB E ON E.CODIGOEMPRESA = "
                                    "EM.CODIGOEMPRESA WHERE 1 = 1")
                         + Filtros(QStringLiteral("EM.CODIGOEMPRESA"), FEstab.isEmpty() ? QString() : QStringLiteral("E.CODIGOESTAB"),
                                   QString(), params)
                         + QStringLiteral(" ORDER BY EM.CODIGOEMPRESA, E.CODIGOESTAB")
                   : QStringLiteral("SELECT EM.CODIGOEMPRESA, 0 CODIGOESTAB FROM EMPRESA EM WHERE 1 = 1")
                         + Filtros(QStringLiteral("EM.CODIGOEMPRESA"), QString(), QString(), params)
                         + QStringLiteral(" ORDER BY EM.CODIGOEMPRESA");
    // read whole first: the properties are queried per row
    std::vector<std::pair<int, int>> linhas;
    {
        // The inner block ends the life of this result before the per-row property queries start.
        auto c = ConexaoHost().ExecuteQuery(sql, params);
        while (c->Next())
            linhas.push_back({c->Value(0).toInt(), c->Value(1).toInt()});
    }
    TnClientDataSet& ctrl = *nCdsControleMultiSelecao;
    TnClientDataSet& per = *nCdsPeriodo;
    const auto periodos = [&](const QString& codigo, int imovel) {
        for (int i = 0; i < e.meses; ++i) {
            // Counted from the start date each time, not from the previous month, so a start on
            // the 31st is not worn down: 31/01/2024 gives 29/02 and then 31/03, where chaining
            // would give 29/03.
            const QDate mes = FDataInicio.addMonths(i);
            per.Append();
            per.FieldByName(kCodigo)->SetAsString(codigo);
            per.FieldByName(QStringLiteral("Periodo"))->SetValue(QDateTime(mes, QTime(0, 0)));
            // Year first, so that sorting the text also sorts by time. MontarMovimento has to
            // build the same text, suffix included, or a month with entries would be taken for an
            // empty one.
            QString mesAno = mes.toString(QStringLiteral("yyyy/MM"));
            if (imovel != 0)
                mesAno += QLatin1Char('-') + QString::number(imovel);
            per.FieldByName(kMesAno)->SetAsString(mesAno);
            per.FieldByName(QStringLiteral("CodigoImovel"))->SetAsInteger(imovel);
            per.Post();
        }
    };
    for (const auto& [empresa, estab] : linhas) {
        Execucao::Controle k{empresa, estab, QString()};
        k.codigo = QString::number(k.empresa) + QString::number(k.estab);
        ctrl.Append();
        ctrl.FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(k.empresa);
        ctrl.FieldByName(QStringLiteral("CODIGOESTAB"))->SetAsInteger(k.estab);
        ctrl.FieldByName(kCodigo)->SetAsString(k.codigo);
        ctrl.Post();
        bool algum = false;
        if (e.porImovel) {
            QVariantMap p{{QStringLiteral("pDataInicial"), FDataInicio}, {QStringLiteral("pDataFinal"), FDataFim},
                          {QStringLiteral("pCodigoEmpresa"), k.empresa}, {QStringLiteral("pCodigoEstab"), k.estab}};
            // Only properties with entries of this company and branch within the period come back,
            // so a chosen property that stood idle gets no months of its own.
            auto imoveis = ConexaoHost().ExecuteQuery(
                QStringLiteral("SELECT DISTINCT I.CODIGOIMOVEL, L.CODIGOESTAB FROM IMOVEL I "
                               "JOIN LCTOCTBQ100 Q ON Q.CODIGOIMOVEL = I.CODIGOIMOVEL "
                               "JOIN LCTOCTB L ON L.CODIGOEMPRESA = Q.CODIGOEMPRESA AND Q.CHAVELCTOCTB = L.CHAVELCTOCTB "
                               "WHERE L.DATALCTOCTB BETWEEN :pDataInicial AND :pDataFinal AND Q.CODIGOEMPRESA = :pCodigoEmpresa "
                               "AND L.CODIGOESTAB = :pCodigoEstab")
                    + Nutilinclusao::FilterInterval(FImovel, QStringLiteral("I.CODIGOIMOVEL"), p)
                    + QStringLiteral(" ORDER BY I.CODIGOIMOVEL"),
                p);
            while (imoveis->Next()) {
                periodos(k.codigo, imoveis->Value(0).toInt());
                algum = true;
            }
        }
        // Without properties chosen, or with none that had entries, the months are laid out once
        // with property 0 and no suffix.
        if (!algum)
            periodos(k.codigo, 0);
        // The index is taken before the push, when the size of the vector is the position the new
        // entry is about to get.
        e.indiceControle[{k.empresa, k.estab}] = e.controles.size();
        e.controles.push_back(k);
    }
}

// Writes one heading row per control entry, in the same order. The currency comes from the
// properties moved in the period through a left join, so a branch without such entries still gets
// its heading, with the currency empty.
void TVornDPLivroCaixaAtividadeRural::MontarDadosEmpresa(Execucao& e)
{
    QVariantMap params{{QStringLiteral("pDataInicial"), FDataInicio}, {QStringLiteral("pDataFinal"), FDataFim}};
    const QString moedas = Filtros(QStringLiteral("Q.CODIGOEMPRESA"), QStringLiteral("L.CODIGOESTAB"),
                                   QStringLiteral("Q.CODIGOIMOVEL"), params);
    const QString estabs = Filtros(QStringLiteral("E.CODIGOEMPRESA"), QStringLiteral("E.CODIGOESTAB"), QString(), params);
    // The document number printed is CPFRESPCNO when TIPOINSCR is 3 and INSCRFEDERAL otherwise,
    // both under the first name.
    Nutildb::TnResultadoSQL cab(Nutildb::ExecutarSQLFDSQLite(
        QStringLiteral("SELECT DISTINCT E.CODIGOEMPRESA, E.CODIGOESTAB, CAST(CASE WHEN E.TIPOINSCR = 3 THEN E.CPFRESPCNO "
                       "ELSE E.INSCRFEDERAL END AS VARCHAR(18)) CPFRESPCNO, E.NOMEESTAB, E.ENDERECOESTAB, E.COMPLENDERESTAB, "
                       "E.NUMENDERESTAB, E.BAIRROENDERESTAB, E.CODIGOMUNIC, MU.NOMEMUNIC, E.CEPENDERESTAB, E.SIGLAESTADO, "
                       "E.DDDFONE, E.NUMEROFONE, M.NOMEMOEDA, EM.NOMEEMPRESA, E.APELIDOESTAB FROM ESTAB E "
                       "JOIN EMPRESA EM ON E.CODIGOEMPRESA = EM.CODIGOEMPRESA "
                       "JOIN MUNICIPIO MU ON MU.CODIGOMUNIC = E.CODIGOMUNIC AND MU.SIGLAESTADO = E.SIGLAESTADO "
                       "LEFT JOIN (SELECT DISTINCT L.CODIGOEMPRESA, L.CODIGOESTAB, Q.CODIGOIMOVEL, M.NOMEMOEDA "
                       "FROM LCTOCTBQ100 Q JOIN LCTOCTB L ON L.CODIGOEMPRESA = Q.CODIGOEMPRESA AND L.CHAVELCTOCTB = Q.CHAVELCTOCTB "
                       "JOIN IMOVEL I ON I.CODIGOIMOVEL = Q.CODIGOIMOVEL JOIN MOEDA M ON M.CODIGOMOEDA = I.CODIGOMOEDA "
                       "WHERE L.DATALCTOCTB BETWEEN :pDataInicial AND :pDataFinal")
            + moedas
            + QStringLiteral(" AND M.NOMEMOEDA IS NOT NULL) M ON M.CODIGOEMPRESA = E.CODIGOEMPRESA AND M.CODIGOESTAB = E.CODIGOESTAB "
                             "WHERE 1 = 1")
            + estabs + QStringLiteral(" ORDER BY E.CODIGOEMPRESA, E.CODIGOESTAB"),
        params));
    // The mapped fields follow the current row of the query, so a successful Locate below is
    // enough to make them show the right branch.
    auto origem = TnFieldMapper::Mapear<TMapDadosEmpresa>(*cab);
    TnClientDataSet& d = *nCdsDadosEmpresa;
    auto destino = TnFieldMapper::Mapear<TMapDadosEmpresa>(d);
    for (const Execucao::Controle& k : e.controles) {
        d.Append();
        d.FieldByName(kCodigo)->SetAsString(k.codigo);
        destino->CODIGOEMPRESA->SetAsInteger(k.empresa);
        // Company, branch and code are written before the lookup, so the row can be matched to its
        // movement even when no heading data is found.
        destino->CODIGOESTAB->SetAsInteger(k.estab);
        // a company or branch without a heading row keeps an empty heading
        const bool achou = e.porEstab ? cab->Locate(QStringLiteral("CODIGOEMPRESA;CODIGOESTAB"), QVariantList{k.empresa, k.estab})
                                      : cab->Locate(QStringLiteral("CODIGOEMPRESA"), k.empresa);
        if (achou) {
            // Goes through Texto, so nulls arrive as empty strings and padding is cut.
            const auto copiar = [](const TnCampoMapa& de, const TnCampoMapa& para) { para->SetAsString(Texto(de.Campo())); };
            copiar(origem->CPFRESPCNO, destino->CPFRESPCNO);
            copiar(origem->NOMEESTAB, destino->NOMEESTAB);
            copiar(origem->ENDERECOESTAB, destino->ENDERECOESTAB);
            copiar(origem->COMPLENDERESTAB, destino->COMPLENDERESTAB);
            copiar(origem->BAIRROENDERESTAB, destino->BAIRROENDERESTAB);
            copiar(origem->NOMEMUNIC, destino->NOMEMUNIC);
            copiar(origem->CEPENDERESTAB, destino->CEPENDERESTAB);
            copiar(origem->SIGLAESTADO, destino->SIGLAESTADO);
            copiar(origem->NOMEMOEDA, destino->NOMEMOEDA);
            copiar(origem->NOMEEMPRESA, destino->NOMEEMPRESA);
            copiar(origem->APELIDOESTAB, destino->APELIDOESTAB);
            // A number that is empty or not numeric becomes 0, since the target field is an
            // integer.
            destino->NUMENDERESTAB->SetAsInteger(StrToIntDef(Texto(origem->NUMENDERESTAB.Campo()), 0));
            destino->CODIGOMUNIC->SetAsInteger(origem->CODIGOMUNIC->AsInteger());
            const QString ddd = Texto(origem->DDDFONE.Campo());
            const QString fone = Texto(origem->NUMEROFONE.Campo());
            // The area code is put in front only if there is one: 11 and 3333 give (11) 3333,
            // while 3333 alone stays as it is.
            destino->NUMEROFONE->SetAsString(ddd.isEmpty() ? fone : QLatin1Char('(') + ddd + QStringLiteral(") ") + fone);
        }
        d.Post();
    }
}

// Opens the title accounts of the chosen companies, which MontarMovimento searches by key for each
// new group. They stay open until the guard in Executar releases them.
void TVornDPLivroCaixaAtividadeRural::AbrirContasTitulo(Execucao&)
{
    QVariantMap params{{QStringLiteral("pTipoConta"), kContaTitulo}};
    FCdsPlanoEspec.reset(Nutildb::ExecutarSQLFDSQLite(
        QStringLiteral("SELECT P.CLASSIFCONTA, P.DESCRCONTA, P.CODIGOEMPRESA FROM PLANOESPEC P WHERE P.TIPOCONTA = :pTipoConta")
            + Filtros(QStringLiteral("P.CODIGOEMPRESA"), QString(), QString(), params),
        params));
    // several companies may share a classification: looked up by both
    FCdsPlanoEspec->SetIndexFieldNames(QStringLiteral("CODIGOEMPRESA;CLASSIFCONTA"));
}

// Reads the entries of the period, already summed per day, account and history, and in one pass
// writes the movement with its running balance, notes which months had entries, and adds each line
// to the summary of its group. It needs the control entries and the open title accounts.
void TVornDPLivroCaixaAtividadeRural::MontarMovimento(Execucao& e)
{
    QVariantMap params{{QStringLiteral("pDataInicial"), FDataInicio}, {QStringLiteral("pDataFinal"), FDataFim},
                       {QStringLiteral("pTipoPagamento"), kTipoPagamento}};
    const QString filtros = Filtros(QStringLiteral("Q.CODIGOEMPRESA"), QStringLiteral("L.CODIGOESTAB"),
                                    QStringLiteral("Q.CODIGOIMOVEL"), params);
    // The sort has to follow the keys that restart the balance below. If a branch or property key
    // were missing here, rows of different branches or properties would alternate and the balance
    // would restart in the middle of a series.
    QString ordem = QStringLiteral(" ORDER BY Q.CODIGOEMPRESA");
    if (e.porEstab)
        ordem += QStringLiteral(", L.CODIGOESTAB");
    if (e.porImovel)
        ordem += QStringLiteral(", Q.CODIGOIMOVEL");
    ordem += QStringLiteral(", L.DATALCTOCTB, P.CLASSIFCONTA, L.CODIGOHISTCTB, DESCRHISTCTB, COMPLHIST");
    // Payments are matched to the account on the debit side and the others to the one on the
    // credit side. The left joins keep entries whose account or history is not found, with those
    // texts empty.
    Nutildb::TnResultadoSQL mov(Nutildb::ExecutarSQLFDSQLite(
        QStringLiteral(
            "SELECT L.DATALCTOCTB, "
            "CAST(CASE WHEN Q.TIPOLANCAMENTO = :pTipoPagamento THEN SUM(L.VALORLCTOCTB * -1) ELSE 0 END AS NUMERIC(18,2)) VALORSAIDA, "
            "CAST(CASE WHEN Q.TIPOLANCAMENTO <> :pTipoPagamento THEN SUM(L.VALORLCTOCTB) ELSE 0 END AS NUMERIC(18,2)) VALORENTRADA, "
            "P.CLASSIFCONTA CONDIGOCONTA, P.DESCRCONTA DESCRICAOCONTA, L.CODIGOHISTCTB, TRIM(H.DESCRHISTCTB) DESCRHISTCTB, "
            "TRIM(L.COMPLHIST) COMPLHIST, Q.CODIGOEMPRESA, CAST(0 AS NUMERIC(18,2)) Saldo, L.CODIGOESTAB, Q.CODIGOIMOVEL "
            "FROM LCTOCTBQ100 Q "
            "JOIN LCTOCTB L ON L.CODIGOEMPRESA = Q.CODIGOEMPRESA AND Q.CHAVELCTOCTB = L.CHAVELCTOCTB "
            "LEFT JOIN PLANOESPEC P ON P.CODIGOEMPRESA = Q.CODIGOEMPRESA AND "
            "P.CONTACTB = CASE WHEN Q.TIPOLANCAMENTO = :pTipoPagamento THEN L.CONTACTBDEB ELSE L.CONTACTBCRED END "
            "LEFT JOIN HISTORICOCTB H ON H.CODIGOHISTCTB = L.CODIGOHISTCTB "
            "WHERE L.DATALCTOCTB BETWEEN :pDataInicial AND :pDataFinal")
            + filtros
            + QStringLiteral(" GROUP BY Q.CODIGOEMPRESA, L.CODIGOESTAB, Q.CODIGOIMOVEL, L.DATALCTOCTB, P.CLASSIFCONTA, "
                             "Q.TIPOLANCAMENTO, L.CODIGOHISTCTB, H.DESCRHISTCTB, L.COMPLHIST, P.DESCRCONTA")
            + ordem,
        params));
    // TIPOLANCAMENTO is among the grouping columns, so a row is either a payment or a receipt and
    // one of its two amounts is 0.
    auto m = TnFieldMapper::Mapear<TMapDadosMovimento>(*mov);
    TnClientDataSet& d = *nCdsDadosMovimento;
    TnClientDataSet& res = *nCdsResumoContas;
    Decimal saldo;
    bool primeira = true;
    int empresaAnt = 0, estabAnt = 0, imovelAnt = 0, anoAnt = 0;
    for (mov->First(); !mov->Eof(); mov->Next()) {
        const int empresa = m->CODIGOEMPRESA->AsInteger();
        // In a book per company the branches are merged: with 0 the balance runs on across them in
        // date order, and the key matches the control entry, which also holds 0.
        const int estab = e.porEstab ? m->CODIGOESTAB->AsInteger() : 0;
        const int imovel = m->CODIGOIMOVEL->AsInteger();
        const QDate data = m->DATALCTOCTB->AsDate();
        // the balance starts again per company, per branch or property chosen, and per year
        if (primeira || empresa != empresaAnt || estab != estabAnt || (e.porImovel && imovel != imovelAnt)
            || data.year() != anoAnt)
            saldo = Decimal();
        // The keys are updated before any row can be skipped, so the next comparison is made
        // against the row just read.
        primeira = false;
        empresaAnt = empresa;
        estabAnt = estab;
        imovelAnt = imovel;
        anoAnt = data.year();
        const Decimal saida = m->VALORSAIDA->AsDecimal().Round(2);
        const Decimal entrada = m->VALORENTRADA->AsDecimal().Round(2);
        // Payments are already negative, so adding is enough: a receipt of 100.00 gives 100.00,
        // and a following payment of 40.00 arrives as -40.00 and leaves 60.00.
        saldo += saida + entrada;
        // Rows of a company or branch outside the control list are left out. Their amounts do not
        // reach other balances, because a change of company or branch has already restarted the
        // sum.
        const auto k = e.indiceControle.find({empresa, estab});
        if (k == e.indiceControle.end())
            continue;
        const QString& codigo = e.controles[k->second].codigo;
        QString mesAno = data.toString(QStringLiteral("yyyy/MM"));
        if (e.porImovel)
            mesAno += QLatin1Char('-') + QString::number(imovel);
        // Empty when the entry has no matching account; such rows are then summarised under an
        // empty group.
        const QString classif = Texto(m->CONDIGOCONTA.Campo());
        d.Append();
        d.FieldByName(QStringLiteral("DATALCTOCTB"))->SetAsDate(data);
        d.FieldByName(QStringLiteral("VALORSAIDA"))->SetAsDecimal(saida);
        d.FieldByName(QStringLiteral("VALORENTRADA"))->SetAsDecimal(entrada);
        d.FieldByName(QStringLiteral("CONDIGOCONTA"))->SetAsString(classif);
        d.FieldByName(QStringLiteral("DESCRICAOCONTA"))->SetAsString(Texto(m->DESCRICAOCONTA.Campo()).left(50));
        d.FieldByName(QStringLiteral("CODIGOHISTCTB"))->SetAsInteger(m->CODIGOHISTCTB->AsInteger());
        // Joined from the standard history and the entry's own complement, then cut to the 500
        // characters the field holds.
        d.FieldByName(QStringLiteral("DESCRHISTCTB"))
            ->SetAsString(Nutil::MontarHist(Texto(m->DESCRHISTCTB.Campo()), Texto(m->COMPLHIST.Campo())).trimmed().left(500));
        d.FieldByName(QStringLiteral("Saldo"))->SetAsDecimal(saldo);
        d.FieldByName(kMesAno)->SetAsString(mesAno);
        d.FieldByName(kCodigo)->SetAsString(codigo);
        d.Post();
        e.comMovimento.insert(codigo);
        // Uses the month text with its property suffix, so CompletarMeses judges each property's
        // months separately.
        e.mesesComMovimento.insert({codigo, mesAno});

        const QString grupo = GrupoDaClassificacao(classif);
        const auto chave = std::make_tuple(codigo, mesAno, grupo);
        const auto r = e.resumo.find(chave);
        if (r != e.resumo.end()) {
            // Goes back to the group's existing row, since other groups may have been written in
            // between; the amount is then added to what is there.
            res.SetRecNo(r->second);
            res.Edit();
            res.FieldByName(QStringLiteral("SaldoConta"))
                ->SetAsDecimal(res.FieldByName(QStringLiteral("SaldoConta"))->AsDecimal() + saida + entrada);
        } else {
            // The key values stand in the order of the index fields, company then classification.
            // When the group is not a title account, the row shows the bare classification without
            // a description.
            const bool titulo = FCdsPlanoEspec->FindKey({empresa, grupo});
            res.Append();
            res.FieldByName(QStringLiteral("CONDIGOCONTA"))
                ->SetAsString(titulo ? Texto(FCdsPlanoEspec->FieldByName(QStringLiteral("CLASSIFCONTA"))) : grupo);
            res.FieldByName(QStringLiteral("DESCRICAOCONTA"))
                ->SetAsString(titulo ? Texto(FCdsPlanoEspec->FieldByName(QStringLiteral("DESCRCONTA"))).left(50) : QString());
            res.FieldByName(kMesAno)->SetAsString(mesAno);
            res.FieldByName(kCodigo)->SetAsString(codigo);
            res.FieldByName(QStringLiteral("SaldoConta"))->SetAsDecimal(saida + entrada);
        }
        // Closes both the edit and the append above.
        res.Post();
        // The record number is taken once the new row has been posted; the iterator still tells
        // whether the group was new, as the map has not changed since the search.
        if (r == e.resumo.end())
            e.resumo[chave] = res.RecNo();
    }
}

// Takes out the entries that do not belong in the book, fills the months without entries, and then
// puts the movement in printing order.
void TVornDPLivroCaixaAtividadeRural::CompletarMeses(Execucao& e)
{
    // properties chosen without a branch: the companies without movement leave the book
    if (e.porImovel && FEstab.isEmpty()) {
        // Deleting brings the next row under the cursor, so Next is called only for rows that are
        // kept; calling it after a delete would skip a row unchecked.
        for (const auto& ds : {nCdsControleMultiSelecao, nCdsDadosEmpresa, nCdsPeriodo})
            for (ds->First(); !ds->Eof();)
                if (e.comMovimento.count(ds->FieldByName(kCodigo)->AsString()) == 0)
                    ds->Delete();
                else
                    ds->Next();
    }
    // With no movement at all there is nothing to complete: the movement stays empty, and so does
    // the printed dataset.
    if (e.comMovimento.empty())
        return;
    TnClientDataSet& per = *nCdsPeriodo;
    TnClientDataSet& d = *nCdsDadosMovimento;
    // For January to March with entries only in January and March, February gets one row with zero
    // amounts. Companies or branches without any entries get no such rows.
    for (per.First(); !per.Eof(); per.Next()) {
        const QString codigo = per.FieldByName(kCodigo)->AsString();
        const QString mesAno = per.FieldByName(kMesAno)->AsString();
        if (e.comMovimento.count(codigo) == 0 || e.mesesComMovimento.count({codigo, mesAno}) != 0)
            continue;
        d.Append();
        // The filler is dated with the start date moved to that month, so a period beginning on
        // the 15th gives the 15th.
        d.FieldByName(QStringLiteral("DATALCTOCTB"))->SetAsDate(per.FieldByName(QStringLiteral("Periodo"))->AsDateTime().date());
        for (const char* v : {"VALORSAIDA", "VALORENTRADA", "Saldo"})
            d.FieldByName(QLatin1String(v))->SetAsDecimal(Decimal());
        d.FieldByName(kMesAno)->SetAsString(mesAno);
        d.FieldByName(kCodigo)->SetAsString(codigo);
        d.Post();
    }
    // Set after the filler rows are in, so that they move from the end to their place in time.
    // MontarImpressao walks the dataset in this order, which keeps the rows of one code together
    // for the grouping by heading.
    d.SetIndexFieldNames(QStringLiteral("CodigoMutiSelecao;MesAno;DATALCTOCTB"));
}

// Flattens the book for the templates: each movement row is repeated with the heading text of its
// company or branch, found by the code. Headings without movement rows are not printed.
void TVornDPLivroCaixaAtividadeRural::MontarImpressao()
{
    QHash<QString, QString> cabecalhos;
    TnClientDataSet& emp = *nCdsDadosEmpresa;
    for (emp.First(); !emp.Eof(); emp.Next()) {
        const auto campo = [&](const char* f) { return Texto(emp.FieldByName(QLatin1String(f))); };
        // Company number and name open the heading; the parts that follow are added only when
        // filled, so no empty separators appear between the bars.
        QStringList partes{campo("CODIGOEMPRESA") + QStringLiteral(" - ") + campo("NOMEEMPRESA")};
        for (const char* f : {"NOMEESTAB", "CPFRESPCNO", "NOMEMUNIC", "SIGLAESTADO", "NOMEMOEDA"})
            if (!campo(f).isEmpty())
                partes << campo(f);
        cabecalhos.insert(campo("CodigoMutiSelecao"), partes.join(QStringLiteral(" | ")));
    }
    TnClientDataSet& d = *nCdsDadosMovimento;
    TnClientDataSet& r = *nClientDataSet;
    for (d.First(); !d.Eof(); d.Next()) {
        r.Append();
        // Cut to the 250 characters of the field. A code without a heading row would give an empty
        // heading instead of failing.
        r.FieldByName(QStringLiteral("Cabecalho"))->SetAsString(cabecalhos.value(d.FieldByName(kCodigo)->AsString()).left(250));
        // Values are copied as they are, not as text, so dates and amounts keep their type for the
        // column formats.
        for (const char* f : {"MesAno", "DATALCTOCTB", "CONDIGOCONTA", "DESCRHISTCTB", "VALORENTRADA", "VALORSAIDA", "Saldo"})
            r.FieldByName(QLatin1String(f))->SetValue(d.FieldByName(QLatin1String(f))->Value());
        r.Post();
    }
}
