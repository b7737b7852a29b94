// Statement plan balances: the plan's lines and attached accounts with their computed values.
#include "entry/statements/VornDPGerarSaldoDRECtb_U.h"

#include "host/classificacao/Nutilctbdemonstcontabil_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NForm_U.h"
#include "host/product/NDMRegraBaseCalculo_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <QScopeGuard>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {
const QString kClasse = QStringLiteral("TVornDPGerarSaldoDRECtb");
const QString kMotor = QStringLiteral("TVornDPGerarSaldoCtbIndividual");
const char* const kColunasMotor[] = {"SALDOANTERIOR", "MOVIMENTO", "DEBITO", "CREDITO", "SALDOATUAL"};

// One row of cdsDRE: a statement line (origin 1) or an account attached to it (origin 2).
struct LinhaDRE
{
    int empresa = 0, codigoDRE = 0, tipoClassif = 0, origem = 0, tipoConta = 0;
    QString classifDRE, formula, descr, classifConta, spedSubtotal, classifDescr, agrupador;
    qint64 conta = 0;
    int imprimir = 1, calcular = 1, impRegime = 1, tipoSaldo = 5, natureza = 1;
    Decimal saldo;
    QString mov = QStringLiteral("0");
};

struct Campo { const char* nome; TFieldType tipo; int tamanho; };
const Campo kCampos[] = {
    {"CODIGOEMPRESA", ftInteger, 0},  {"CODIGODRE", ftInteger, 0},        {"TIPOCLASSIFDRE", ftSmallint, 0},
    {"CLASSIFCONTADRE", ftString, 30}, {"ORIGEMCONTA", ftSmallint, 0},     {"CONTADRE", ftFloat, 0},
    {"TIPOCONTADRE", ftSmallint, 0},  {"FORMULACONTADRE", ftString, 4000}, {"DESCRCONTADRE", ftString, 100},
    {"IMPRIMIRCONTADRE", ftSmallint, 0}, {"CALCULARCONTADRE", ftSmallint, 0}, {"IMPCONTADREREGIME", ftSmallint, 0},
    {"TIPOSALDOCONTACTB", ftSmallint, 0}, {"NATUREZACONTADRE", ftSmallint, 0}, {"SALDOATUAL", ftFMTBcd, 2},
    {"MOVIMENTO", ftFixedChar, 1},    {"CLASSIFCONTA", ftString, 30},     {"CONTASPEDSUBTOTAL", ftString, 30},
    {"CLASSIFDESCRICAO", ftString, 140}, {"nivel", ftFixedChar, 1},      {"NIVELCONTASUPERIOR", ftFixedChar, 1},
    {"CLASSIFCONTAPAI", ftFixedChar, 1}, {"DESCRICAOAGRUPADOR", ftString, 100},
};

