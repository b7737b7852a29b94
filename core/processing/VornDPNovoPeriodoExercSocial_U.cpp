// New fiscal-year period: checks, the three modes, the carry of the balances before the new
// start and the renumbering of the entry keys with the rows that refer to them.
#include "core/processing/VornDPNovoPeriodoExercSocial_U.h"

#include "posting/VornSaldosEmLote_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutilreferencia_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/NDMValorSaldoDebCred_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Woconsts_U.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QSet>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

Q_LOGGING_CATEGORY(lcNovoPeriodo, "vorn.novo_periodo", QtWarningMsg)

namespace {

const QString kInicio = QStringLiteral("pDATAINICIALEXERC_Pad");
const QString kFim = QStringLiteral("pDATAFINALEXERC_Pad");
const QString kMotor = QStringLiteral("TVornDPGerarSaldoCtbIndividual");
const QString kSufixoMotor = QStringLiteral("NovoPer");
const QString kMapa = QStringLiteral("VORN_NOVACHAVELCTOCTB");

QString DataCurta(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

QString Mensagem(const std::exception& e)
{
    if (const auto* ex = dynamic_cast<const Exception*>(&e))
        return ex->Message();
    return QString::fromUtf8(e.what());
}

// A column that holds an entry key of the company named by its own company column.
struct Referencia
{
    const char* tabela;
    const char* empresa;
    const char* chave;
};
// The rows that refer to an entry; a bank line (CONCBANCLCTO) is freed instead of deleted.
const Referencia kReferencias[] = {
    {"LCTOGER", "CODIGOEMPRESA", "CHAVELCTOCTB"},
    {"LCTOATIVDIFERENC", "CODIGOEMPRESA", "CHAVELCTOCTB"},
    {"LCTOCTBPARTICIPANTE", "CODIGOEMPRESA", "CHAVELCTOCTB"},
    {"LCTOCTBQ100", "CODIGOEMPRESA", "CHAVELCTOCTB"},
    {"LCTOCTBEXTEMP", "CODIGOEMPRESA", "CHAVELCTOCTB"},
    {"RELACLCTOCTBIFRS", "CODIGOEMPRESA", "CHAVELCTOCTBFIS"},
    {"RELACLCTOCTBIFRS", "CODIGOEMPRESA", "CHAVELCTOCTBSOC"},
    {"CONCBANCLCTOBANC", "CODIGOEMPRESA", "CHAVELCTOCTB"},
    {"LCTOCTBRELACLCDPR", "CODIGOEMPRESA", "CHAVELCTOCTB"},
    {"LCTOCTBRELACLCDPR", "CODIGOEMPRESADET", "CHAVELCTOCTBDET"},
    {"CONCBANCLCTO", "CODIGOEMPRESA", "CHAVELCTOCTB"},
};

bool Existe(const char* tabela)
{
    return Nutildb::ExisteTabela(ConexaoHost(), QString::fromLatin1(tabela));
}

// Group of an account: the first character of its classification as a number, 1 when not one.
int GrupoConta(const QString& classif)
{
    const QChar c = classif.isEmpty() ? QChar() : classif.at(0);
    return c.isDigit() ? c.digitValue() : 1;
}

int NaturezaGrupo(const std::array<int, 9>& naturezas, const QString& classif)
{
    const int g = GrupoConta(classif);
    return g >= 1 && g <= 9 ? naturezas[size_t(g - 1)] : 0;
}

// A new opening-balance row.
struct LinhaImpl
{
    int estab;
    int moeda;
    QString tipo;
    qint64 conta;
    int natureza;
    Decimal valor;
};

// Deletes (frees, for bank lines) what refers to the company's entries dated before `inicio`.
void RemoverReferenciasAnteriores(TnDMConexao& con, int empresa, const QDate& inicio)
{
    const QVariantMap p{{QStringLiteral("pCodigoEmpresa"), empresa}, {QStringLiteral("pDataInicial"), inicio}};
    const QString antigos = QStringLiteral("select L.CHAVELCTOCTB from LCTOCTB L where L.CODIGOEMPRESA = :pCodigoEmpresa "
                                           "and L.DATALCTOCTB < :pDataInicial");
    if (Existe("CONCBANCLCTO") && Existe("CONCBANCLCTOBANC"))
        con.ExecuteDirect(QStringLiteral("update CONCBANCLCTO set CONCILLCTOCTB = '0' where exists (select 1 from "
                                         "CONCBANCLCTOBANC B where B.CODIGOEMPRESA = CONCBANCLCTO.CODIGOEMPRESA and "
                                         "B.CODIGOESTAB = CONCBANCLCTO.CODIGOESTAB and B.CONTACTB = CONCBANCLCTO.CONTACTB and "
                                         "B.DATALCTOBANC = CONCBANCLCTO.DATALCTOBANC and B.SEQLCTOBANC = "
                                         "CONCBANCLCTO.SEQLCTOBANC and B.CODIGOEMPRESA = :pCodigoEmpresa and "
                                         "B.CHAVELCTOCTB in (")
                              + antigos + QStringLiteral("))"),
                          p);
    for (const Referencia& r : kReferencias) {
        if (!Existe(r.tabela))
            continue;
        const QString onde = QStringLiteral(" where %1 = :pCodigoEmpresa and %2 in (").arg(QLatin1String(r.empresa),
                                                                                        QLatin1String(r.chave))
            + antigos + QStringLiteral(")");
        if (QByteArray(r.tabela) == "CONCBANCLCTO")
            con.ExecuteDirect(QStringLiteral("update CONCBANCLCTO set CONCILLCTOCTB = '0', CHAVELCTOCTB = null") + onde, p);
        else
            con.ExecuteDirect(QStringLiteral("delete from %1").arg(QLatin1String(r.tabela)) + onde, p);
    }
}

} // namespace

TVornDPNovoPeriodoExercSocial::TVornDPNovoPeriodoExercSocial()
{
    Menu.categoria = QStringLiteral("15 Utilitários\\99 -Exercício Social");
    Menu.caption = QStringLiteral("Novo Período para Exercício Social");
    CaptionProcesso = Menu.caption;
    SetMsgTreeExibir(true);
    npqPowerParam.Add({
        TnDefParam(kInicio, QStringLiteral("Data Inicial Novo Exercício Social"), TnTipoParam::Data).Requerido(),
        TnDefParam(kFim, QStringLiteral("Data Final Novo Exercício Social"), TnTipoParam::Data).Requerido(),
    });
}

void TVornDPNovoPeriodoExercSocial::ValidarDado()
{
    TnDMPowerParam::ValidarDado();
    if (nDMDireitoUsuario() && !Nutilsessao::UsuarioAdministrador())
        throw Exception(QStringLiteral("Este usuário está limitado a executar este processo!\rPara poder executar esta "
                                       "rotina o usuário deve possuir direitos de Administrador..."));
}

void TVornDPNovoPeriodoExercSocial::Executar()
{
    TnDMPowerParam::Executar();
    if (nMessageDlg(Woconsts::VornSNovoExercDesejaContinuar(), TnTipoDlg::Confirmacao,
                    {QStringLiteral("Sim"), QStringLiteral("Não")}, 1)
        != 0)
        return;
    const int empresa = StrToIntDef(nDMGlobal().ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")).trimmed(), 0);
    if (empresa == 0)
        throw EnParam(kInicio, Woconsts::VornSEmpresaFilialNaoSelecionado());
    const QDate inicio = npqPowerParam.Param(kInicio).GetAsDate();
    if (!inicio.isValid())
        throw EnParam(kInicio, Woconsts::VornSNovoPerDataIniInvalido());
    const QDate fim = npqPowerParam.Param(kFim).GetAsDate();
    if (!fim.isValid())
        throw EnParam(kFim, Woconsts::VornSNovoPerDataFimInvalido());
    if (Vornsfuncoes_u::FiltroLctoCtbAtivo(inicio))
        throw EnParam(kInicio, Woconsts::VornSFiltroLctoCtbAtivoDesativar());

    TnDMConexao& con = ConexaoHost();
    QDate inicioAtual, fimAtual;
    {
        auto cur = con.ExecuteQuery(QStringLiteral("select DATAINICIALEXERC, DATAFINALEXERC from CFGEMPRESACTB where "
                                                   "CODIGOEMPRESA = :pCodigoEmpresa"),
                                    {{QStringLiteral("pCodigoEmpresa"), empresa}});
        if (!cur->Next())
            throw EnParam(kInicio, Woconsts::VornSEmpresaSemConfiguracao());
        inicioAtual = cur->Value(0).toDate();
        fimAtual = cur->Value(1).toDate();
    }
    if (inicio > fim)
        throw EnParam(kInicio, Woconsts::VornSPeriodoCtbFinalMenor());
    if (inicio < inicioAtual)
        throw EnParam(kInicio, Woconsts::VornSNovoPerDataIniInferior());
    if (fim < fimAtual)
        throw EnParam(kFim, Woconsts::VornSNovoPerDataFimInferior());
    const int modo = inicio == inicioAtual ? (fim == fimAtual ? 1 : 2) : 3;

    if (modo != 1) {
        std::unique_ptr<TnDMValorSaldoDebCred> diferencas(
            Nutilform::CriarDMNovo<TnDMValorSaldoDebCred>(QStringLiteral("TnDMValorSaldoDebCred")));
        if (!diferencas)
            throw Exception(QStringLiteral("O módulo de diferenças entre débitos e créditos não está disponível."));
        // every day before the new start
        if (diferencas->VerificarDiferencaAnterior(empresa, inicio))
            throw EnParam(kInicio, Woconsts::VornSDiferencasDebCretido());
    }
    const auto atualizar = qScopeGuard([this] {
        Vornsfuncoes_u::AtualizarConfiguracaoCtb();
        if (Progresso())
            Progresso()->SetProgressoVisivel(0);
    });
    if (modo != 2)
        MsgTree(ntmAviso, Woconsts::VornSNovoExercAviso());
    try {
        if (modo == 3) {
            NovoExercicio(empresa, inicio, fim);
        } else {
            con.StartTransaction(1);
            if (modo == 2)
                con.ExecuteDirect(QStringLiteral("update CFGEMPRESACTB set DATAFINALEXERC = :pDataFinal where "
                                                 "CODIGOEMPRESA = :pCodigoEmpresa"),
                                  {{QStringLiteral("pDataFinal"), fim}, {QStringLiteral("pCodigoEmpresa"), empresa}});
            RenumerarChavesLcto(empresa);
            con.Commit(1);
        }
        MsgTree(ntmSucesso, Format(Woconsts::VornSNovoExercSocialModificado(), {DataCurta(inicio), DataCurta(fim)}));
    } catch (const std::exception& e) {
        try {
            if (con.InTransaction(1))
                con.RollBack(1);
        } catch (const std::exception&) {
        }
        MsgTree(ntmErro, Woconsts::VornSNovoPeriodoCancelado() + QStringLiteral("\r\n") + Mensagem(e));
    }
}

void TVornDPNovoPeriodoExercSocial::NovoExercicio(int empresa, const QDate& inicio, const QDate& fim)
{
    TnDMConexao& con = ConexaoHost();
    const QDate dataSaldo = inicio.addDays(-1);
    QElapsedTimer relogio;
    relogio.start();
    // time of each step in the debug log
    const auto passo = [&](const QString& texto) {
        qCDebug(lcNovoPeriodo).noquote() << QStringLiteral("%1 ms até: %2").arg(relogio.nsecsElapsed() / 1e6, 0, 'f', 1).arg(texto);
    };
    TempoInicio();
    TnFraProgresso* progresso = CriarProgresso();
    progresso->SetProgressoVisivel(2);
    progresso->SetTextoTotal(QStringLiteral("Passo 1: Gerando saldos anteriores..."));
    ProcessMessages();
    const auto liberar = qScopeGuard([&] {
        Nutilform::DestruirDM(kMotor, kSufixoMotor);
        progresso->SetProgressoVisivel(0);
    });

    const std::array<int, 9> naturezas = CriarNaturezaGrupos(empresa);
    auto* motor = dynamic_cast<TnDMPowerParam*>(Nutilform::CriarDM(kMotor, this, kSufixoMotor));
    if (!motor)
        throw Exception(QStringLiteral("O cálculo de saldos contábeis não está disponível."));
    motor->LimparParamsINI();
    const std::pair<const char*, QString> params[] = {
        {"pCodigoEmpresa", QString::number(empresa)}, {"pCodigoEstab", QStringLiteral(" ")},
        {"pContaCtb", QStringLiteral(" ")}, {"pClassifConta", QStringLiteral(" ")},
        {"pDataInicial", DataCurta(inicio)}, {"pDataFinal", DataCurta(inicio)},
        {"pRelacionarEstab", QStringLiteral("1")}, {"pTipoAgruparData", QStringLiteral("0")},
        {"pTotalizarSintetica", QStringLiteral("0")}, {"pConsiderarFiltroLctoCtb", QStringLiteral("0")},
    };
    for (const auto& [alias, valor] : params)
        motor->npqPowerParam.Param(QLatin1String(alias)).SetValue(valor);

    con.StartTransaction(1);
    passo(QStringLiteral("Passo 2: Calculando saldos anteriores das moedas..."));
    progresso->SetTextoTotal(QStringLiteral("Passo 2: Calculando saldos anteriores das moedas..."));
    const QList<int> moedas = CriarMoedaImplantacao(empresa);
    std::vector<LinhaImpl> novas;
    const QVariantMap pEmpresa{{QStringLiteral("pCodigoEmpresa"), empresa}, {QStringLiteral("pDataInicial"), inicio}};
    try {
        // An account whose group has no debit or credit nature would get no balance from the
        // engine, and its movement would be lost: refused, naming the account.
        QSet<int> semNatureza;
        for (int g = 0; g <= 9; ++g)
            if (g == 0 || std::abs(naturezas[size_t(g - 1)]) != 1)
                semNatureza.insert(g);
        const QString sqlSaldos = QStringLiteral(
            "select S.CODIGOESTAB, S.CODIGOMOEDA, S.TIPOLANCAMENTO, S.CONTACTB, P.CLASSIFCONTA, sum(S.VALOR) from ( "
            "select CODIGOESTAB, 0 CODIGOMOEDA, TIPOLANCAMENTO, CONTACTBDEB CONTACTB, VALORLCTOCTB VALOR from LCTOCTB "
            "where CODIGOEMPRESA = :pCodigoEmpresa and DATALCTOCTB < :pDataInicial and CONTACTBDEB is not null "
            "union all select CODIGOESTAB, 0, TIPOLANCAMENTO, CONTACTBCRED, -VALORLCTOCTB from LCTOCTB "
            "where CODIGOEMPRESA = :pCodigoEmpresa and DATALCTOCTB < :pDataInicial and CONTACTBCRED is not null "
            "union all select CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, case when NATUREZASALDO = -1 then "
            "-VALORSALDO else VALORSALDO end from IMPLSALDOCTB where CODIGOEMPRESA = :pCodigoEmpresa and "
            "DATASALDO < :pDataInicial ) S join PLANOESPEC P on P.CODIGOEMPRESA = :pCodigoEmpresa and P.CONTACTB = "
            "S.CONTACTB group by S.CODIGOESTAB, S.CODIGOMOEDA, S.TIPOLANCAMENTO, S.CONTACTB, P.CLASSIFCONTA");
        bool algumSemNatureza = false;
        {
            auto cur = con.ExecuteQuery(QStringLiteral("select CLASSIFCONTA from PLANOESPEC where CODIGOEMPRESA = :pCodigoEmpresa"),
                                        {{QStringLiteral("pCodigoEmpresa"), empresa}});
            while (!algumSemNatureza && cur->Next())
                algumSemNatureza = semNatureza.contains(GrupoConta(cur->Value(0).toString()));
        }
        if (algumSemNatureza) {
            auto cur = con.ExecuteQuery(sqlSaldos, pEmpresa);
            while (cur->Next())
                if (semNatureza.contains(GrupoConta(cur->Value(4).toString()))
                    && !Nutil::RoundValor(Decimal::FromVariant(cur->Value(5))).IsZero())
                    throw Exception(QStringLiteral("Não foi possível encontrar a natureza da conta contábil: ")
                                    + QString::number(cur->Value(3).toLongLong()));
        }

        // entry types that hold something before the new start: each is carried on its own
        QStringList tipos;
        {
            auto cur = con.ExecuteQuery(QStringLiteral("select distinct TIPOLANCAMENTO from LCTOCTB where CODIGOEMPRESA = "
                                                       ":pCodigoEmpresa and DATALCTOCTB < :pDataInicial union select "
                                                       "distinct TIPOLANCAMENTO from IMPLSALDOCTB where CODIGOEMPRESA = "
                                                       ":pCodigoEmpresa and DATASALDO < :pDataInicial"),
                                        pEmpresa);
            while (cur->Next())
                tipos << cur->Value(0).toString().trimmed();
        }
        tipos.removeDuplicates();
        tipos.sort();
        QList<int> passes{0};
        passes += moedas;
        for (int moeda : passes) {
            for (const QString& tipo : tipos) {
                motor->npqPowerParam.Param(QStringLiteral("pCodigoMoeda")).SetValue(QString::number(moeda));
                motor->npqPowerParam.Param(QStringLiteral("pTipoLancamento")).SetValue(tipo);
                motor->Executar();
                TnClientDataSet& r = *motor->nClientDataSet;
                const TField* estab = r.FieldByName(QStringLiteral("CODIGOESTAB"));
                const TField* conta = r.FieldByName(QStringLiteral("CONTACTB"));
                const TField* classif = r.FieldByName(QStringLiteral("CLASSIFCONTA"));
                const TField* anterior = r.FieldByName(QStringLiteral("SALDOANTERIOR"));
                for (r.First(); !r.Eof(); r.Next()) {
                    if (estab->AsInteger() == 0)
                        continue;
                    const Decimal saldo = anterior->AsDecimal();
                    if (saldo.IsZero())
                        continue;
                    const int k = NaturezaGrupo(naturezas, classif->AsString());
                    int natureza = k;
                    if (saldo.Sign() < 0) {
                        if (k == 1)
                            natureza = -1;
                        else if (k == -1)
                            natureza = 1;
                        else
                            throw Exception(QStringLiteral("Não foi possível encontrar a natureza da conta contábil: ")
                                            + QString::number(conta->AsLargeInt()));
                    }
                    novas.push_back({estab->AsInteger(), moeda, tipo, conta->AsLargeInt(), natureza, saldo.Abs()});
                }
            }
        }

        // an opening balance on or after the new start with the key of a carried row would collide
        std::map<std::tuple<int, int, QString, qint64>, QDate> posteriores;
        {
            auto cur = con.ExecuteQuery(QStringLiteral("select CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO "
                                                       "from IMPLSALDOCTB where CODIGOEMPRESA = :pCodigoEmpresa and "
                                                       "DATASALDO >= :pDataInicial"),
                                        pEmpresa);
            while (cur->Next())
                posteriores[{cur->Value(0).toInt(), cur->Value(1).toInt(), cur->Value(2).toString().trimmed(),
                             cur->Value(3).toLongLong()}] = cur->Value(4).toDate();
        }
        for (const LinhaImpl& l : novas) {
            const auto it = posteriores.find({l.estab, l.moeda, l.tipo, l.conta});
            if (it != posteriores.end())
                throw Exception(QStringLiteral("A conta contábil %1 (filial %2, moeda %3, tipo %4) já possui saldo inicial "
                                               "em %5, a partir do novo início do exercício social; exclua-o ou altere-o "
                                               "antes de continuar.")
                                    .arg(l.conta)
                                    .arg(l.estab)
                                    .arg(l.moeda)
                                    .arg(l.tipo, DataCurta(it->second)));
        }
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Erro ao calcular os saldos das moedas\r\n") + Mensagem(e));
    }

    con.ExecuteDirect(QStringLiteral("update CFGEMPRESACTB set DATAINICIALEXERC = :pDataInicial, DATAFINALEXERC = "
                                     ":pDataFinal where CODIGOEMPRESA = :pCodigoEmpresa"),
                      {{QStringLiteral("pDataInicial"), inicio}, {QStringLiteral("pDataFinal"), fim},
                       {QStringLiteral("pCodigoEmpresa"), empresa}});

    // The stored balance tables follow the entries and opening balances through the database's
    // upkeep: deleting those leaves no stored row before the new start.
    passo(QStringLiteral("Passo 3: Limpando saldos anteriores..."));
    progresso->SetTextoTotal(QStringLiteral("Passo 3: Limpando saldos anteriores..."));
    RemoverReferenciasAnteriores(con, empresa, inicio);
    con.ExecuteDirect(QStringLiteral("delete from IMPLSALDOCTB where CODIGOEMPRESA = :pCodigoEmpresa and DATASALDO < "
                                     ":pDataInicial"),
                      pEmpresa);
    {
        // the removed entries leave the stored balances once, grouped, not row by row
        TnSaldosEmLote saldos(con, TnSaldosEmLote::Abrangencia::Alteracoes);
        Nutilreferencia::ExcluirOnde(con, QStringLiteral("LCTOCTB"),
                                     QStringLiteral("CODIGOEMPRESA = :pCodigoEmpresa and DATALCTOCTB < :pDataInicial"), pEmpresa);
        saldos.Aplicar();
    }

    passo(QStringLiteral("Passo 4: Implantando os saldos..."));
    progresso->SetTextoTotal(QStringLiteral("Passo 4: Implantando os saldos..."));
    try {
        // up to 100 rows a statement
        constexpr size_t porComando = 100;
        const QString cabecalho = QStringLiteral("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, "
                                                 "TIPOLANCAMENTO, CONTACTB, DATASALDO, NATUREZASALDO, VALORSALDO, ORIGEMDADO, "
                                                 "CODIGOUSUARIO, DATAHORAIMPLSALDOCTB) values ");
        const QVariant usuario = Nutilsessao::CodigoUsuario() ? QVariant(Nutilsessao::CodigoUsuario()) : QVariant();
        QVariantMap comuns{{QStringLiteral("e"), empresa}, {QStringLiteral("d"), dataSaldo},
                           {QStringLiteral("u"), usuario}, {QStringLiteral("dh"), Nutilsessao::Agora()}};
        for (size_t i = 0; i < novas.size(); i += porComando) {
            QVariantMap p = comuns;
            QStringList valores;
            for (size_t k = 0; k < porComando && i + k < novas.size(); ++k) {
                const LinhaImpl& l = novas[i + k];
                const QString n = QString::number(k);
                valores << QStringLiteral("(:e, :b%1, :m%1, :t%1, :c%1, :d, :n%1, :v%1, 1, :u, :dh)").arg(n);
                p.insert(QStringLiteral("b") + n, l.estab);
                p.insert(QStringLiteral("m") + n, l.moeda);
                p.insert(QStringLiteral("t") + n, l.tipo);
                p.insert(QStringLiteral("c") + n, l.conta);
                p.insert(QStringLiteral("n") + n, l.natureza);
                p.insert(QStringLiteral("v") + n, l.valor.ToVariant());
            }
            con.ExecuteDirect(cabecalho + valores.join(QStringLiteral(", ")), p);
        }
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Erro na gravação dos saldos das moedas\r\n") + Mensagem(e));
    }

    passo(QStringLiteral("Passo 5: Organizando os lotes antigos..."));
    progresso->SetTextoTotal(QStringLiteral("Passo 5: Organizando os lotes antigos..."));
    QVariantList lotes;
    {
        auto cur = con.ExecuteQuery(
            QStringLiteral("select LT.CODIGOLOTECTB, count(LC.CHAVELCTOCTB) from LOTECTB LT left join LCTOCTB LC on "
                           "LC.CODIGOEMPRESA = LT.CODIGOEMPRESA and LC.CODIGOLOTECTB = LT.CODIGOLOTECTB where "
                           "LT.CODIGOEMPRESA = :pCODIGOEMPRESA and LT.DATAFINALLOTECTB < :pDATAFINALLOTECTB group by "
                           "LT.CODIGOLOTECTB having count(LC.CHAVELCTOCTB) = 0 "),
            {{QStringLiteral("pCODIGOEMPRESA"), empresa}, {QStringLiteral("pDATAFINALLOTECTB"), inicio}});
        while (cur->Next())
            lotes << cur->Value(0);
    }
    for (const QVariant& lote : lotes)
        Nutilreferencia::ExcluirOnde(con, QStringLiteral("LOTECTB"),
                                     QStringLiteral("CODIGOEMPRESA = :pCODIGOEMPRESA and CODIGOLOTECTB = :pCODIGOLOTECTB"),
                                     {{QStringLiteral("pCODIGOEMPRESA"), empresa}, {QStringLiteral("pCODIGOLOTECTB"), lote}});

    passo(QStringLiteral("renumeração"));
    RenumerarChavesLcto(empresa);
    con.Commit(1);
    passo(QStringLiteral("fim"));
}

void TVornDPNovoPeriodoExercSocial::RenumerarChavesLcto(int ACodigoEmpresa)
{
    TnDMConexao& con = ConexaoHost();
    QElapsedTimer relogio;
    relogio.start();
    const QVariantMap p{{QStringLiteral("pCodigoEmpresa"), ACodigoEmpresa}};
    // old key -> new key, from 1 in (date, branch, old key) order
    con.ExecuteDirect(QStringLiteral("drop table if exists %1").arg(kMapa));
    con.ExecuteDirect(QStringLiteral("create temporary table %1 (CHAVEANTIGA integer not null primary key, CHAVENOVA "
                                     "integer not null)")
                          .arg(kMapa));
    const auto descartar = qScopeGuard([&] {
        try {
            con.ExecuteDirect(QStringLiteral("drop table if exists %1").arg(kMapa));
        } catch (const std::exception&) {
        }
    });
    const int n = con.ExecuteDirect(QStringLiteral("insert into %1 (CHAVEANTIGA, CHAVENOVA) select L.CHAVELCTOCTB, "
                                                   "row_number() over (order by L.DATALCTOCTB, L.CODIGOESTAB, "
                                                   "L.CHAVELCTOCTB) from LCTOCTB L where L.CODIGOEMPRESA = :pCodigoEmpresa")
                                        .arg(kMapa),
                                    p);
    if (n <= 0)
        return;
    int mudam = 0;
    {
        auto cur = con.ExecuteQuery(QStringLiteral("select count(*) from %1 where CHAVENOVA <> CHAVEANTIGA").arg(kMapa));
        mudam = cur->Next() ? cur->Value(0).toInt() : 0;
    }
    TnFraProgresso* progresso = Progresso() ? Progresso() : CriarProgresso();
    const qint64 passos = 2 * (1 + qint64(std::size(kReferencias)));
    progresso->SetProgressoTotal(passos, QStringLiteral("Organizando lançamentos contábeis..."));
    if (mudam > 0) {
        // the changed keys go negative first (never colliding with a kept one), then turn positive
        const auto renumerar = [&](const QString& tabela, const QString& colEmpresa, const QString& chave, bool conferir) {
            const int alterados = con.ExecuteDirect(
                QStringLiteral("update %1 set %3 = -M.CHAVENOVA from %4 M where %1.%2 = :pCodigoEmpresa and %1.%3 = "
                               "M.CHAVEANTIGA and M.CHAVENOVA <> M.CHAVEANTIGA")
                    .arg(tabela, colEmpresa, chave, kMapa),
                p);
            if (conferir && alterados != mudam)
                throw Exception(Woconsts::VornSOcorreuNaOrganizacaoChaves());
            progresso->IncProgressoTotal();
            con.ExecuteDirect(QStringLiteral("update %1 set %3 = -%3 where %2 = :pCodigoEmpresa and %3 < 0")
                                  .arg(tabela, colEmpresa, chave),
                              p);
            progresso->IncProgressoTotal();
        };
        renumerar(QStringLiteral("LCTOCTB"), QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CHAVELCTOCTB"), true);
        for (const Referencia& r : kReferencias)
            if (Existe(r.tabela))
                renumerar(QString::fromLatin1(r.tabela), QString::fromLatin1(r.empresa), QString::fromLatin1(r.chave), false);
    }
    Nutilsequence::AtualizarSequence(con, Nutilsequence::NomeChaveLctoCtb(ACodigoEmpresa), n);
    qCDebug(lcNovoPeriodo).noquote() << QStringLiteral("Chaves renumeradas: %1 lançamentos, %2 alterados, %3 ms")
                                            .arg(n)
                                            .arg(mudam)
                                            .arg(relogio.nsecsElapsed() / 1e6, 0, 'f', 1);
}

std::array<int, 9> TVornDPNovoPeriodoExercSocial::CriarNaturezaGrupos(int ACodigoEmpresa)
{
    std::array<int, 9> naturezas{};
    auto cur = ConexaoHost().ExecuteQuery(QStringLiteral("select NATURGRUPO1, NATURGRUPO2, NATURGRUPO3, NATURGRUPO4, "
                                                         "NATURGRUPO5, NATURGRUPO6, NATURGRUPO7, NATURGRUPO8, NATURGRUPO9 "
                                                         "from CFGPLANOESPEC where CODIGOEMPRESA = :pCodigoEmpresa"),
                                          {{QStringLiteral("pCodigoEmpresa"), ACodigoEmpresa}});
    if (cur->Next())
        for (int i = 0; i < 9; ++i)
            naturezas[size_t(i)] = cur->Value(i).toInt();
    return naturezas;
}

QList<int> TVornDPNovoPeriodoExercSocial::CriarMoedaImplantacao(int ACodigoEmpresa)
{
    QList<int> moedas;
    auto cur = ConexaoHost().ExecuteQuery(QStringLiteral("select distinct CODIGOMOEDA from IMPLSALDOCTB where CODIGOEMPRESA "
                                                         "= :pCodigoEmpresa and CODIGOMOEDA <> 0 order by CODIGOMOEDA"),
                                          {{QStringLiteral("pCodigoEmpresa"), ACodigoEmpresa}});
    while (cur->Next())
        moedas << cur->Value(0).toInt();
    return moedas;
}
