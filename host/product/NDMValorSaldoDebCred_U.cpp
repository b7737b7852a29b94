// Debit/credit differences by day, user, batch and transaction, and the running list of an entry screen.
#include "host/product/NDMValorSaldoDebCred_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>

using namespace Nutilproduto;

namespace {

const QString cEmpresa = QStringLiteral("CODIGOEMPRESA");
const QString cEstab = QStringLiteral("CODIGOESTAB");
const QString cData = QStringLiteral("DATASALDO");
const QString cUsuario = QStringLiteral("CODIGOUSUARIO");
const QString cLote = QStringLiteral("CODIGOLOTECTB");
const QString cTrans = QStringLiteral("TRANSCTB");
const QString cDescricao = QStringLiteral("DESCRICAO");
const QString cDeb = QStringLiteral("VALORDEB");
const QString cCred = QStringLiteral("VALORCRED");
const QString cDif = QStringLiteral("DIFERENCA");

// Sides of an entry row summed per group; an empty side (null or 0) does not count.
const QString cSomaDebLcto = QStringLiteral(
    "cast(sum(case when coalesce(CONTACTBDEB, 0) <> 0 then VALORLCTOCTB else 0 end) as numeric(18,2))");
const QString cSomaCredLcto = QStringLiteral(
    "cast(sum(case when coalesce(CONTACTBCRED, 0) <> 0 then VALORLCTOCTB else 0 end) as numeric(18,2))");

// An entry with a side missing, word for word the condition of the partial index LCTOCTB_UM_LADO
// (migration posting 0103), so that both engines read the few such entries through it.
const QString cUmLado = QStringLiteral(" and (coalesce(CONTACTBDEB, 0) = 0 or coalesce(CONTACTBCRED, 0) = 0)");

// Values bound per statement at most when a list of days or keys goes into an "in (...)".
constexpr int kPorConsulta = 200;

QString Marcas(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(u',');
}

const bool registrado = [] {
    if (!Nutilform::ClasseRegistrada(QStringLiteral("TnDMValorSaldoDebCred")))
        Nutilform::nRegisterClass(Nutilform::ClassInfoDe<TnDMValorSaldoDebCred>(QStringLiteral("TnDMValorSaldoDebCred")));
    return true;
}();

} // namespace