// The statement query of one company: its lines, then the accounts attached to them.
QString SqlDemonstracao(const QString& sigla)
{
    QString sql = QStringLiteral(
        " select Cfg.CODIGOEMPRESA, Dre.CODIGODRE, Dre.TIPOCLASSIFDRE, Dre.CLASSIFCONTADRE, cast(1 as SmallInt) ORIGEMCONTA, "
        "Dre.CONTADRE, Dre.TIPOCONTADRE, Dre.FORMULACONTADRE, coalesce(I.DESCRCONTADRE, Dre.DESCRCONTADRE) DESCRCONTADRE, "
        "Dre.IMPRIMIRCONTADRE, Dre.CALCULARCONTADRE, Dre.IMPCONTADREREGIME, Dre.TIPOSALDOCONTACTB, Dre.NATUREZACONTADRE, "
        "Dre.CLASSIFCONTADRE as CLASSIFCONTA, Dre.CONTASPEDSUBTOTAL, "
        "{concat({concat(Dre.CLASSIFCONTADRE, '-')}, Dre.DESCRCONTADRE)} as CLASSIFDESCRICAO, CA.DESCRICAOAGRUPADOR "
        "from DRE Dre "
        "left join DREIDIOMA I on I.CODIGODRE = Dre.CODIGODRE and I.CONTADRE = Dre.CONTADRE and I.CODIGOIDIOMA = :pIdioma "
        "join CFGPLANOESPEC Cfg on Dre.CODIGODRE = Cfg.CODIGO%1 "
        "left join CFGDESCAGLUTINACAO CA on Dre.CODIGOAGRUPADOR = CA.CODIGOAGRUPADOR "
        "where Cfg.CODIGOEMPRESA = :pEmpresa "
        "union "
        "select PE.CODIGOEMPRESA, DR.CODIGODRE, cast(2 as SmallInt) TIPOCLASSIFDRE, DR.CLASSIFCONTADRE, cast(2 as SmallInt) ORIGEMCONTA, "
        "PE.CONTACTB, cast(1 as SmallInt) TIPOCONTADRE, cast('' as VarChar(300)) FORMULACONTADRE, "
        "coalesce(IE.DESCRCONTA, PE.DESCRCONTA) DESCRCONTA, DR.IMPRIMIRCONTADRE, DR.CALCULARCONTADRE, DR.IMPCONTADREREGIME, "
        "DR.TIPOSALDOCONTACTB, DR.NATUREZACONTADRE, PE.CLASSIFCONTA as CLASSIFCONTA, DR.CONTASPEDSUBTOTAL, "
        "{concat({concat(DR.CLASSIFCONTADRE, '-')}, DR.DESCRCONTADRE)} as CLASSIFDESCRICAO, CA.DESCRICAOAGRUPADOR "
        "from PLANOESPEC PE "
        "left join PLANOESPECIDIOMA IE on IE.CODIGOEMPRESA = PE.CODIGOEMPRESA and IE.CONTACTB = PE.CONTACTB "
        "and IE.CODIGOIDIOMA = :pIdioma "
        "join CFGPLANOESPEC Cfg on PE.CODIGOEMPRESA = Cfg.CODIGOEMPRESA and PE.CODIGO%1 = Cfg.CODIGO%1 "
        "join DRE DR on PE.CODIGO%1 = DR.CODIGODRE and PE.CONTA%1 = DR.CONTADRE "
        "left join CFGDESCAGLUTINACAO CA on DR.CODIGOAGRUPADOR = CA.CODIGOAGRUPADOR "
        "where PE.CODIGOEMPRESA = :pEmpresa "
        "order by 1, 2, 4, 3, 6");
    return sql.arg(sigla);
}

int Int(const TField* f, int padrao = 0) { return f->IsNull() ? padrao : f->AsInteger(); }

// "1" formatted on the mask piece below a classification ("3.01" under "9.99.999": "001").
QString SufixoConta(const QString& classifDRE, const QStringList& mascara)
{
    const int k = classifDRE.count(u'.');
    QString peca = k + 1 < mascara.size() ? mascara[k + 1] : QString();
    peca.replace(u'9', u'0');
    if (peca.isEmpty())
        peca = QStringLiteral("000");
    return QStringLiteral("%1").arg(1, int(peca.size()), 10, QLatin1Char('0'));
}
} // namespace

// What one company's run reads and builds.
struct TVornDPGerarSaldoDRECtb::Execucao
{
    std::vector<LinhaDRE> linhas;
};

