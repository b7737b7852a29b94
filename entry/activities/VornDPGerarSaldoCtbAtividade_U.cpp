// Balances by activity: totals per account and activity, carried up to the synthetic accounts.
#include "entry/activities/VornDPGerarSaldoCtbAtividade_U.h"

#include "host/classificacao/Nutilctbdemonstcontabil_U.h"
#include "host/core/Conversoes_U.h"
#include "host/core/Decimal.h"
#include "host/core/Nutil_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/data/NFieldMapper_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NMapParams_U.h"
#include "host/product/Wosfuncoes_U.h"
#include "posting/NUtilCotacao_U.h"

#include <QHash>
#include <QScopeGuard>
#include <map>

namespace {
const QString kClasse = QStringLiteral("TVornDPGerarSaldoCtbAtividade");
constexpr int kSintetica = 1;

struct TMapParamsAtividade : TnFieldMap
{
    TnCampoMapa pCodigoEmpresa{this, "pCodigoEmpresa"};
    TnCampoMapa pCodigoEstab{this, "pCodigoEstab"};
    TnCampoMapa pContaCtb{this, "pContaCtb"};
    TnCampoMapa pDataInicial{this, "pDataInicial"};
    TnCampoMapa pDataFinal{this, "pDataFinal"};
    TnCampoMapa pFiltroOrigemLcto{this, "pFiltroOrigemLcto"};
    TnCampoMapa pCodigoIdioma{this, "pCodigoIdioma"};
    TnCampoMapa pCodigoMoeda{this, "pCodigoMoeda"};
};

struct TMapSaldo : TnFieldMap
{
    TnCampoMapa CONTACTB{this, "CONTACTB"};
    TnCampoMapa TIPOCONTA{this, "TIPOCONTA"};
    TnCampoMapa CLASSIFCONTA{this, "CLASSIFCONTA"};
    TnCampoMapa DESCRCONTA{this, "DESCRCONTA"};
    TnCampoMapa CODIGOATIVDIF{this, "CODIGOATIVDIF"};
    TnCampoMapa DESCRATIVDIF{this, "DESCRATIVDIF"};
    TnCampoMapa NATURLCTOCTB{this, "NATURLCTOCTB"};
    TnCampoMapa VALORLCTOATIV{this, "VALORLCTOATIV"};
};

struct TMapResultado : TnFieldMap
{
    TnCampoMapa ClassifContaNumeric{this, "ClassifContaNumeric"};
    TnCampoMapa ClassifConta{this, "ClassifConta"};
    TnCampoMapa TipoConta{this, "TipoConta"};
    TnCampoMapa ContaCtb{this, "ContaCtb"};
    TnCampoMapa DescrConta{this, "DescrConta"};
    TnCampoMapa CodigoAtividade{this, "CodigoAtividade"};
    TnCampoMapa DescrAtividade{this, "DescrAtividade"};
    TnCampoMapa ValorDebito{this, "ValorDebito"};
    TnCampoMapa ValorCredito{this, "ValorCredito"};
    TnCampoMapa Saldo{this, "Saldo"};
};

QString Texto(const TnCampoMapa& c) { return c->IsNull() ? QString() : c->AsString().trimmed(); }

// A synthetic account of the company plan.
struct Sintetica
{
    qint64 conta = 0;
    QString descr;
};
} // namespace

// What one run reads and builds.
struct TVornDPGerarSaldoCtbAtividade::Execucao
{
    struct Linha
    {
        QString classif;
        int tipo = 0;
        qint64 conta = 0;
        QString descr;
        qint64 atividade = 0;
        QString descrAtividade;
        Decimal debito, credito;
    };
    int empresa = 0;
    QDate dataInicial, dataFinal;
    int moeda = 0;
    QList<int> naturezas;                     // of groups 1..9, 0 when not recorded
    QHash<QString, Sintetica> sinteticas;     // by classification
    std::map<std::pair<qint64, qint64>, Linha> analiticas;   // (account, activity)
    std::map<std::pair<QString, qint64>, Linha> totais;      // (classification, activity)
};

