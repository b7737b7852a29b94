// Budget against realised movement: the chart subset, budget types, percentage and conversion shared by both generations.
#include "core/queries/VornOrcamentoRealizado_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>

namespace VornOrcamentoRealizado {

// Prepares budgets for comparison with realised movement, and runs engines from a known set of
// parameters. Carregar reads a subset of the chart once, and Conta, Sintetica and Sinal then
// answer from memory, so it has to run before them. TnCotacaoOrcamento works in a similar way:
// Iniciar picks the currency and clears the cached quotation, and Converter looks a quotation up
// again only when the date changes. RodarMotor adds its elapsed time to a process-wide counter
// that NanossegundosMotores reads.
void TnPlanoOrcamento::Carregar(int codigoEmpresa, const QString& filtroClassif, int idioma)
{
    m_contas.clear();
    m_sinteticas.clear();
    m_lido = true;
    m_empresa = codigoEmpresa;
    // Kept trimmed because De trims the filter it compares with this one.
    m_filtro = filtroClassif.trimmed();
    m_idioma = idioma;
    m_natureza = TnCfgPlanoNatureza::Ler(QStringLiteral("CFGPLANOESPEC"), codigoEmpresa);
    QVariantMap p{{QStringLiteral("pCodigoEmpresa"), codigoEmpresa}, {QStringLiteral("pCodigoIdioma"), idioma}};
    // With a language, coalesce falls back to the chart's own description where the left join
    // found no translated row.
    const QString descr = idioma > 0 ? QStringLiteral("coalesce(I.DESCRCONTA, P.DESCRCONTA)") : QStringLiteral("P.DESCRCONTA");
    const QString juncao = idioma > 0 ? QStringLiteral(" left join PLANOESPECIDIOMA I on I.CODIGOEMPRESA = P.CODIGOEMPRESA "
                                                       "and I.CONTACTB = P.CONTACTB and I.CODIGOIDIOMA = :pCodigoIdioma")
                                      : QString();
    // The join is the only place that names this parameter, so it leaves together with the join.
    if (idioma <= 0)
        p.remove(QStringLiteral("pCodigoIdioma"));
    const QString sql = QStringLiteral("select P.CONTACTB, P.TIPOCONTA, P.CLASSIFCONTA, %1, P.NATURSALDO "
                                       "from PLANOESPEC P%2 where P.CODIGOEMPRESA = :pCodigoEmpresa")
                            .arg(descr, juncao);
    auto ler = [&](const QString& condicao, const QVariantMap& params) {
        std::vector<TnContaOrcamento> contas;
        auto cur = ConexaoHost().ExecuteQuery(sql + condicao, params);
        while (cur->Next()) {
            TnContaOrcamento c;
            c.conta = Nutilproduto::ParaInt64(cur->Value(0));
            c.tipo = int(Nutilproduto::ParaInt64(cur->Value(1)));
            c.classif = cur->Value(2).toString().trimmed();
            c.descr = cur->Value(3).toString();
            c.naturSaldo = int(Nutilproduto::ParaInt64(cur->Value(4)));
            contas.push_back(std::move(c));
        }
        return contas;
    };
    // The filter works on a copy, so the second, unfiltered read below still gets just the company
    // and language.
    QVariantMap pf = p;
    const QString cond = Nutilinclusao::FilterInterval(filtroClassif.trimmed(), QStringLiteral("P.CLASSIFCONTA"), pf);
    std::vector<QString> prefixos;
    for (TnContaOrcamento& c : ler(cond, pf)) {
        // Without a condition the first read already holds the whole chart, so no prefix is
        // collected and the second read is skipped.
        if (!cond.isEmpty() && c.tipo == 1)
            prefixos.push_back(c.classif);
        m_contas.insert(c.conta, std::move(c));
    }
    // a chosen synthetic account brings the accounts below it (the chart read once more, not once per account)
    if (!prefixos.empty())
        for (TnContaOrcamento& c : ler(QString(), p))
            if (!m_contas.contains(c.conta)
                && std::any_of(prefixos.begin(), prefixos.end(), [&](const QString& s) { return c.classif.startsWith(s); }))
                m_contas.insert(c.conta, std::move(c));
    // Built from the finished subset, so synthetic accounts brought in by a prefix are included
    // too.
    for (const TnContaOrcamento& c : std::as_const(m_contas))
        if (c.tipo == 1)
            m_sinteticas.insert(c.classif);
}

// The pointer goes into m_contas and must not be kept across another Carregar; null means the
// account is outside the subset.
const TnContaOrcamento* TnPlanoOrcamento::Conta(qint64 conta) const
{
    auto it = m_contas.constFind(conta);
    return it == m_contas.constEnd() ? nullptr : &it.value();
}

int TnPlanoOrcamento::Sinal(qint64 conta) const
{
    const TnContaOrcamento* c = Conta(conta);
    if (!c || (c->naturSaldo != 1 && c->naturSaldo != -1))
        return 1;
    // An account of nature -1 in a group of nature 1 gives -1; equal natures give 1.
    return c->naturSaldo == m_natureza.NaturezaGrupo(c->classif) ? 1 : -1;
}

std::vector<int> TiposOrcamento(int codigoEmpresa, const QString& filtro)
{
    QVariantMap p{{QStringLiteral("pCodigoEmpresa"), codigoEmpresa}};
    const QString cond = Nutilinclusao::FilterInterval(filtro.trimmed(), QStringLiteral("CODIGOTIPOORCAM"), p);
    auto cur = ConexaoHost().ExecuteQuery(QStringLiteral("select distinct CODIGOTIPOORCAM from TIPOORCAMENTO "
                                                         "where CODIGOEMPRESA = :pCodigoEmpresa%1 order by CODIGOTIPOORCAM")
                                              .arg(cond),
                                          p);
    std::vector<int> tipos;
    while (cur->Next())
        tipos.push_back(int(Nutilproduto::ParaInt64(cur->Value(0))));
    return tipos;
}

Decimal Percentual(const Decimal& orcado, const Decimal& realizado)
{
    // Realised is tested first, so 0 against 0 gives 0 and not 100. The two tests also keep zero
    // out of the divisions below.
    if (realizado.IsZero())
        return Decimal();
    if (orcado.IsZero())
        return Decimal(100);
    const Decimal cem(100);
    // Budget 200 with 50 realised gives 50 × 100 / 200 = 25; budget -200 with -250 realised gives
    // -200 × 100 / -250 = 80.
    return orcado > Decimal() ? Nutil::RoundValor(Decimal::Div(realizado * cem, orcado), 2)
                              : Nutil::RoundValor(Decimal::Div(orcado * cem, realizado), 2);
}

void TnCotacaoOrcamento::Iniciar(int codigoMoeda)
{
    m_cotacao.LimparChave();
    m_moeda = codigoMoeda;
    m_tipo = 0;
    // The cache is keyed on the date alone, so a new currency must empty it or it would reuse the
    // previous currency's quotation for the same date.
    m_dataCache = QDate();
    m_valorCache = Decimal();
    m_invalida = false;
    if (codigoMoeda != 0)
        m_tipo = int(Nutilproduto::ParaInt64(
            Nutilproduto::PegarValor(QStringLiteral("select TIPOCOTACAO from MOEDA where CODIGOMOEDA = ?"), {codigoMoeda})));
}

Decimal TnCotacaoOrcamento::Converter(const QDate& data, const Decimal& valor)
{
    if (m_moeda == 0)
        return valor;
    if (!m_dataCache.isValid() || data != m_dataCache) {
        m_cotacao.DadosCotacao(m_moeda, data);
        const QDate valida = m_cotacao.RetornaDataValidaCotacao(m_tipo, data);
        m_valorCache = m_cotacao.GetUltimaCotacaoValida(m_tipo);
        // Raised here and lowered only by Iniciar, so it tells whether some date converted since
        // then lacked its own quotation.
        if (valida != data)
            m_invalida = true;
        m_dataCache = data;
    }
    // Tested outside the cache branch, so a cached date without a quotation is refused again at
    // each call.
    if (m_valorCache.IsZero())
        throw Exception(QStringLiteral("Não foi encontrada cotações atualizadas até %1 para a Moeda!").arg(TextoData(data)));
    return Nutil::RoundValor(valor * m_valorCache, 2);
}

namespace {
// Atomic, so that additions from several threads would not be lost.
std::atomic<qint64> g_nanossegundosMotores{0};
} // namespace

qint64 NanossegundosMotores()
{
    return g_nanossegundosMotores.load();
}

TnDMPowerParam& RodarMotor(const QString& classe, const QString& sufixo,
                           const std::vector<std::pair<const char*, QString>>& valores)
{
    QElapsedTimer relogio;
    relogio.start();
    // The guard adds the time on every way out, exceptions included; creating the engine counts as
    // well.
    auto somar = qScopeGuard([&] { g_nanossegundosMotores += relogio.nsecsElapsed(); });
    auto* motor = Nutilform::CriarDM<TnDMPowerParam>(classe, nullptr, sufixo);
    if (!motor)
        throw Exception(QStringLiteral("A classe \"%1\" não é um processo.").arg(classe));
    // Defaults come before the values, since the other order would wipe what the caller passed.
    motor->npqPowerParam.RestaurarPadroes();
    for (const auto& [alias, valor] : valores)
        motor->npqPowerParam.Param(QLatin1String(alias)).SetValue(valor);
    motor->Executar();
    return *motor;
}

QString TextoData(const QDate& data)
{
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace VornOrcamentoRealizado