TVornDPGerarSaldoDRECtb::TVornDPGerarSaldoDRECtb()
{
    Menu.categoria = QStringLiteral("Processos");
    Menu.caption = QStringLiteral("Gerar Saldo Demonstração Contábil");
    Menu.controlaDireito = false;
    CaptionProcesso = Menu.caption;

    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam("pCodigoEmpresa", "Empresa", T::LinkConsulta).Link("vIruRUZeredad", "CodigoEmpresa").MultiSelecao(),
        TnDefParam("pTipoSaldoCtb", "Tipo Saldo Contábil", T::Combo, "0").Itens("Societário=0;Fiscal=1").Requerido()
            .Hint("Selecione o tipo do saldo contábil a calcular"),
        TnDefParam("pCodigoEstabInclusion", "", T::LinkConsulta).Link("rAzaZODedav", "CodigoEstab").MultiSelecao(),
        TnDefParam("pDataInicial", "Data Inicial", T::Data).Dicionario("DicData"),
        TnDefParam("pDataFinal", "Data Final", T::Data).Dicionario("DicData"),
        TnDefParam("pTipoProcesso", "Processar", T::Combo, "1").Itens("DRE=1;DRA=7;DOAR=2;DVA=3;DFCD=4;DFCI=5;DLPA=6")
            .Hint("Informe o tipo de processamento"),
        TnDefParam("pFiltroOrigemLcto", "Filtro Origem Lançamentos", T::LinkConsulta)
            .Link("VornDCOrigemLctoCtb", "CodigoOrigLctoCtb").MultiSelecao(),
        TnDefParam("pReferReport", "", T::Texto).Oculto().NaoSalvar(),
        TnDefParam("pCodigoIdioma", "", T::Texto),
        TnDefParam("pCodigoMoeda", "", T::Texto),
        TnDefParam("pIgnorarSaldoAnt", "Ignorar Saldo Anterior", T::SimNao, "0").Dicionario("DICSIMNAO"),
        TnDefParam("pValidarPeriodoIFRS", "Validar Período IFRS", T::SimNao, "1").Dicionario("DICSIMNAO")
            .Hint("Informe se deve aplicar a validação do período do IFRS"),
    });

    cdsDRE = std::make_shared<TnClientDataSetMem>(QStringLiteral("cdsDRE"));
    for (const Campo& c : kCampos) {
        if (c.tipo == ftFMTBcd)
            cdsDRE->AddField(QLatin1String(c.nome), c.tipo, 2, false, 14);
        else
            cdsDRE->AddField(QLatin1String(c.nome), c.tipo, c.tamanho);
    }
    cdsDRE->CreateDataSet();
    cdsDRE->SetLogChanges(false);
    npqPowerParam.SetObjeto<TnClientDataSetMem>(QStringLiteral("cdsDRE"), cdsDRE);
}

TVornDPGerarSaldoDRECtb::~TVornDPGerarSaldoDRECtb() = default;

Nutilform::TnClassInfo TVornDPGerarSaldoDRECtb::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPGerarSaldoDRECtb>(kClasse, Nutilform::TnTipoClasse::Processo);
}

TTipoDemonstracao TVornDPGerarSaldoDRECtb::Demonstrativo(int tipoProcesso)
{
    switch (tipoProcesso) {
    case 2: return TTipoDemonstracao::DOAR;
    case 3: return TTipoDemonstracao::DVA;
    case 4: return TTipoDemonstracao::DFCD;
    case 5: return TTipoDemonstracao::DFCI;
    case 6: return TTipoDemonstracao::DLPA;
    case 7: return TTipoDemonstracao::DRA;
    default: return TTipoDemonstracao::DRE;
    }
}

void TVornDPGerarSaldoDRECtb::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    TnMenuClasse menu = Menu;
    menu.controlaDireito = false;
    if (TnAction* a = GerarActionMenu(lista, menu, onExecute))
        a->SetControlaDireito(false);
}

void TVornDPGerarSaldoDRECtb::LimparParamsINI()
{
    TnDMPowerParam::LimparParamsINI();
    npqPowerParam.Param(QStringLiteral("pIgnorarSaldoAnt")).SetValue(QStringLiteral("0"));
}

void TVornDPGerarSaldoDRECtb::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    if (!form)
        return;
    nDatasource.SetDataSet(cdsDRE.get());
    if (!form->FindControle(QStringLiteral("nDBGrid")))
        form->CriarGrade(QStringLiteral("nDBGrid"), QStringLiteral("cdsDRE"))
            ->SetLayout(QStringLiteral("align"), QStringLiteral("alBottom"));
}

