// Statement of changes in equity: opening balances from the balance engine, the period's entries
// on the columns' accounts grouped by description, and the closing balance of the period.
#include "core/queries/VornDPConsultaDMPL_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"
#include "host/product/Nutilproduto_U.h"
#include "posting/NUtilCotacao_U.h"

#include <QSet>

namespace {
const QString kMotorSaldo = QStringLiteral("TVornDPGerarSaldoCtbIndividual");
const QString kHistorico = QStringLiteral("Historico");
const QString kTotal = QStringLiteral("Total");
const QString kFormatoValor = QStringLiteral("##,###,##0.00;(##,###,##0.00)");

QString Data(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The description without the entry screen's variables ("[DICTEXTOCONTADEB]").
QString SemVariaveis(const QString& descricao)
{
    QString d = descricao;
    for (qsizetype i = d.indexOf(u'['); i >= 0; i = d.indexOf(u'[', i)) {
        const qsizetype f = d.indexOf(u']', i);
        if (f < 0)
            break;
        d.remove(i, f - i + 1);
    }
    return d.simplified();
}

Decimal ValorDecimal(const QVariant& v)
{
    if (v.isNull())
        return Decimal();
    return v.canConvert<Decimal>() ? v.value<Decimal>() : Decimal::FromText(v.toString());
}
} // namespace

TVornDPConsultaDMPL::TVornDPConsultaDMPL() : FDicTotal(std::make_shared<TDicTotal>())
{
    Menu.categoria = QStringLiteral("03 Consultas");
    Menu.caption = QStringLiteral("Demonstração das Mutações do Patrimônio Líquido (DMPL)");
    Menu.indice = 120;
    CaptionProcesso = Menu.caption;
    using T = TnTipoParam;
    const QString comAnterior = QStringLiteral("IGUAL( pIncluirPeriodoAnterior , 1 )");
    npqPowerParam.Add({
        TnDefParam("pCodigoEmpresa", "", T::LinkConsulta).Dicionario("CodigoEmpresa").Link("VornDCEmpresa", "CodigoEmpresa")
            .Requerido(),
        TnDefParam("pCodigoEstab", "", T::LinkConsulta).Dicionario("CodigoEstab").Link("VornDCEstab", "CodigoEstab")
            .MultiSelecao(),
        TnDefParam("pTipoSaldo", "Tipo Saldo", T::Combo, "0").Itens("Societário=0;Fiscal=1;").Requerido(),
        TnDefParam("pDataInicial", "Data Inicial", T::Data).Dicionario("DicData").Requerido(),
        TnDefParam("pDataFinal", "Data Final", T::Data).Dicionario("DicData").Requerido(),
        TnDefParam("pIncluirPeriodoAnterior", "Incluir Período Anterior", T::SimNao, "0").Dicionario("DICSIMNAO").Requerido(),
        TnDefParam("pDataInicialAnt", "Data Inicial Período Anterior", T::Data).Dicionario("DicData")
            .RegraHabilitado(comAnterior).RegraRequerido(comAnterior),
        TnDefParam("pDataFinalAnt", "Data Final Período Anterior", T::Data).Dicionario("DicData")
            .RegraHabilitado(comAnterior).RegraRequerido(comAnterior),
        TnDefParam("pCodigoMoeda", "", T::Texto).Dicionario("CODIGOMOEDA"),
        TnDefParam("pEhRelatorio", "EhRelatorio", T::SimNao, "0").Dicionario("DICSIMNAO").Oculto(),
    });
    TnConfigGrid& grade = Nutilgrid::ConfigGrid(*nClientDataSet);
    for (TnOpcaoGrid o : {goAutoInsert, goZebrar, goPermitirFiltro, goPermitirMoverColuna, goTotalizarValores,
                          goPermitePaginacao, goColumnHidingEnabled, goGridReadOnly, goExibirNavigator,
                          goMostrarExpandirDetalhesVazios, goCelulaAlturaAutomatica, goHeaderAulturaAutomatica})
        grade.Set(o);
    grade.DataSending = dsUpdated;
    grade.ActionName = QStringLiteral("ActSalvarProcesso");
    npqPowerParam.SetObjeto<TnClientDataSet>(QStringLiteral("dataset"), nClientDataSet.get());
    npqPowerParam.SetObjeto(QStringLiteral("dictotal"), FDicTotal);
}

TVornDPConsultaDMPL::~TVornDPConsultaDMPL()
{
    // the published sets go before the sets themselves
    for (const char* nome : {"cdsPlano", "cdsConta"})
        npqPowerParam.RemoverObjeto(QLatin1String(nome));
}

void TVornDPConsultaDMPL::RegistrarRelatorio()
{
    TnModeloRelatorio m;
    m.nome = QStringLiteral("VornRRDMPL");
    m.titulo = QStringLiteral("Demonstração das Mutações do Patrimônio Líquido (DMPL)");
    m.paisagem = true;
    // no columns of its own: the fields the result frame left visible
    Nutilrelatorio::RegistrarModelo(m);
}

void TVornDPConsultaDMPL::RemoverRelatorio()
{
    Nutilrelatorio::RemoverModelo(QStringLiteral("VornRRDMPL"));
}

void TVornDPConsultaDMPL::ValidarDado()
{
    TnDMPowerParam::ValidarDado();
    TnpqPowerParam& p = npqPowerParam;
    const int empresa = int(Nutilproduto::TextoParaInt64(p.Param(QStringLiteral("pCodigoEmpresa")).GetAsString().trimmed(), 0));
    TnUtilOpcaoIFRS& ifrs = ControleOpcaoIFRS();
    ifrs.SetCodigoEmpresa(empresa);
    if (ifrs.GetEhOptanteIFRS()) {
        const qint64 tipo = Nutilproduto::TextoParaInt64(p.Param(QStringLiteral("pTipoSaldo")).GetAsString().trimmed(), 0);
        FTipoLctoCtb = QStringLiteral("LN;") + (tipo == 1 ? QStringLiteral("LF") : QStringLiteral("LS"));
    } else {
        FTipoLctoCtb = QStringLiteral("LN;LS");
    }
    FCodigoMoeda = int(Nutilproduto::TextoParaInt64(p.Param(QStringLiteral("pCodigoMoeda")).GetAsString().trimmed(), 0));
    FGerarSaldoMoedaFuncional = false;
    if (FCodigoMoeda != 0)
        FGerarSaldoMoedaFuncional = ControleOpcaoMoedaFuncional().TemFilialComOpcaoValida(
            empresa, FCodigoMoeda, p.Param(QStringLiteral("pCodigoEstab")).GetAsString().trimmed(),
            p.Param(QStringLiteral("pDataInicial")).GetAsDate(), p.Param(QStringLiteral("pDataFinal")).GetAsDate());
}

void TVornDPConsultaDMPL::Executar()
{
    TnDMPowerParam::Executar();
    FDicTotal->clear();
    LerColunas();
    CriarResultado();
    TnpqPowerParam& p = npqPowerParam;
    TnClientDataSet& r = *nClientDataSet;
    r.DisableControls();
    {
        struct Reativar { TnClientDataSet& r; ~Reativar() { r.EnableControls(); } } reativar{r};
        if (p.Param(QStringLiteral("pIncluirPeriodoAnterior")).GetAsInteger(0) != 0)
            ProcessarPeriodo(p.Param(QStringLiteral("pDataInicialAnt")).GetAsDate(),
                             p.Param(QStringLiteral("pDataFinalAnt")).GetAsDate(), false);
        ProcessarPeriodo(p.Param(QStringLiteral("pDataInicial")).GetAsDate(), p.Param(QStringLiteral("pDataFinal")).GetAsDate(),
                         true);
        LinhaSaldoFinal();
    }
    r.First();
    npqPowerParam.SetObjeto<QString>(QStringLiteral("pEhRelatorio"),
                                     std::make_shared<QString>(p.Param(QStringLiteral("pEhRelatorio")).GetAsString()));
    npqPowerParam.ExecutarAction(QStringLiteral("ActOcultarBandasSemColunasVisiveis"));
}

void TVornDPConsultaDMPL::LerColunas()
{
    TnpqPowerParam& p = npqPowerParam;
    for (const char* nome : {"cdsPlano", "cdsConta"})
        p.RemoverObjeto(QLatin1String(nome));
    const QString empresas = p.Param(QStringLiteral("pCodigoEmpresa")).GetAsString().trimmed();
    QVariantMap params;
    const QString cond = Nutildb::SemPrefixoCondicao(FiltroInclusion(QStringLiteral("D.CODIGOEMPRESA"), empresas, params));
    const QString where = cond.isEmpty() ? QString() : QStringLiteral(" where ") + cond;
    FcdsPlano = Nutildb::AbrirSQL(
        QStringLiteral("select D.CODIGOEMPRESA, D.ORDEM, T.CODIGOTIPOCONTA, T.DESCRICAO as DESCRICAOTIPOCONTA, "
                       "I.CODIGOITEMCONTA, I.DESCRICAO as DESCRICAOITEM, D.IMPRIMIR, 1 as VISIVEL "
                       "from TIPOCONTADMPL T "
                       "join TIPOCONTADMPLITEM I on I.CODIGOTIPOCONTA = T.CODIGOTIPOCONTA "
                       "join CFGDMPL D on D.CODIGOTIPOCONTA = I.CODIGOTIPOCONTA and D.CODIGOITEMCONTA = I.CODIGOITEMCONTA%1 "
                       "order by D.CODIGOEMPRESA, D.ORDEM")
            .arg(where),
        params);
    FCdsContas = Nutildb::AbrirSQL(
        QStringLiteral("select D.CODIGOEMPRESA, D.CODIGOTIPOCONTA, D.CODIGOITEMCONTA, D.CONTACTB, P.NATURSALDO "
                       "from CFGDMPLCONTA D "
                       "join PLANOESPEC P on P.CODIGOEMPRESA = D.CODIGOEMPRESA and P.CONTACTB = D.CONTACTB%1 "
                       "order by D.CODIGOEMPRESA, D.CODIGOTIPOCONTA, D.CODIGOITEMCONTA")
            .arg(where),
        params);
    p.SetObjeto<TnClientDataSet>(QStringLiteral("cdsPlano"), FcdsPlano.get());
    p.SetObjeto<TnClientDataSet>(QStringLiteral("cdsConta"), FCdsContas.get());
}

void TVornDPConsultaDMPL::CriarResultado()
{
    TnClientDataSet& r = *nClientDataSet;
    if (r.FieldCount() > 0) {
        if (!r.Active())
            r.CreateDataSet();
        r.MarcarCamposDinamicos();   // closing drops the previous fields
        r.Close();
    }
    r.FieldDefs().clear();
    TnGridBands& bandas = Nutilgrid::GridBands(r);
    bandas.Clear();
    bandas.Add(QStringLiteral("BandaHistorico"), QString())->AddField(kHistorico);
    r.AddField(kHistorico, ftString, 200);
    struct Definicao { QString nome, descricao; int tipo, item; };
    std::vector<Definicao> defs;
    TnClientDataSet& plano = *FcdsPlano;
    for (plano.First(); !plano.Eof(); plano.Next()) {
        const Definicao d{plano.FieldByName(QStringLiteral("ORDEM"))->AsString(),
                          plano.FieldByName(QStringLiteral("DESCRICAOITEM"))->AsString(),
                          plano.FieldByName(QStringLiteral("CODIGOTIPOCONTA"))->AsInteger(),
                          plano.FieldByName(QStringLiteral("CODIGOITEMCONTA"))->AsInteger()};
        const QString nomeTipo = QString::number(d.tipo);
        TnGridBand* tipo = bandas.Find(nomeTipo);
        if (!tipo) {
            tipo = bandas.Add(nomeTipo, plano.FieldByName(QStringLiteral("DESCRICAOTIPOCONTA"))->AsString());
            tipo->Alinhamento = alCentro;
        }
        tipo->AddField(d.nome);
        r.AddField(d.nome, ftFMTBcd, 2, false, 18);
        defs.push_back(d);
    }
    bandas.Add(QStringLiteral("BandaTotal"), QStringLiteral(" "))->AddField(kTotal);
    r.AddField(kTotal, ftFMTBcd, 2, false, 18);
    r.CreateDataSet();
    r.SetLogChanges(false);

    FHistorico = r.FieldByName(kHistorico);
    FHistorico->DisplayLabel = QStringLiteral(" ");
    FTotal = r.FieldByName(kTotal);
    FTotal->DisplayLabel = kTotal;
    FColunas.clear();
    QHash<QPair<int, int>, int> indice;
    for (const Definicao& d : defs) {
        TField* f = r.FieldByName(d.nome);
        f->DisplayLabel = d.descricao;
        indice.insert({d.tipo, d.item}, int(FColunas.size()));
        FColunas.push_back({d.nome, f});
    }
    for (Coluna& c : FColunas) {
        c.campo->Dicionario = QStringLiteral("DICVALOR");
        c.campo->DisplayFormat = kFormatoValor;
    }
    FTotal->Dicionario = QStringLiteral("DICVALOR");
    FTotal->DisplayFormat = kFormatoValor;
    Nutilgrid::AtualizarBandasGrid(r);

    FColunasDaConta.clear();
    TnClientDataSet& contas = *FCdsContas;
    for (contas.First(); !contas.Eof(); contas.Next()) {
        const auto it = indice.constFind({contas.FieldByName(QStringLiteral("CODIGOTIPOCONTA"))->AsInteger(),
                                          contas.FieldByName(QStringLiteral("CODIGOITEMCONTA"))->AsInteger()});
        if (it != indice.constEnd())
            FColunasDaConta[contas.FieldByName(QStringLiteral("CONTACTB"))->AsLargeInt()].push_back(it.value());
    }
}

TnClientDataSet& TVornDPConsultaDMPL::Saldos()
{
    if (!FDMGerarSaldoIndCTB) {
        FDMGerarSaldoIndCTB.reset(Nutilform::CriarDMNovo<TnDMPowerParam>(kMotorSaldo));
        if (!FDMGerarSaldoIndCTB)
            throw Exception(QStringLiteral("A classe \"%1\" não é um processo.").arg(kMotorSaldo));
    }
    TnDMPowerParam& motor = *FDMGerarSaldoIndCTB;
    TnpqPowerParam& m = motor.npqPowerParam;
    TnpqPowerParam& p = npqPowerParam;
    // the values the user saved for the engine stay saved for its own form
    m.RestaurarPadroes();
    m.Param(QStringLiteral("pCodigoEmpresa")).SetValue(p.Param(QStringLiteral("pCodigoEmpresa")).GetAsString());
    m.Param(QStringLiteral("pDataInicial")).SetAsDate(FDataInicial);
    m.Param(QStringLiteral("pDataFinal")).SetAsDate(FDataFinal);
    m.Param(QStringLiteral("pCodigoEstab")).SetValue(QString());
    m.Param(QStringLiteral("pCodigoMoeda")).SetValue(p.Param(QStringLiteral("pCodigoMoeda")).GetAsString());
    m.Param(QStringLiteral("pValidarPeriodoIFRS")).SetValue(QStringLiteral("0"));
    m.Param(QStringLiteral("pListarContasMovimentoZero")).SetValue(QStringLiteral("0"));
    m.Param(QStringLiteral("pTipoSaldoCtb"))
        .SetValue(QString::number(Nutilproduto::TextoParaInt64(p.Param(QStringLiteral("pTipoSaldo")).GetAsString().trimmed(), 0)));
    motor.Executar();
    TnClientDataSet* ds = motor.FindComponent<TnClientDataSet>(QStringLiteral("nClientDataSet"));
    cdsSaldosCtb = ds ? ds : motor.nClientDataSet.get();
    return *cdsSaldosCtb;
}

void TVornDPConsultaDMPL::ProcessarPeriodo(const QDate& inicial, const QDate& final, bool somarSaldoTotal)
{
    FDataInicial = inicial;
    FDataFinal = final;
    FSomarSaldoTotal = somarSaldoTotal;
    if (FCodigoMoeda != 0 && !FGerarSaldoMoedaFuncional)
        ControleCotacao().DadosCotacao(FCodigoMoeda, FDataFinal);
    LinhaSaldoInicial();
    Movimentos();
}

void TVornDPConsultaDMPL::Acumular(qint64 conta, const Decimal& valor, std::vector<Decimal>& linha)
{
    const auto it = FColunasDaConta.constFind(conta);
    if (it == FColunasDaConta.constEnd())
        return;
    for (int i : it.value()) {
        linha[size_t(i)] = Nutil::RoundValor(linha[size_t(i)] + valor);
        linha.back() = Nutil::RoundValor(linha.back() + valor);
        if (!FSomarSaldoTotal)
            continue;
        TValor& v = (*FDicTotal)[FColunas[size_t(i)].nome];
        v.Valor = Nutil::RoundValor(v.Valor + valor);
        v.MostraColuna = v.MostraColuna || !valor.IsZero();
    }
}

void TVornDPConsultaDMPL::GravarLinha(const QString& historico, const std::vector<Decimal>& linha)
{
    TnClientDataSet& r = *nClientDataSet;
    r.Append();
    FHistorico->SetAsString(historico);
    for (size_t i = 0; i < FColunas.size(); ++i)
        FColunas[i].campo->SetAsDecimal(linha[i]);
    FTotal->SetAsDecimal(linha.back());
    r.Post();
}

void TVornDPConsultaDMPL::LinhaSaldoInicial()
{
    TnClientDataSet& saldos = Saldos();
    std::vector<Decimal> linha(FColunas.size() + 1);
    TField* conta = saldos.FieldByName(QStringLiteral("CONTACTB"));
    TField* anterior = saldos.FieldByName(QStringLiteral("SALDOANTERIOR"));
    QSet<qint64> vistas;
    for (saldos.First(); !saldos.Eof(); saldos.Next()) {
        const qint64 c = conta->AsLargeInt();
        if (!FColunasDaConta.contains(c) || vistas.contains(c))
            continue;
        vistas.insert(c);
        Acumular(c, Nutil::RoundValor(anterior->AsDecimal()), linha);
    }
    GravarLinha(QStringLiteral("Saldo em ") + Data(FDataInicial.addDays(-1)), linha);
}

QString TVornDPConsultaDMPL::SQLMovimento(QVariantMap& params)
{
    TnpqPowerParam& p = npqPowerParam;
    const QString empresa = p.Param(QStringLiteral("pCodigoEmpresa")).GetAsString().trimmed();
    const QString estab = p.Param(QStringLiteral("pCodigoEstab")).GetAsString().trimmed();
    const QStringList tipos = FTipoLctoCtb.split(u';', Qt::SkipEmptyParts);
    auto lado = [&](const QString& tabela, const QString& data, const QString& valor, const char* origem,
                    const QString& contaLado, bool positivo) {
        QString c = FiltroIgual(QStringLiteral("L.CODIGOEMPRESA"), Nutilproduto::TextoParaInt64(empresa, 0), params);
        c += FiltroInclusion(QStringLiteral("L.CODIGOESTAB"), estab, params);
        c += FiltroEntre(QStringLiteral("L.") + data, FDataInicial, FDataFinal, params);
        if (positivo)
            c += QStringLiteral(" and L.%1 > 0").arg(valor);
        QStringList marcas;
        for (const QString& t : tipos)
            marcas << Nutilinclusao::NovoParametro(params, t);
        c += QStringLiteral(" and L.TIPOLANCAMENTO in (%1)").arg(marcas.join(u','));
        return QStringLiteral("select '%1' as ORIGEM, coalesce(L.CODIGOHISTCTB, 0) as CODIGOHISTCTB, L.%2 as DATALCTOCTB, "
                              "L.%3 as CONTACTB, D.DETALHARHISTORICO, L.COMPLHIST, H.DESCRHISTCTB, "
                              "sum(L.%4) as VALORLCTOCTB "
                              "from %5 L "
                              // an account of several columns is read once: its amount goes to each column
                              "join (select CODIGOEMPRESA, CONTACTB, max(DETALHARHISTORICO) as DETALHARHISTORICO "
                              "from CFGDMPLCONTA group by CODIGOEMPRESA, CONTACTB) D "
                              "on D.CODIGOEMPRESA = L.CODIGOEMPRESA and D.CONTACTB = L.%3 "
                              "left join HISTORICOCTB H on H.CODIGOHISTCTB = L.CODIGOHISTCTB "
                              "where %6 group by 2, 3, 4, 5, 6, 7")
            .arg(QLatin1String(origem), data, contaLado, valor, tabela, Nutildb::SemPrefixoCondicao(c));
    };
    const QString valor = FGerarSaldoMoedaFuncional ? QStringLiteral("VALORLCTOMOEDA") : QStringLiteral("VALORLCTOCTB");
    const QString lcto = QStringLiteral("LCTOCTB"), dataLcto = QStringLiteral("DATALCTOCTB");
    QStringList partes{lado(lcto, dataLcto, valor, "D", QStringLiteral("CONTACTBDEB"), true),
                       lado(lcto, dataLcto, valor, "C", QStringLiteral("CONTACTBCRED"), true)};
    if (FGerarSaldoMoedaFuncional) {
        const QString zer = QStringLiteral("ZERAMENTOCTBMOEDA"), dataZer = QStringLiteral("DATAZERAMENTO"),
                      valorZer = QStringLiteral("VALORZERAMENTO");
        partes << lado(zer, dataZer, valorZer, "D", QStringLiteral("CONTACTBDEB"), false)
               << lado(zer, dataZer, valorZer, "C", QStringLiteral("CONTACTBCRED"), false);
    }
    return partes.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 2, 3, 4, 1 desc");
}

void TVornDPConsultaDMPL::Movimentos()
{
    QVariantMap params;
    const QString sql = SQLMovimento(params);
    auto c = ConexaoHost().ExecuteQuery(sql, params);
    const int iOrigem = c->IndexOf(QStringLiteral("ORIGEM")), iHist = c->IndexOf(QStringLiteral("CODIGOHISTCTB")),
              iConta = c->IndexOf(QStringLiteral("CONTACTB")), iDetalhar = c->IndexOf(QStringLiteral("DETALHARHISTORICO")),
              iCompl = c->IndexOf(QStringLiteral("COMPLHIST")), iDescr = c->IndexOf(QStringLiteral("DESCRHISTCTB")),
              iValor = c->IndexOf(QStringLiteral("VALORLCTOCTB"));
    std::vector<Decimal> linha(FColunas.size() + 1);
    QString historico;
    bool pendente = false;
    FComplementoHistorico.clear();
    while (c->Next()) {
        const int codigo = c->Value(iHist).toInt();
        if (!pendente || codigo != FCodigoHistorico) {
            if (pendente)
                GravarLinha(historico, linha);
            FComplementoHistorico.clear();
            std::fill(linha.begin(), linha.end(), Decimal());
            FCodigoHistorico = codigo;
            pendente = true;
        }
        FComplementoHistorico = Nutil::Add(FComplementoHistorico, c->Value(iCompl).toString(), QStringLiteral(";"));
        QString descricao = c->Value(iDescr).toString().trimmed();
        if (descricao.isEmpty())
            descricao = QStringLiteral("Lctos sem Histórico");
        historico = c->Value(iDetalhar).toInt() == 1 ? Nutil::MontarHist(descricao, FComplementoHistorico)
                                                      : SemVariaveis(descricao);
        Decimal valor = Nutil::RoundValor(ValorDecimal(c->Value(iValor)));
        if (c->Value(iOrigem).toString() == QLatin1String("D"))
            valor = -valor;
        Acumular(c->Value(iConta).toLongLong(), Converter(valor), linha);
    }
    if (pendente)
        GravarLinha(historico, linha);
}

Decimal TVornDPConsultaDMPL::Converter(const Decimal& valor) const
{
    if (FCodigoMoeda == 0 || FGerarSaldoMoedaFuncional)
        return valor;
    return Nutil::RoundValor(ControleCotacao().ConverterValorEmMoeda(valor));
}

void TVornDPConsultaDMPL::LinhaSaldoFinal()
{
    TnClientDataSet& r = *nClientDataSet;
    r.Append();
    FHistorico->SetAsString(QStringLiteral("Saldo em ") + Data(npqPowerParam.Param(QStringLiteral("pDataFinal")).GetAsDate()));
    Decimal total;
    for (const Coluna& c : FColunas)
        c.campo->SetAsDecimal(Decimal());
    for (auto it = FDicTotal->cbegin(); it != FDicTotal->cend(); ++it) {
        if (TField* f = r.FindField(it.key()))
            f->SetAsDecimal(it.value().Valor);
        total = Nutil::RoundValor(total + it.value().Valor);
    }
    FTotal->SetAsDecimal(total);
    r.Post();
}