TVornDPGerarSaldoCtbAtividade::TVornDPGerarSaldoCtbAtividade()
{
    Menu.categoria = QStringLiteral("Processos");
    Menu.caption = QStringLiteral("Gerar Saldos Contábeis - Atividades");
    Menu.controlaDireito = false;
    CaptionProcesso = Menu.caption;

    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam("pCodigoEmpresa", "", T::Texto).Dicionario("CODIGOEMPRESA").Hint("Informe apenas um código empresa"),
        TnDefParam("pCodigoEstab", "", T::MultiSelecao).Dicionario("CODIGOESTAB").MultiSelecao()
            .Hint("Informe o filtro inclusion das filiais"),
        TnDefParam("pContaCtb", "", T::MultiSelecao).Dicionario("CONTACTB").MultiSelecao()
            .Hint("Informe o filtro de contas inclusion, quando a conta = Sintética são inclusas suas subordinadas"),
        TnDefParam("pClassifConta", "Classificação", T::LinkConsulta).Link("VornDCPlanoEspec", "CLASSIFCONTA").MultiSelecao()
            .Hint("Informe o filtro pela classificação inclusion"),
        TnDefParam("pDataInicial", "Data Inicial", T::Data).Dicionario("DICDATA").Hint("Informe a data inicial do filtro"),
        TnDefParam("pDataFinal", "Data Final", T::Data).Dicionario("DICDATA").Hint("Informe a data final do filtro"),
        TnDefParam("pListarContasMovimentoZero", "Listar Contas Movimento Zero", T::SimNao, "1").Dicionario("DICSIMNAO")
            .Hint("Informe se deve ser listado as contas com movimentação igual a zero"),
        TnDefParam("pReferReport", "Report", T::Texto).Oculto()
            .Hint("Utilize este parâmetro para incrementar o progresso do relatório enquanto executa o processo"),
        TnDefParam("pFiltroOrigemLcto", "Filtrar Origem", T::Texto).Hint("Informe a seleção de origens a serem filtradas"),
        TnDefParam("pCodigoIdioma", "", T::Texto),
        TnDefParam("pCodigoMoeda", "", T::Texto),
    });

    nClientDataSet = std::make_unique<TnClientDataSetMem>(QStringLiteral("nClientDataSet"));
    TnClientDataSet& r = *nClientDataSet;
    r.AddField(QStringLiteral("ClassifContaNumeric"), ftString, 30);
    r.AddField(QStringLiteral("ClassifConta"), ftString, 30);
    r.AddField(QStringLiteral("TipoConta"), ftInteger);
    r.AddField(QStringLiteral("ContaCtb"), ftLargeint);
    r.AddField(QStringLiteral("DescrConta"), ftString, 50);
    r.AddField(QStringLiteral("CodigoAtividade"), ftLargeint);
    r.AddField(QStringLiteral("DescrAtividade"), ftString, 100);
    for (const char* v : {"ValorDebito", "ValorCredito", "Saldo"})
        r.AddField(QLatin1String(v), ftFMTBcd, 2, false, 18);
    r.CreateDataSet();
    r.SetLogChanges(false);
    FParametros = std::make_unique<TMapParams>(npqPowerParam);
}

TVornDPGerarSaldoCtbAtividade::~TVornDPGerarSaldoCtbAtividade() = default;

Nutilform::TnClassInfo TVornDPGerarSaldoCtbAtividade::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPGerarSaldoCtbAtividade>(kClasse, Nutilform::TnTipoClasse::Processo);
}

void TVornDPGerarSaldoCtbAtividade::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute))
        a->SetControlaDireito(false);
}