void TVornDPGerarSaldoDRECtb::Executar()
{
    TnDMPowerParam::Executar();
    TnClientDataSet& r = *cdsDRE;
    r.DisableControls();
    r.SetIndexFieldNames(QString());
    r.EmptyDataSet();
    FLstSaldoContaResultado.clear();
    auto fim = qScopeGuard([&] {
        r.SetIndexFieldNames(QStringLiteral("CODIGOEMPRESA;CODIGODRE;CLASSIFCONTADRE;TIPOCLASSIFDRE;CLASSIFCONTA"));
        r.First();
        r.EnableControls();
        FLstSaldoContaResultado.clear();
    });
    FDemCtb = TnUtilDemonstContabil::Sigla(Demonstrativo(npqPowerParam.Param(QStringLiteral("pTipoProcesso")).GetAsInteger(1)));

    // one run of the engine per company (several companies each get their own balances)
    QVariantMap params;
    const QString sql = QStringLiteral("select CODIGOEMPRESA from CFGPLANOESPEC where 1 = 1")
                        + Nutilinclusao::FilterInterval(npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).GetAsString().trimmed(),
                                                        QStringLiteral("CODIGOEMPRESA"), params)
                        + QStringLiteral(" order by CODIGOEMPRESA");
    if (npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).IsEmpty())
        return;
    std::vector<int> empresas;
    {
        auto q = Nutildb::AbrirSQL(sql, params);
        for (q->First(); !q->Eof(); q->Next())
            empresas.push_back(q->Fields(0)->AsInteger());
    }
    for (int empresa : empresas) {
        Execucao e;
        GerarEmpresa(e, empresa);
    }
}