TnDMValorSaldoDebCred::TnDMValorSaldoDebCred()
    : m_cdsDiferenca(std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsDiferenca"))),
      m_cdsTransacao(std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsDiferencaTransacao")))
{
    (void)registrado;
    SetClassName(QStringLiteral("TnDMValorSaldoDebCred"));
    ConfigurarFields(*m_cdsDiferenca);
    ConfigurarFields(*m_cdsTransacao);
    m_cdsTransacao->AddIndex(QStringLiteral("idxTransacao"), QStringLiteral("CODIGOEMPRESA;DATASALDO;TRANSCTB"));
    m_cdsTransacao->SetIndexName(QStringLiteral("idxTransacao"));
    AddComponent(QStringLiteral("cdsDiferenca"), static_cast<TnClientDataSet*>(m_cdsDiferenca.get()));
    AddComponent(QStringLiteral("cdsDiferencaTransacao"), static_cast<TnClientDataSet*>(m_cdsTransacao.get()));
}

TnDMValorSaldoDebCred::~TnDMValorSaldoDebCred() = default;

std::unique_ptr<TnDMValorSaldoDebCred> TnDMValorSaldoDebCred::CriarPorNome(TnDM* owner, const QString& sufixo)
{
    const QString classe = QStringLiteral("TnDMValorSaldoDebCred");
    std::unique_ptr<TnDMValorSaldoDebCred> dm;
    QString motivo;
    try {
        dm.reset(Nutilform::CriarDMNovo<TnDMValorSaldoDebCred>(classe, owner));
    } catch (const Exception& e) {
        motivo = e.Message();
    }
    if (!dm)
        throw Exception(QStringLiteral("Não foi possível criar o cálculo das diferenças entre débitos e créditos (%1)%2")
                            .arg(classe, motivo.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + motivo));
    dm->SetSufixo(sufixo);
    return dm;
}

QString TnDMValorSaldoDebCred::TextoVazio()
{
    return QStringLiteral("Não há diferenças entre débitos e créditos no período.");
}

void TnDMValorSaldoDebCred::ConfigurarFields(TnClientDataSet& ds)
{
    ds.AddField(cEmpresa, ftSmallint)->DisplayLabel = QStringLiteral("Empresa");
    ds.AddField(cEstab, ftSmallint)->DisplayLabel = QStringLiteral("Estab.");
    ds.AddField(cData, ftDate)->DisplayLabel = QStringLiteral("Data");
    ds.AddField(cUsuario, ftSmallint)->DisplayLabel = QStringLiteral("Usuário");
    ds.AddField(cLote, ftInteger)->DisplayLabel = QStringLiteral("Lote");
    ds.AddField(cTrans, ftLargeint)->DisplayLabel = QStringLiteral("Transação");
    ds.AddField(cDescricao, ftString, 60)->DisplayLabel = QStringLiteral("Origem");
    ds.AddField(cDeb, ftFMTBcd, 2, false, 18)->DisplayLabel = QStringLiteral("Débitos");
    ds.AddField(cCred, ftFMTBcd, 2, false, 18)->DisplayLabel = QStringLiteral("Créditos");
    ds.AddField(cDif, ftFMTBcd, 2, false, 18)->DisplayLabel = QStringLiteral("Diferença");
    ds.CreateDataSet();
    ds.SetLogChanges(false);
}

std::unique_ptr<TnClientDataSet> TnDMValorSaldoDebCred::CriarCDSMovimentacao() const
{
    auto ds = std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsMovimentacao"));
    ConfigurarFields(*ds);
    return ds;
}

// ---------------------------------------------------------------- selection

void TnDMValorSaldoDebCred::CarregarExternalVars()
{
    m_empresa = int(TextoParaInt64(ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")).trimmed()));
    m_ini = TextoParaData(ExternalVar(QStringLiteral("gDATALCTOCTB_MAIORIGUAL")).trimmed());
    m_fim = TextoParaData(ExternalVar(QStringLiteral("gDATALCTOCTB_MENORIGUAL")).trimmed());
}

void TnDMValorSaldoDebCred::SetCodigoEmpresa(int empresa)
{
    m_empresa = empresa;
}

void TnDMValorSaldoDebCred::ExigirEmpresa() const
{
    if (m_empresa <= 0)
        throw EnParam(QStringLiteral("CodigoEmpresa"), QStringLiteral("Empresa não informada para o cálculo das diferenças."));
    if (!PegarTemRegistro(QStringLiteral("select 1 from EMPRESA where CODIGOEMPRESA = ?"), {m_empresa}))
        throw EnParam(QStringLiteral("CodigoEmpresa"), QStringLiteral("Empresa %1 não cadastrada.").arg(m_empresa));
}

void TnDMValorSaldoDebCred::LerRegraEstab()
{
    ExigirEmpresa();
    m_porEstab = ParaInt64(PegarValor(QStringLiteral("select CONTROLAFECHAM from CFGEMPRESACTB where CODIGOEMPRESA = ?"),
                                      {m_empresa})) == 2;
}

QString TnDMValorSaldoDebCred::FiltroPeriodo(QVariantList& params, const char* coluna) const
{
    QString filtro;
    if (m_ini.isValid()) {
        filtro += QStringLiteral(" and %1 >= ?").arg(QLatin1String(coluna));
        params << m_ini;
    }
    if (m_fim.isValid()) {
        filtro += QStringLiteral(" and %1 <= ?").arg(QLatin1String(coluna));
        params << m_fim;
    }
    return filtro;
}

void TnDMValorSaldoDebCred::Refresh()
{
    if (m_usaExternalVars)
        CarregarExternalVars();
    switch (m_tipo) {
    case tdUsuario: AbrirDiferencaUsuario(); break;
    case tdLote: AbrirDiferencaLote(); break;
    case tdTransacao: AbrirDiferencaTransacao(); break;
    default: AbrirDiferencaGlobal(); break;
    }
}

// ---------------------------------------------------------------- by day

QList<QVariantList> TnDMValorSaldoDebCred::SomasPorDia(bool todos) const
{
    QVariantList params{m_empresa};
    const QString periodo = FiltroPeriodo(params, "DATASALDO");
    const QString estab = m_porEstab ? QStringLiteral("CODIGOESTAB") : QStringLiteral("0");
    const QString grupo = m_porEstab ? QStringLiteral(", CODIGOESTAB") : QString();
    const QString somas = QStringLiteral("select DATASALDO, %1, cast(sum(VALORDEB) as numeric(18,2)), cast(sum(VALORCRED) as "
                                         "numeric(18,2)) from SALDOCTB where CODIGOEMPRESA = ?%2 group by DATASALDO%3")
                              .arg(estab, QStringLiteral("%1"), grupo);
    if (todos)
        return PegarLinhas(somas.arg(periodo), params);
    // a day's two-sided entries add as much to its debits as to its credits: its difference is
    // that of its single-sided entries and national opening balances, each side counted as the
    // stored balances count it (an account given, 0 included); only the days where that is not
    // zero are summed
    QMap<Chave, Decimal> liquido;
    {
        QVariantList p{m_empresa};
        const QString lctos = FiltroPeriodo(p, "DATALCTOCTB");
        p << m_empresa;
        const QString impl = FiltroPeriodo(p, "DATASALDO");
        const QString consulta = QStringLiteral(
            "select DATALCTOCTB, %1, cast(sum(case when CONTACTBDEB is not null then VALORLCTOCTB else 0 end) - sum(case when "
            "CONTACTBCRED is not null then VALORLCTOCTB else 0 end) as numeric(18,2)) from LCTOCTB where CODIGOEMPRESA = ?%2%3 "
            "group by DATALCTOCTB%4 union all select DATASALDO, %1, cast(sum(case when NATUREZASALDO = -1 then -VALORSALDO "
            "else VALORSALDO end) as numeric(18,2)) from IMPLSALDOCTB where CODIGOEMPRESA = ? and CODIGOMOEDA = 0%5 group by "
            "DATASALDO%4");
        for (const QVariantList& l : PegarLinhas(consulta.arg(estab, lctos, cUmLado, grupo, impl), p))
            liquido[{ParaData(l.at(0)), int(ParaInt64(l.at(1)))}] += Decimal::FromVariant(l.at(2));
    }
    QList<QDate> dias;
    for (auto it = liquido.cbegin(); it != liquido.cend(); ++it)
        if (!Nutil::RoundValor(it.value()).IsZero())
            dias << std::get<0>(it.key());
    std::sort(dias.begin(), dias.end());
    dias.erase(std::unique(dias.begin(), dias.end()), dias.end());
    QList<QVariantList> linhas;
    for (qsizetype i = 0; i < dias.size(); i += kPorConsulta) {
        const QList<QDate> parte = dias.mid(i, kPorConsulta);
        QVariantList p{m_empresa};
        for (const QDate& d : parte)
            p << d;
        linhas += PegarLinhas(somas.arg(QStringLiteral(" and DATASALDO in (%1)").arg(Marcas(parte.size()))), p);
    }
    return linhas;
}

void TnDMValorSaldoDebCred::AbrirDiferencaGlobal()
{
    LerRegraEstab();
    m_dias.clear();
    // the running list follows every day of the period; the list by day needs the unbalanced ones
    for (const QVariantList& l : SomasPorDia(m_tipo == tdCorrente))
        m_dias.insert({ParaData(l.at(0)), int(ParaInt64(l.at(1)))}, {Decimal::FromVariant(l.at(2)), Decimal::FromVariant(l.at(3))});
    MontarLista(*m_cdsDiferenca, m_dias);
}

void TnDMValorSaldoDebCred::MontarLista(TnClientDataSet& destino, const QMap<Chave, Somas>& dias) const
{
    destino.DisableControls();
    destino.EmptyDataSet();
    for (auto it = dias.constBegin(); it != dias.constEnd(); ++it) {
        const Decimal dif = it->deb - it->cred;
        if (dif.IsZero())
            continue;
        destino.Append();
        destino.FieldByName(cEmpresa)->SetAsInteger(m_empresa);
        destino.FieldByName(cEstab)->SetAsInteger(std::get<1>(it.key()));
        destino.FieldByName(cData)->SetAsDate(std::get<0>(it.key()));
        destino.FieldByName(cDeb)->SetAsDecimal(it->deb);
        destino.FieldByName(cCred)->SetAsDecimal(it->cred);
        destino.FieldByName(cDif)->SetAsDecimal(dif);
        destino.Post();
    }
    destino.First();
    destino.EnableControls();
}

bool TnDMValorSaldoDebCred::VerificarDiferencaAnterior(int empresa, const QDate& data)
{
    // the question is about another selection: the module's own is put back afterwards
    const auto antes = std::make_tuple(m_empresa, m_ini, m_fim, m_porEstab);
    const auto restaurar = qScopeGuard([&] { std::tie(m_empresa, m_ini, m_fim, m_porEstab) = antes; });
    m_empresa = empresa;
    m_ini = QDate();
    m_fim = data.addDays(-1);
    LerRegraEstab();
    for (const QVariantList& l : SomasPorDia(false))
        if (Decimal::FromVariant(l.at(2)) != Decimal::FromVariant(l.at(3)))
            return true;
    return false;
}

// ---------------------------------------------------------------- by user, batch, transaction

void TnDMValorSaldoDebCred::AbrirPorLcto(const char* coluna, TnClientDataSet& destino)
{
    LerRegraEstab();
    const QString col = QLatin1String(coluna);
    const QString estab = m_porEstab ? QStringLiteral("CODIGOESTAB") : QStringLiteral("0");
    const QString grupo = m_porEstab ? QStringLiteral(", CODIGOESTAB") : QString();
    const QString consulta = QStringLiteral("select DATALCTOCTB, %1, %2, %3, %4 from LCTOCTB where CODIGOEMPRESA = ?%5 "
                                            "group by DATALCTOCTB%6, %2 having %3 <> %4");
    // an entry with both sides adds as much to debits as to credits: the groups that differ are
    // found among the single-sided entries, and only those groups are summed whole
    QVariantList params{m_empresa};
    const QString periodo = FiltroPeriodo(params, "DATALCTOCTB");
    QSet<QString> grupos;
    QList<QDate> diasSemChave;   // days of the groups without a key
    QVariantList chaves;
    QList<QDate> diasComChave;
    const auto marca = [](const QVariantList& l) {
        return QStringLiteral("%1|%2|%3").arg(ParaData(l.at(0)).toString(Qt::ISODate), l.at(1).toString(), l.at(2).toString());
    };
    for (const QVariantList& l : PegarLinhas(consulta.arg(estab, col, cSomaDebLcto, cSomaCredLcto, periodo + cUmLado, grupo), params)) {
        grupos.insert(marca(l));
        if (l.at(2).isNull())
            diasSemChave << ParaData(l.at(0));
        else {
            chaves << l.at(2);
            diasComChave << ParaData(l.at(0));
        }
    }
    const auto unicos = [](auto& lista) {
        std::sort(lista.begin(), lista.end());
        lista.erase(std::unique(lista.begin(), lista.end()), lista.end());
    };
    unicos(diasSemChave);
    unicos(diasComChave);
    std::sort(chaves.begin(), chaves.end(), [](const QVariant& a, const QVariant& b) { return ParaInt64(a) < ParaInt64(b); });
    chaves.erase(std::unique(chaves.begin(), chaves.end(), [](const QVariant& a, const QVariant& b) { return ParaInt64(a) == ParaInt64(b); }),
                 chaves.end());

    QList<QVariantList> linhas;
    const auto somar = [&](const QString& filtro, const QVariantList& p, const QString& tabela = QString()) {
        QString sql = consulta.arg(estab, col, cSomaDebLcto, cSomaCredLcto, filtro, grupo);
        if (!tabela.isEmpty())
            sql.replace(QStringLiteral(" from LCTOCTB where "), QStringLiteral(" from %1 where ").arg(tabela));
        for (const QVariantList& l : PegarLinhas(sql, p))
            if (grupos.contains(marca(l)))
                linhas << l;
    };
    const auto lista = [](const auto& valores, QVariantList& p) {
        for (const auto& v : valores)
            p << QVariant(v);
        return Marcas(valores.size());
    };
    // keyed groups: a transaction or batch by its index (all its days, the others left out); a
    // user, which has none, within the days found. SQLite is told the index: its statistics of a
    // column still empty when they were taken would send it through the company's dates
    const bool indexada = col != QLatin1String("CODIGOUSUARIO");
    const QString porIndice = indexada && ConexaoHost().EhSQLite()
        ? QStringLiteral("LCTOCTB indexed by %1").arg(col == QLatin1String("TRANSCTB") ? QStringLiteral("LCTOCTB_TRANS")
                                                                                      : QStringLiteral("LCTOCTB_LOTE"))
        : QString();
    for (qsizetype i = 0; i < chaves.size(); i += kPorConsulta) {
        QVariantList p{m_empresa};
        QString filtro = QStringLiteral(" and %1 in (%2)").arg(col, lista(chaves.mid(i, kPorConsulta), p));
        if (!indexada)
            for (qsizetype k = 0; k < diasComChave.size(); k += kPorConsulta) {
                QVariantList pd = p;
                somar(filtro + QStringLiteral(" and DATALCTOCTB in (%1)").arg(lista(diasComChave.mid(k, kPorConsulta), pd)), pd);
            }
        else
            somar(filtro, p, porIndice);
    }
    // the groups without a key, within their days
    for (qsizetype i = 0; i < diasSemChave.size(); i += kPorConsulta) {
        QVariantList p{m_empresa};
        const QString dias = lista(diasSemChave.mid(i, kPorConsulta), p);
        somar(QStringLiteral(" and %1 is null and DATALCTOCTB in (%2)").arg(col, dias), p);
    }
    std::sort(linhas.begin(), linhas.end(), [](const QVariantList& a, const QVariantList& b) {
        const auto ca = std::make_tuple(ParaData(a.at(0)), ParaInt64(a.at(1)), !a.at(2).isNull(), ParaInt64(a.at(2)));
        const auto cb = std::make_tuple(ParaData(b.at(0)), ParaInt64(b.at(1)), !b.at(2).isNull(), ParaInt64(b.at(2)));
        return ca < cb;
    });

    destino.DisableControls();
    destino.EmptyDataSet();
    for (const QVariantList& l : linhas) {
        const Decimal deb = Decimal::FromVariant(l.at(3)), cred = Decimal::FromVariant(l.at(4));
        if (deb == cred)
            continue;
        destino.Append();
        destino.FieldByName(cEmpresa)->SetAsInteger(m_empresa);
        destino.FieldByName(cData)->SetAsDate(ParaData(l.at(0)));
        destino.FieldByName(cEstab)->SetAsInteger(int(ParaInt64(l.at(1))));
        destino.FieldByName(col)->SetValue(l.at(2));
        destino.FieldByName(cDeb)->SetAsDecimal(deb);
        destino.FieldByName(cCred)->SetAsDecimal(cred);
        destino.FieldByName(cDif)->SetAsDecimal(deb - cred);
        destino.Post();
    }
    destino.First();
    destino.EnableControls();
}

void TnDMValorSaldoDebCred::AbrirDiferencaUsuario() { AbrirPorLcto("CODIGOUSUARIO", *m_cdsDiferenca); }
void TnDMValorSaldoDebCred::AbrirDiferencaLote() { AbrirPorLcto("CODIGOLOTECTB", *m_cdsDiferenca); }
void TnDMValorSaldoDebCred::AbrirDiferencaTransacao() { AbrirPorLcto("TRANSCTB", *m_cdsTransacao); }

void TnDMValorSaldoDebCred::BuscarDiferencas(Detalhe detalhe, TnClientDataSet& origem, TnClientDataSet& destino, bool comZeradas,
                                            const QString& campo)
{
    struct Def { const char* coluna; const char* rotulo; const char* vazio; };
    static const Def defs[] = {
        {"CODIGOORIGLCTOCTB", "Origem: ", "sem origem"},
        {"CODIGOUSUARIO", "Usuário: ", "sem usuário"},
        {"CODIGOLOTECTB", "Lote: ", "sem lote"},
        {"TRANSCTB", "Transação: ", "sem transação"},
    };
    const Def& def = defs[detalhe];
    if (origem.IsEmpty())
        return;
    ExigirEmpresa();
    const QDate dia = origem.FieldByName(cData)->AsDate();
    const int estab = origem.FieldByName(cEstab)->AsInteger();
    QVariantList params{m_empresa, dia};
    QString filtroEstab;
    if (m_porEstab && estab > 0) {
        filtroEstab = QStringLiteral(" and CODIGOESTAB = ?");
        params << estab;
    }
    const QList<QVariantList> linhas = PegarLinhas(
        // the group without a key last on both engines
        QStringLiteral("select %1, %2, %3 from LCTOCTB where CODIGOEMPRESA = ? and DATALCTOCTB = ?%4 group by %1 "
                       "order by case when %1 is null then 1 else 0 end, %1")
            .arg(QLatin1String(def.coluna), cSomaDebLcto, cSomaCredLcto, filtroEstab),
        params);
    for (const QVariantList& l : linhas) {
        const Decimal deb = Decimal::FromVariant(l.at(1)), cred = Decimal::FromVariant(l.at(2));
        if (deb == cred && !comZeradas)
            continue;
        destino.Append();
        destino.FieldByName(cEmpresa)->SetAsInteger(m_empresa);
        destino.FieldByName(cEstab)->SetAsInteger(estab);
        destino.FieldByName(cData)->SetAsDate(dia);
        if (TField* f = destino.FindField(QLatin1String(def.coluna)))
            f->SetValue(l.at(0));
        const QString chave = l.at(0).isNull() ? QString() : l.at(0).toString().trimmed();
        destino.FieldByName(campo)->SetAsString(chave.isEmpty() ? QString::fromUtf8(def.vazio)
                                                                     : QString::fromUtf8(def.rotulo) + chave);
        destino.FieldByName(cDeb)->SetAsDecimal(deb);
        destino.FieldByName(cCred)->SetAsDecimal(cred);
        destino.FieldByName(cDif)->SetAsDecimal(deb - cred);
        destino.Post();
    }
}

// ---------------------------------------------------------------- running differences

void TnDMValorSaldoDebCred::Somar(QMap<Chave, Somas>& dias, const QDate& data, int estab, qint64 deb, qint64 cred,
                                 const Decimal& valor, int sinal) const
{
    if (!data.isValid() || (deb == 0 && cred == 0))
        return;
    Somas& s = dias[{data, m_porEstab ? estab : 0}];
    const Decimal v = sinal < 0 ? -valor : valor;
    if (deb != 0)
        s.deb += v;
    if (cred != 0)
        s.cred += v;
}

void TnDMValorSaldoDebCred::CalcularDiferencaRecord(const TnDifLctoCtb& dif, TnClientDataSet* destino)
{
    if (dif.Operacao != TnTipoOperacao::Inserir)
        Somar(m_dias, dif.DataOld, dif.CodigoEstabOld, dif.ContaDebOld, dif.ContaCredOld, dif.ValorOld, -1);
    if (dif.Operacao != TnTipoOperacao::Excluir)
        Somar(m_dias, dif.Data, dif.CodigoEstab, dif.ContaDeb, dif.ContaCred, dif.Valor, +1);
    MontarLista(destino ? *destino : *m_cdsDiferenca, m_dias);
}

void TnDMValorSaldoDebCred::CalcularDiferencas(TnClientDataSet& lctos, TnClientDataSet* destino)
{
    QMap<Chave, Somas> dias;
    const TBookmark marca = lctos.GetBookmark();
    lctos.DisableControls();
    for (lctos.First(); !lctos.Eof(); lctos.Next())
        Somar(dias, lctos.FieldByName(QStringLiteral("DATALCTOCTB"))->AsDate(),
              lctos.FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger(),
              lctos.FieldByName(QStringLiteral("CONTACTBDEB"))->AsLargeInt(),
              lctos.FieldByName(QStringLiteral("CONTACTBCRED"))->AsLargeInt(),
              lctos.FieldByName(QStringLiteral("VALORLCTOCTB"))->AsDecimal(), +1);
    if (lctos.BookmarkValid(marca))
        lctos.GotoBookmark(marca);
    lctos.EnableControls();
    if (!destino)
        m_dias = dias;
    MontarLista(destino ? *destino : *m_cdsDiferenca, dias);
}
