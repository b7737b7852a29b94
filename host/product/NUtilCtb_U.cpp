// Company-configuration cache and account control of the accounting services.
#include "host/product/NUtilCtb_U.h"

#include "host/product/Nutilproduto_U.h"
#include "host/product/Wosfuncoes_U.h"

#include "host/db/NDMConexao_U.h"

using namespace Nutilproduto;

namespace {
bool Flag(const QVariant& v) { return v.toString().trimmed() == QLatin1String("1"); }
} // namespace

TnUtilCtb& ControleCTB()
{
    static TnUtilCtb instancia;
    return instancia;
}

void TnUtilCtb::SetCodigoEmpresa(int codigoEmpresa)
{
    if (codigoEmpresa != m_empresa) {
        m_empresa = codigoEmpresa;
        m_paiDeb = {};
        m_paiCred = {};
    }
}

const TCfgEmpresaCtb& TnUtilCtb::GetCFGEmpresaCtb()
{
    if (m_chaveCfg == m_empresa)
        return m_cfg;
    TCfgEmpresaCtb cfg;
    cfg.CodigoEmpresa = m_empresa;
    auto cursor = ConexaoHost().ExecuteQuery(QStringLiteral("select * from CFGEMPRESACTB where CODIGOEMPRESA = :pEmpresa"),
                                             QVariantMap{{QStringLiteral("pEmpresa"), m_empresa}});
    if (cursor->Next()) {
        const QStringList nomes = cursor->FieldNames();
        for (int i = 0; i < nomes.size(); ++i)
            cfg.Linha.insert(nomes.at(i).toUpper(), cursor->Value(i));
        const QVariantMap& l = cfg.Linha;
        cfg.Existe = true;
        cfg.CodigoPadrao = int(ParaInt64(l.value("CODIGOPADRAO")));
        cfg.FormaGeracaoPlanoConta = int(ParaInt64(l.value("FORMAGERACAOPLANOCONTA"), 2));
        cfg.DataInicialExerc = ParaData(l.value("DATAINICIALEXERC"));
        cfg.DataFinalExerc = ParaData(l.value("DATAFINALEXERC"));
        cfg.InformaOrigemLctoCtb = Flag(l.value("INFORMAORIGEMLCTOCTB"));
        cfg.InformaCodigoVek = Flag(l.value("INFORMACODIGOVEK"));
        cfg.NumeroDcto = Flag(l.value("NUMERODCTO"));
        cfg.UtilDiferencaLctoCtb = Flag(l.value("UTILDIFERENCALCTOCTB"));
        cfg.UtilLote = Flag(l.value("UTILLOTE"));
        cfg.UtilListaUltimosLctoCtb = Flag(l.value("UTILLISTAULTIMOSLCTOCTB"));
        const QString exibe = l.value("EXIBEDESCTITDEBCRED").toString().trimmed();
        cfg.ExibeDescTitDebCred = exibe.isEmpty() ? QStringLiteral("1") : exibe;
        cfg.UtilCentroCusto = Flag(l.value("UTILCENTROCUSTO"));
        cfg.InicioUtilCentroCusto = ParaData(l.value("INICIOUTILCENTROCUSTO"));
        cfg.ControlaFecham = int(ParaInt64(l.value("CONTROLAFECHAM"), 1));
        cfg.ConsolidaContaCaixa = Flag(l.value("CONSOLIDACONTACAIXA"));
        cfg.CodigoCont = int(ParaInt64(l.value("CODIGOCONT")));
        cfg.DataInicialLctoUsu = ParaData(l.value("DATAINICIALLCTOUSU"));
        cfg.DataFinalLctoUsu = ParaData(l.value("DATAFINALLCTOUSU"));
    }
    m_cfg = cfg;
    m_chaveCfg = m_empresa;
    return m_cfg;
}

int TnUtilCtb::TipoConta(qint64 conta)
{
    if (conta <= 0)
        return 0;
    return int(ParaInt64(PegarValor(
        QStringLiteral("select TIPOCONTA from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ?"),
        {m_empresa, conta})));
}

bool TnUtilCtb::ContaValida(qint64 conta) { return TipoConta(conta) != 0; }
bool TnUtilCtb::ContaAnalitica(qint64 conta) { return TipoConta(conta) == 2; }

QString TnUtilCtb::ClassifConta(qint64 conta)
{
    return PegarValor(QStringLiteral("select CLASSIFCONTA from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ?"),
                      {m_empresa, conta})
        .toString()
        .trimmed();
}

int TnUtilCtb::TipoGrupoConta(qint64 conta)
{
    const QString classif = ClassifConta(conta);
    if (classif.isEmpty())
        return 0;
    const QChar c = classif.at(0);
    const int grupo = c >= u'1' && c <= u'9' ? c.digitValue() : 1;
    return int(ParaInt64(PegarValor(
        QStringLiteral("select TIPOGRUPO%1 from CFGPLANOESPEC where CODIGOEMPRESA = ?").arg(grupo), {m_empresa})));
}

bool TnUtilCtb::ContaUsaCentroCusto(qint64 conta, const QDate& data)
{
    const TCfgEmpresaCtb& cfg = GetCFGEmpresaCtb();
    if (conta <= 0 || !cfg.UtilCentroCusto)
        return false;
    if (data.isValid() && cfg.InicioUtilCentroCusto.isValid() && data < cfg.InicioUtilCentroCusto)
        return false;
    QString classif = ClassifConta(conta);
    QStringList niveis;
    while (!classif.isEmpty()) {
        niveis << classif;
        classif = Wosfuncoes_u::RetirarUltimoNivelClassificacao(classif);
    }
    if (niveis.isEmpty())
        return false;
    QString sql = QStringLiteral(
        "select 1 from PLESPECCENCUS PL join PLANOESPEC P on P.CODIGOEMPRESA = PL.CODIGOEMPRESA "
        "and P.CONTACTB = PL.CONTACTB where P.CODIGOEMPRESA = ? and P.CLASSIFCONTA in (");
    QVariantList params{m_empresa};
    for (int i = 0; i < niveis.size(); ++i) {
        sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
        params << niveis.at(i);
    }
    sql += ')';
    return PegarTemRegistro(sql, params);
}

TnUtilCtb::Pai TnUtilCtb::LerPai(qint64 conta)
{
    Pai pai;
    if (conta <= 0)
        return pai;
    const QString classifPai = Wosfuncoes_u::RetirarUltimoNivelClassificacao(ClassifConta(conta));
    if (classifPai.isEmpty())
        return pai;
    const QVariantList l = PegarLinha(
        QStringLiteral("select CONTACTB, DESCRCONTA from PLANOESPEC where CODIGOEMPRESA = ? and CLASSIFCONTA = ?"),
        {m_empresa, classifPai});
    if (!l.isEmpty()) {
        pai.conta = ParaInt64(l.at(0));
        pai.descr = l.at(1).toString();
    }
    return pai;
}

void TnUtilCtb::SetContaDeb(qint64 conta) { m_paiDeb = LerPai(conta); }
void TnUtilCtb::SetContaCred(qint64 conta) { m_paiCred = LerPai(conta); }

void TnUtilCtb::LimparChaveOld()
{
    m_chaveCfg = -1;
    m_paiDeb = {};
    m_paiCred = {};
}