void TVornDPGerarSaldoDRECtb::GerarEmpresa(Execucao& e, int empresa)
{
    TnClientDataSet& r = *cdsDRE;
    auto p = [this](const char* alias) -> const TnParam& { return npqPowerParam.Param(QLatin1String(alias)); };
    const QDate dataIni = p("pDataInicial").GetAsDate(), dataFim = p("pDataFinal").GetAsDate();
    const TTipoDemonstracao tipo = Demonstrativo(p("pTipoProcesso").GetAsInteger(1));
    const QString sigla = TnUtilDemonstContabil::Sigla(tipo);

    // the plan checks
    int codigoDRE = 0;
    {
        auto q = Nutildb::AbrirSQL(QStringLiteral("select CODIGO%1 from CFGPLANOESPEC where CODIGOEMPRESA = :e").arg(sigla),
                                   {{QStringLiteral("e"), empresa}});
        if (!q->Eof())
            codigoDRE = Int(q->Fields(0));
    }
    if (Nutildb::AbrirSQL(QStringLiteral("select 1 from DRE where CODIGODRE = :p"), {{QStringLiteral("p"), codigoDRE}})->Eof())
        throw Exception(QStringLiteral("Empresa não possuí código de Demonstrações Contábeis vinculado no campo DRE da "
                                       "configuração do plano específico. Favor Verifique."));
    {
        auto q = Nutildb::AbrirSQL(QStringLiteral("select DD.CONTADRE from DRE D join DREDETALHE DD on DD.CODIGODRE = D.CODIGODRE "
                                                  "and DD.CONTADRE = D.CONTADRE where D.CODIGODRE = :p and D.TIPOCONTADRE in (2, 4, 5) "
                                                  "and DD.CONTADRE = DD.CONTADRECALC order by DD.CONTADRE"),
                                   {{QStringLiteral("p"), codigoDRE}});
        QStringList contas;
        for (q->First(); !q->Eof(); q->Next())
            contas << QString::number(q->Fields(0)->AsLargeInt());
        if (!contas.isEmpty())
            throw Exception(QStringLiteral("A conta ") + contas.join(QStringLiteral(", "))
                            + QStringLiteral(" tem configurada na sua Fórmula de Cálculo ela mesma. Por favor ajustar, para que "
                                             "possa dar andamento no processo."));
    }
    // result lines built on result lines: a cycle is refused before anything is computed
    std::multimap<qint64, std::pair<qint64, int>> detalhes;   // line -> (line it is computed from, operation)
    QSet<qint64> resultados;
    {
        auto q = Nutildb::AbrirSQL(QStringLiteral("select D.CONTADRE, D.CONTADRECALC, D.OPERACAO from DREDETALHE D "
                                                  "join DRE E on E.CODIGODRE = D.CODIGODRE and E.CONTADRE = D.CONTADRE "
                                                  "where D.CODIGODRE = :p and E.TIPOCONTADRE in (2, 4, 5) order by D.CONTADRE, D.CONTADRECALC"),
                                   {{QStringLiteral("p"), codigoDRE}});
        for (q->First(); !q->Eof(); q->Next()) {
            detalhes.emplace(q->Fields(0)->AsLargeInt(), std::pair{q->Fields(1)->AsLargeInt(), Int(q->Fields(2))});
            resultados.insert(q->Fields(0)->AsLargeInt());
        }
        QHash<qint64, int> estado;   // 1 on the path, 2 done
        std::vector<qint64> caminho;
        std::function<void(qint64)> visitar = [&](qint64 c) {
            estado[c] = 1;
            caminho.push_back(c);
            const auto [ini, fimD] = detalhes.equal_range(c);
            for (auto it = ini; it != fimD; ++it) {
                const qint64 d = it->second.first;
                if (!resultados.contains(d))
                    continue;
                if (estado.value(d) == 1) {
                    QStringList ciclo;
                    for (auto pos = std::find(caminho.begin(), caminho.end(), d); pos != caminho.end(); ++pos)
                        ciclo << QString::number(*pos);
                    ciclo << QString::number(d);
                    throw Exception(QStringLiteral("As contas ") + ciclo.join(QStringLiteral(" -> "))
                                    + QStringLiteral(" formam um ciclo nas suas Fórmulas de Cálculo. Por favor ajustar, para que "
                                                     "possa dar andamento no processo."));
                }
                if (estado.value(d) == 0)
                    visitar(d);
            }
            caminho.pop_back();
            estado[c] = 2;
        };
        std::vector<qint64> ordem(resultados.cbegin(), resultados.cend());
        std::sort(ordem.begin(), ordem.end());
        for (qint64 c : ordem)
            if (estado.value(c) == 0)
                visitar(c);
    }

    // the plan's lines and accounts
    {
        auto q = Nutildb::AbrirSQL(SqlDemonstracao(sigla),
                                   {{QStringLiteral("pEmpresa"), empresa},
                                    {QStringLiteral("pIdioma"), p("pCodigoIdioma").GetAsInteger(0)}});
        for (q->First(); !q->Eof(); q->Next()) {
            LinhaDRE l;
            l.empresa = Int(q->Fields(0));
            l.codigoDRE = Int(q->Fields(1));
            l.tipoClassif = Int(q->Fields(2));
            l.classifDRE = q->Fields(3)->AsString().trimmed();
            l.origem = Int(q->Fields(4));
            l.conta = qint64(q->Fields(5)->AsFloat());
            l.tipoConta = Int(q->Fields(6));
            l.formula = q->Fields(7)->AsString();
            l.descr = q->Fields(8)->AsString();
            l.imprimir = Int(q->Fields(9), 1);
            l.calcular = Int(q->Fields(10), 1);
            l.impRegime = Int(q->Fields(11), 1);
            l.tipoSaldo = Int(q->Fields(12), 5);
            l.natureza = Int(q->Fields(13), 1);
            l.classifConta = q->Fields(14)->AsString().trimmed();
            l.spedSubtotal = q->Fields(15)->AsString();
            l.classifDescr = q->Fields(16)->AsString();
            l.agrupador = q->Fields(17)->AsString();
            e.linhas.push_back(std::move(l));
        }
    }
    QStringList mascara;
    {
        auto q = Nutildb::AbrirSQL(QStringLiteral("select MASCCLASSIFDRE from CFGDRE where CodigoDRE = :pCodigoDRE"),
                                   {{QStringLiteral("pCodigoDRE"), codigoDRE}});
        if (!q->Eof())
            mascara = q->Fields(0)->AsString().trimmed().split(u'.');
    }
    QHash<qint64, std::pair<int, QString>> naturezas;   // account -> (NATURSALDO, classification)
    {
        auto q = Nutildb::AbrirSQL(QStringLiteral("select CONTACTB, NATURSALDO, CLASSIFCONTA from PLANOESPEC where CODIGOEMPRESA = :pCodigoEmpresa"),
                                   {{QStringLiteral("pCodigoEmpresa"), empresa}});
        for (q->First(); !q->Eof(); q->Next())
            naturezas.insert(q->Fields(0)->AsLargeInt(), {Int(q->Fields(1)), q->Fields(2)->AsString().trimmed()});
    }
    TCfgPlanoEspec cfg;
    PegarDadosCfgPlanoEspec(empresa, cfg);

    // the engine, with the parameters of the run
    auto definirMotor = [&](TnDMPowerParam& m) {
        m.LimparParamsINI();
        auto set = [&](const char* alias, const QString& v) { m.npqPowerParam.Param(QLatin1String(alias)).SetValue(v); };
        set("pCodigoEmpresa", QString::number(empresa));
        set("pCodigoEstab", p("pCodigoEstabInclusion").GetAsString().trimmed());
        set("pContaCtb", QString());
        set("pClassifConta", QString());
        m.npqPowerParam.Param(QStringLiteral("pDataInicial")).SetAsDate(dataIni);
        m.npqPowerParam.Param(QStringLiteral("pDataFinal")).SetAsDate(dataFim);
        set("pCodigoMoeda", QStringLiteral("0"));
        set("pCodigoHistCtb", QString());
        set("pFiltroOrigemLcto", p("pFiltroOrigemLcto").GetAsString().trimmed());
        set("pRelacionarEstab", QStringLiteral("0"));
        set("pTipoAgruparData", QStringLiteral("0"));
        set("pTotalizarSintetica", QStringLiteral("1"));
        set("pConsiderarFiltroLctoCtb", QStringLiteral("1"));
        set("pTipoSaldoCtb", QString::number(p("pTipoSaldoCtb").GetAsInteger(0)));
        for (const char* a : {"pCodigoIdioma", "pCodigoMoeda", "pIgnorarSaldoAnt", "pValidarPeriodoIFRS"})
            if (!p(a).IsEmpty())
                set(a, p(a).GetAsString());
    };
    std::unique_ptr<TnDMPowerParam> motor(Nutilform::CriarDMNovo<TnDMPowerParam>(kMotor));
    if (!motor)
        throw Exception(QStringLiteral("Classe %1 não registrada.").arg(kMotor));
    definirMotor(*motor);
    motor->Executar();
    TnClientDataSet& saldos = *motor->nClientDataSet;
    QHash<qint64, std::array<Decimal, 5>> valores;
    {
        const TField* conta = saldos.FieldByName(QStringLiteral("CONTACTB"));
        for (saldos.First(); !saldos.Eof(); saldos.Next()) {
            std::array<Decimal, 5> v;
            for (int i = 0; i < 5; ++i) {
                const TField* f = saldos.FieldByName(QLatin1String(kColunasMotor[i]));
                v[size_t(i)] = f->IsNull() ? Decimal() : f->AsDecimal();
            }
            valores.insert(qint64(conta->AsFloat()), v);
        }
    }

    // account rows: the mask piece below the line and the engine value, signed twice
    for (LinhaDRE& l : e.linhas) {
        if (l.tipoClassif != 2)
            continue;
        l.classifDRE += QLatin1Char('.') + SufixoConta(l.classifDRE, mascara);
        Decimal v;
        const auto it = valores.constFind(l.conta);
        if (it != valores.constEnd() && l.tipoSaldo >= 1 && l.tipoSaldo <= 5) {
            v = (*it)[size_t(l.tipoSaldo - 1)];
            const auto [naturSaldo, classif] = naturezas.value(l.conta);
            const int grupo = classif.isEmpty() || !classif[0].isDigit() ? 1 : classif[0].digitValue();
            if (naturSaldo != cfg.Natureza(grupo))
                v = -v;
            if (naturSaldo != l.natureza)
                v = -v;
        }
        l.saldo = Nutil::RoundValor(v);
        l.mov = v.IsZero() ? QStringLiteral("0") : QStringLiteral("1");
    }

    // formula lines (also when the engine gave no rows)
    {
        std::unique_ptr<TnDMPowerParam> segundo(Nutilform::CriarDMNovo<TnDMPowerParam>(kMotor));
        if (segundo)
            definirMotor(*segundo);
        TnDMRegraBaseCalculo regra;
        regra.RegistrarDreDoar();
        auto desregistrar = qScopeGuard([&] { regra.UnregistrarDreDoar(); });
        regra.SetcdsPlano(&saldos);
        regra.SetDataModule(segundo.get());
        for (LinhaDRE& l : e.linhas) {
            if (l.tipoClassif != 1 || l.tipoConta != 3 || l.formula.trimmed().isEmpty())
                continue;
            Decimal v;
            try {
                v = regra.ExecutarFormulaDreDoar(l.formula);
            } catch (const Exception& ex) {
                throw Exception(QStringLiteral("Problema de sintaxe na fórmula! Conta %1: ").arg(FDemCtb) + QString::number(l.conta)
                                + QStringLiteral(" - ") + l.classifDRE + QStringLiteral("   ") + l.descr
                                + QStringLiteral("\r\nErro: ") + ex.Message());
            }
            if (!v.IsZero()) {
                l.saldo = Nutil::RoundValor(v);
                l.mov = QStringLiteral("1");
            }
        }
    }
    motor.reset();

    // synthetic totals
    auto linhaPor = [&](const QString& classif) -> LinhaDRE* {
        for (LinhaDRE& l : e.linhas)
            if (l.tipoClassif == 1 && l.classifDRE == classif)
                return &l;
        return nullptr;
    };
    TnUtilDemonstContabil demonst;
    demonst.CarregarRegimeEmpresa(empresa, dataIni);
    struct Total { int natureza; Decimal saldo; bool mov = false; };
    QHash<QString, Total> totais;
    for (const LinhaDRE& l : e.linhas)
        if (l.tipoClassif == 1 && l.tipoConta == 1)
            totais.insert(l.classifDRE, {l.natureza, Decimal()});
    for (const LinhaDRE& l : e.linhas) {
        if (!(l.tipoClassif == 2 || l.tipoConta == 3))
            continue;
        if (!TnUtilDemonstContabil::PossoCalcularEImpirmirPeloSaldo(l.imprimir, l.calcular, l.saldo)
            || !demonst.PossoImprimirPeloRegime(l.impRegime))
            continue;
        for (QString c = Wosfuncoes_u::RetirarUltimoNivelClassificacao(l.classifDRE); !c.isEmpty();
             c = Wosfuncoes_u::RetirarUltimoNivelClassificacao(c)) {
            auto it = totais.find(c);
            if (it == totais.end()) {
                if (c.contains(u'.'))
                    throw Exception(QStringLiteral("Problema com a conta %1. A conta totalizadora com classificação (%2) é do tipo "
                                                   "FÓRMULA/RESULTADO e está relacionada a contas contábeis.")
                                        .arg(l.conta)
                                        .arg(c));
                continue;
            }
            it->saldo += it->natureza == l.natureza ? l.saldo : -l.saldo;
            if (!l.saldo.IsZero())
                it->mov = true;
        }
    }
    for (LinhaDRE& l : e.linhas)
        if (l.tipoClassif == 1 && l.tipoConta == 1) {
            const Total t = totais.value(l.classifDRE);
            l.saldo = t.saldo;
            l.mov = t.mov ? QStringLiteral("1") : QStringLiteral("0");
        }

    // result lines, each computed once
    QHash<qint64, LinhaDRE*> porConta;
    for (LinhaDRE& l : e.linhas)
        if (l.tipoClassif == 1)
            porConta.insert(l.conta, &l);
    auto chave = [&](qint64 conta) { return QString::number(codigoDRE) + QLatin1Char('|') + QString::number(conta); };
    std::function<Decimal(LinhaDRE&)> resultado = [&](LinhaDRE& l) -> Decimal {
        const QString k = chave(l.conta);
        if (FLstSaldoContaResultado.contains(k))
            return FLstSaldoContaResultado.value(k);
        const auto [ini, fimD] = detalhes.equal_range(l.conta);
        if (ini != fimD) {
            Decimal soma;
            for (auto it = ini; it != fimD; ++it) {
                LinhaDRE* ref = porConta.value(it->second.first);
                if (!ref)
                    continue;
                const Decimal v = resultados.contains(ref->conta) ? resultado(*ref) : ref->saldo;
                soma += it->second.second == 1 ? v : -v;
            }
            if (!soma.IsZero()) {
                l.saldo = soma;
                l.mov = QStringLiteral("1");
            }
        }
        FLstSaldoContaResultado.insert(k, l.saldo);
        return l.saldo;
    };
    std::vector<LinhaDRE*> ordemResultado;
    for (LinhaDRE& l : e.linhas)
        if (l.tipoClassif == 1 && (l.tipoConta == 2 || l.tipoConta == 4 || l.tipoConta == 5))
            ordemResultado.push_back(&l);
    std::stable_sort(ordemResultado.begin(), ordemResultado.end(), [](LinhaDRE* a, LinhaDRE* b) { return a->conta < b->conta; });
    for (LinhaDRE* l : ordemResultado)
        resultado(*l);

    // typed IFRS values replace the line's value, ancestors follow with the totalling's sign rule
    {
        auto q = Nutildb::AbrirSQL(QStringLiteral("select D.CODIGODRE, D.CONTADRE, D.VALOR from DREIFRSVALOR D where D.CODIGOEMPRESA = "
                                                  ":pCodigoEmpresa and D.CODIGODRE = :pCodigoDRE and D.DATA between :pDataIni and :pDataFin"),
                                   {{QStringLiteral("pCodigoEmpresa"), empresa}, {QStringLiteral("pCodigoDRE"), codigoDRE},
                                    {QStringLiteral("pDataIni"), dataIni}, {QStringLiteral("pDataFin"), dataFim}});
        for (q->First(); !q->Eof(); q->Next()) {
            LinhaDRE* l = porConta.value(q->Fields(1)->AsLargeInt());
            if (!l)
                continue;
            const Decimal valor = q->Fields(2)->IsNull() ? Decimal() : q->Fields(2)->AsDecimal();
            auto ajustar = [&](const Decimal& v, int sinal) {
                for (QString c = Wosfuncoes_u::RetirarUltimoNivelClassificacao(l->classifDRE); !c.isEmpty();
                     c = Wosfuncoes_u::RetirarUltimoNivelClassificacao(c))
                    if (LinhaDRE* a = linhaPor(c))
                        a->saldo += (a->natureza == l->natureza ? v : -v) * Decimal(sinal);
            };
            ajustar(l->saldo, -1);
            l->saldo = valor;
            ajustar(valor, 1);
        }
    }

    // publish the company's rows
    std::vector<TField*> f;
    for (const Campo& c : kCampos)
        f.push_back(r.FieldByName(QLatin1String(c.nome)));
    for (const LinhaDRE& l : e.linhas) {
        r.Append();
        const QVariant v[] = {l.empresa, l.codigoDRE, l.tipoClassif, l.classifDRE, l.origem, double(l.conta), l.tipoConta,
                              l.formula, l.descr, l.imprimir, l.calcular, l.impRegime, l.tipoSaldo, l.natureza,
                              QVariant(), l.mov, l.classifConta, l.spedSubtotal, l.classifDescr,
                              QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                              l.agrupador.isEmpty() ? QVariant() : QVariant(l.agrupador)};
        for (size_t i = 0; i < f.size(); ++i)
            if (i == 14)
                f[i]->SetAsDecimal(Nutil::RoundValor(l.saldo));
            else
                f[i]->SetValue(v[i]);
        r.Post();
    }
}