void TVornDPGerarSaldoCtbAtividade::Executar()
{
    TnDMPowerParam::Executar();
    nClientDataSet->EmptyDataSet();
    FParametros->Carregar();
    const auto& p = FParametros->Mapa<TMapParamsAtividade>();
    Execucao e;
    e.empresa = StrToIntDef(Texto(p.pCodigoEmpresa), 0);
    e.dataInicial = p.pDataInicial->AsDate();
    e.dataFinal = p.pDataFinal->AsDate();
    e.moeda = StrToIntDef(Texto(p.pCodigoMoeda), 0);
    TCfgPlanoEspec cfg;
    PegarDadosCfgPlanoEspec(e.empresa, cfg);
    e.naturezas = cfg.NatuGrupos;
    auto indexar = qScopeGuard([this] {
        nClientDataSet->SetIndexFieldNames(QStringLiteral("ClassifContaNumeric;ContaCtb;TIPOCONTA;CodigoAtividade"));
    });
    Nutildb::TnResultadoSQL saldos = AbrirSaldos(e);
    Totalizar(e, *saldos);
    saldos.reset();
    Gravar(e);
}

Nutildb::TnResultadoSQL TVornDPGerarSaldoCtbAtividade::AbrirSaldos(Execucao& e)
{
    const auto& p = FParametros->Mapa<TMapParamsAtividade>();
    const QString estab = Texto(p.pCodigoEstab);
    const QString origem = Texto(p.pFiltroOrigemLcto);
    QVariantMap params{{QStringLiteral("pCodigoEmpresa"), e.empresa},
                       {QStringLiteral("pDataInicial"), e.dataInicial},
                       {QStringLiteral("pDataFinal"), e.dataFinal},
                       {QStringLiteral("pCodigoIdioma"), StrToIntDef(Texto(p.pCodigoIdioma), 0)}};
    QString sql = QStringLiteral(
        "select a.CONTACTB, P.TIPOCONTA, P.CLASSIFCONTA, coalesce(I.DESCRCONTA, P.DESCRCONTA) DESCRCONTA, a.CODIGOATIVDIF, "
        "d.DESCRATIVDIF, d.DATAFINAL, a.NATURLCTOCTB, sum(a.VALORLCTOATIV) VALORLCTOATIV "
        "from LCTOATIVDIFERENC a "
        "join ATIVDIFERENC d on d.CODIGOEMPRESA = a.CODIGOEMPRESA and d.CODIGOATIVDIF = a.CODIGOATIVDIF "
        "join PLANOESPEC P on P.CODIGOEMPRESA = a.CODIGOEMPRESA and P.CONTACTB = a.CONTACTB "
        "left join PLANOESPECIDIOMA I on I.CODIGOEMPRESA = P.CODIGOEMPRESA and I.CONTACTB = P.CONTACTB "
        "and I.CODIGOIDIOMA = :pCodigoIdioma ");
    // the entries only when a filter reads their columns
    if (!estab.isEmpty() || !origem.isEmpty())
        sql += QStringLiteral("join LCTOCTB L on L.CODIGOEMPRESA = a.CODIGOEMPRESA and L.CHAVELCTOCTB = a.CHAVELCTOCTB ");
    sql += QStringLiteral("where a.CODIGOEMPRESA = :pCodigoEmpresa and a.DATALCTOCTB between :pDataInicial and :pDataFinal "
                          "and d.DATAFINAL >= :pDataInicial");
    sql += Nutilinclusao::FilterInterval(estab, QStringLiteral("L.CODIGOESTAB"), params);
    sql += Nutilinclusao::FilterInterval(Texto(p.pContaCtb), QStringLiteral("a.CONTACTB"), params);
    sql += Nutilinclusao::FilterInterval(origem, QStringLiteral("L.CODIGOORIGLCTOCTB"), params);
    sql += QStringLiteral(" group by a.CONTACTB, P.TIPOCONTA, P.CLASSIFCONTA, coalesce(I.DESCRCONTA, P.DESCRCONTA), "
                          "a.CODIGOATIVDIF, d.DESCRATIVDIF, d.DATAFINAL, a.NATURLCTOCTB");
    return Nutildb::TnResultadoSQL(Nutildb::ExecutarSQLFDSQLite(sql, params));
}

