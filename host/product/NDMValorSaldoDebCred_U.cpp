// Debit/credit differences by day, user, batch and transaction, and the running list of an entry screen.
#include "host/product/NDMValorSaldoDebCred_U.h"

#include "host/core/Excecoes.h"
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

QList<QVariantList> TnDMValorSaldoDebCred::SomasPorDia() const
{
    QVariantList params{m_empresa};
    const QString periodo = FiltroPeriodo(params, "DATASALDO");
    const QString estab = m_porEstab ? QStringLiteral("CODIGOESTAB") : QStringLiteral("0");
    const QString grupo = m_porEstab ? QStringLiteral(", CODIGOESTAB") : QString();
    return PegarLinhas(
        QStringLiteral("select DATASALDO, %1, cast(sum(VALORDEB) as numeric(18,2)), cast(sum(VALORCRED) as numeric(18,2)) "
                       "from SALDOCTB where CODIGOEMPRESA = ?%2 group by DATASALDO%3")
            .arg(estab, periodo, grupo),
        params);
}

void TnDMValorSaldoDebCred::AbrirDiferencaGlobal()
{
    LerRegraEstab();
    m_dias.clear();
    for (const QVariantList& l : SomasPorDia())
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
    for (const QVariantList& l : SomasPorDia())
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
    // found among the single-sided entries, and only their days are summed whole
    QVariantList params{m_empresa};
    const QString periodo = FiltroPeriodo(params, "DATALCTOCTB");
    const QString umLado = QStringLiteral(" and (coalesce(CONTACTBDEB, 0) = 0 or coalesce(CONTACTBCRED, 0) = 0)");
    QSet<QString> grupos;
    QList<QDate> dias;
    for (const QVariantList& l : PegarLinhas(consulta.arg(estab, col, cSomaDebLcto, cSomaCredLcto, periodo + umLado, grupo), params)) {
        const QDate dia = ParaData(l.at(0));
        grupos.insert(QStringLiteral("%1|%2|%3").arg(dia.toString(Qt::ISODate), l.at(1).toString(), l.at(2).toString()));
        if (dias.isEmpty() || dias.constLast() != dia)
            dias << dia;
    }
    std::sort(dias.begin(), dias.end());
    dias.erase(std::unique(dias.begin(), dias.end()), dias.end());

    QList<QVariantList> linhas;
    constexpr int porConsulta = 200;
    for (int i = 0; i < dias.size(); i += porConsulta) {
        QVariantList p{m_empresa};
        QStringList marcas;
        for (int k = i; k < std::min<int>(i + porConsulta, dias.size()); ++k) {
            p << dias.at(k);
            marcas << QStringLiteral("?");
        }
        const QString filtro = QStringLiteral(" and DATALCTOCTB in (%1)").arg(marcas.join(u','));
        for (const QVariantList& l : PegarLinhas(consulta.arg(estab, col, cSomaDebLcto, cSomaCredLcto, filtro, grupo), p))
            if (grupos.contains(QStringLiteral("%1|%2|%3").arg(ParaData(l.at(0)).toString(Qt::ISODate), l.at(1).toString(),
                                                               l.at(2).toString())))
                linhas << l;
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

void TnDMValorSaldoDebCred::BuscarDiferencas(Detalhe detalhe, TnClientDataSet& origem, TnClientDataSet& destino, bool comZeradas)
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
        QStringLiteral("select %1, %2, %3 from LCTOCTB where CODIGOEMPRESA = ? and DATALCTOCTB = ?%4 group by %1 order by %1")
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
        destino.FieldByName(cDescricao)->SetAsString(chave.isEmpty() ? QString::fromUtf8(def.vazio)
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