void TVornDPGerarSaldoCtbAtividade::Totalizar(Execucao& e, TnClientDataSet& saldos)
{
    {
        auto sint = Nutildb::AbrirSQL(QStringLiteral("select CONTACTB, CLASSIFCONTA, DESCRCONTA from PLANOESPEC "
                                                     "where CODIGOEMPRESA = :pCodigoEmpresa and TIPOCONTA = :pTipo"),
                                      {{QStringLiteral("pCodigoEmpresa"), e.empresa}, {QStringLiteral("pTipo"), kSintetica}});
        for (sint->First(); !sint->Eof(); sint->Next())
            e.sinteticas.insert(sint->Fields(1)->AsString().trimmed(),
                                {sint->Fields(0)->AsLargeInt(), sint->Fields(2)->AsString().trimmed()});
    }
    TnUtilCotacao& cotacao = ControleCotacao();
    if (e.moeda != 0)
        cotacao.DadosCotacao(e.moeda, e.dataFinal);
    auto m = TnFieldMapper::Mapear<TMapSaldo>(saldos);
    for (saldos.First(); !saldos.Eof(); saldos.Next()) {
        Decimal valor = m->VALORLCTOATIV->AsDecimal().Round(2);
        if (e.moeda != 0)
            valor = cotacao.ConverterValorEmMoeda(valor);
        const bool debito = m->NATURLCTOCTB->AsInteger() == 1;
        const QString classif = m->CLASSIFCONTA->AsString().trimmed();
        const qint64 atividade = m->CODIGOATIVDIF->AsLargeInt();
        const QString descrAtividade = m->DESCRATIVDIF->AsString();
        Execucao::Linha& l = e.analiticas[{m->CONTACTB->AsLargeInt(), atividade}];
        if (l.conta == 0)
            l = {classif, m->TIPOCONTA->AsInteger(), m->CONTACTB->AsLargeInt(),
                 classif + QLatin1Char(' ') + m->DESCRCONTA->AsString().trimmed(), atividade, descrAtividade, {}, {}};
        (debito ? l.debito : l.credito) += valor;
        // the same amount on every synthetic account above, the row's own classification first
        for (QString c = classif; !c.isEmpty();) {
            const auto s = e.sinteticas.constFind(c);
            if (s != e.sinteticas.constEnd()) {
                Execucao::Linha& t = e.totais[{c, atividade}];
                if (t.conta == 0)
                    t = {c, kSintetica, s->conta, s->descr, atividade, descrAtividade, {}, {}};
                (debito ? t.debito : t.credito) += valor;
            }
            const QString acima = Wosfuncoes_u::RetirarUltimoNivelClassificacao(c);
            if (acima.size() >= c.size())
                break;   // a classification the helper cannot shorten ends here
            c = acima;
        }
    }
}

void TVornDPGerarSaldoCtbAtividade::Gravar(const Execucao& e)
{
    TnClientDataSet& r = *nClientDataSet;
    auto& m = TnFieldMapper::MapearFields<TMapResultado>(r);
    const auto gravar = [&](const Execucao::Linha& l) {
        r.Append();
        m.ClassifContaNumeric->SetAsString(PreencherDireita(Nutil::LimparStrToInteger(l.classif), 30, QLatin1Char('0')));
        m.ClassifConta->SetAsString(l.classif);
        m.TipoConta->SetAsInteger(l.tipo);
        m.ContaCtb->SetAsLargeInt(l.conta);
        m.DescrConta->SetAsString(l.descr.left(50));
        m.CodigoAtividade->SetAsLargeInt(l.atividade);
        m.DescrAtividade->SetAsString(l.descrAtividade);
        m.ValorDebito->SetAsDecimal(l.debito);
        m.ValorCredito->SetAsDecimal(l.credito);
        // the group is the classification's first digit (1 when it is none)
        const int grupo = l.classif.isEmpty() || !l.classif.at(0).isDigit() ? 1 : l.classif.at(0).digitValue();
        const int natureza = grupo >= 1 && grupo <= e.naturezas.size() ? e.naturezas.at(grupo - 1) : 0;
        if (natureza == 1)
            m.Saldo->SetAsDecimal(l.debito - l.credito);
        else if (natureza == -1)
            m.Saldo->SetAsDecimal(l.credito - l.debito);
        r.Post();
    };
    for (const auto& [chave, l] : e.analiticas)
        gravar(l);
    for (const auto& [chave, l] : e.totais)
        gravar(l);
}
