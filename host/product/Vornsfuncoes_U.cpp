// Accounting helpers of the host.
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/NAnaliticosSelecao_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/product/NControleCtbLimiteUsuario_U.h"
#include "host/product/NUtilCtb_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"
#include "host/product/Wosfuncoes_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"

#include <set>

using namespace Nutilproduto;

namespace {
// Holds accounting checks and look-ups that depend on the user, the company's plan and the
// session. Dates can be held back by the user's own limit, by the selected range or by the entry
// filter; the last two live in session variables as text and are read back through TextoParaData.
// ChecarPeriodoAtivo and LimparPeriodoAtivo work as a pair, tied by the mark that tells an
// automatic range from one set elsewhere. Other functions find accounts from typed text and
// publish the company's settings to the session.
const QString kMaiorIgual = QStringLiteral("gDATALCTOCTB_MAIORIGUAL");
const QString kMenorIgual = QStringLiteral("gDATALCTOCTB_MENORIGUAL");
const QString kPeriodoAuto = QStringLiteral("gDATALCTOCTB_AUTOMATICO");
} // namespace

namespace Vornsfuncoes_u {

bool UsuarioLimitado()
{
    // DireitoConcedido also answers false when there is no rights service, so the user then counts
    // as limited.
    return !DireitoConcedido(QStringLiteral("DireitoLctoCtb"));
}

QString VerificarPeriodoUsuario(int codigoEmpresa, const QDate& dataInicial, const QDate& dataFinal,
                                const QString& texto)
{
    if (!UsuarioLimitado())
        return {};
    TnControleCtbLimiteUsuario& limite = ControleCtbLimiteUsuario();
    // PeriodoDefinido, DataInicial and DataFinal take no company, so they are asked only after
    // this check has named it.
    const bool ini = limite.VerificarLimiteUsuario(codigoEmpresa, 0, dataInicial);
    QString msg;
    if (!limite.PeriodoDefinido())
        msg = Woconsts::VornSPeriodoLancUsuNaoEspecificado();
    else if (!ini || !limite.VerificarLimiteUsuario(codigoEmpresa, 0, dataFinal))
        msg = Format(Woconsts::VornSDataLctoForaDoLimiteUsu(),
                     {DataParaTexto(limite.DataInicial()), DataParaTexto(limite.DataFinal())});
    // An empty answer means the dates are allowed, so the caller's text is put in front only when
    // there is a message.
    if (msg.isEmpty() || texto.isEmpty())
        return msg;
    return texto + '\n' + msg;
}

QStringList PegarMascGrupos(int codigoEmpresa)
{
    const QVariantList l = PegarLinha(
        QStringLiteral("select MASCGRUPO1, MASCGRUPO2, MASCGRUPO3, MASCGRUPO4, MASCGRUPO5, MASCGRUPO6, "
                       "MASCGRUPO7, MASCGRUPO8, MASCGRUPO9 from CFGPLANOESPEC where CODIGOEMPRESA = ?"),
        {codigoEmpresa});
    // Blank masks are kept so that positions hold: the mask of group 3 must stay at index 2.
    // Without a plan configuration the list is empty.
    QStringList mascaras;
    for (const QVariant& v : l)
        mascaras << v.toString().trimmed();
    return mascaras;
}

QString ProcurarApelido(int codigoEmpresa, const QStringList& mascaras, const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    // The alias is tried before the classification and searched in upper case: "caixa" looks for
    // "CAIXA". An alias made of digits therefore wins over a classification with the same text.
    QVariant conta = PegarValor(
        QStringLiteral("select CONTACTB from PLANOESPEC where CODIGOEMPRESA = ? and APELIDOCONTA = ?"),
        {codigoEmpresa, t.toUpper()});
    if (conta.isValid() && !conta.isNull())
        return QString::number(ParaInt64(conta));
    // A classification: digits and dots, laid on its group's mask.
    bool classif = true;
    for (QChar c : t)
        classif = classif && (c.isDigit() || c == '.');
    // The first digit names the group, so text starting with a dot or with 0 has no mask to use
    // and finds nothing.
    if (!classif || !t.at(0).isDigit() || t.at(0) == '0')
        return {};
    const int grupo = t.at(0).digitValue();
    // "2101" takes the mask at index 1. Text that already has dots, such as "2.1.01", or whose
    // group has no mask, is searched as typed.
    const QString mascara = grupo <= mascaras.size() ? mascaras.at(grupo - 1) : QString();
    const QString formatada = t.contains('.') || mascara.isEmpty() ? t : Nutil::FormatarClassificacao(mascara, t);
    conta = PegarValor(
        QStringLiteral("select CONTACTB from PLANOESPEC where CODIGOEMPRESA = ? and CLASSIFCONTA = ?"),
        {codigoEmpresa, formatada});
    if (conta.isValid() && !conta.isNull())
        return QString::number(ParaInt64(conta));
    return {};
}

QString PegarContasAnaliticas(int codigoEmpresa, const QString& contas)
{
    return Nutilanaliticos::PegarAnaliticos(Nutilanaliticos::kPlanoEspec, codigoEmpresa, contas);
}

QString GetDescrTipoLancamento(const QString& tipoLancamento)
{
    const QString t = tipoLancamento.trimmed().toUpper();
    if (t == QLatin1String("LN"))
        return QStringLiteral("Normal");
    if (t == QLatin1String("LS"))
        return QStringLiteral("Societário");
    if (t == QLatin1String("LF"))
        return QStringLiteral("Fiscal");
    return {};
}

QStringList VornTiposLctoCtbOrigem()
{
    return {QStringLiteral("AF"), QStringLiteral("DF"), QStringLiteral("EF"),
            QStringLiteral("MF"), QStringLiteral("RF"), QStringLiteral("VF")};
}

void VerificarPeriodoSelecionado(const QDate& data)
{
    const QDate ini = TextoParaData(ExternalVar(kMaiorIgual));
    const QDate fim = TextoParaData(ExternalVar(kMenorIgual));
    // An invalid date passes without a check, and so does any date when neither limit is set.
    if (!data.isValid() || (!ini.isValid() && !fim.isValid()))
        return;
    // A missing limit leaves its side open and appears as empty text in the message.
    if ((ini.isValid() && data < ini) || (fim.isValid() && data > fim))
        throw EnField(QStringLiteral("DATALCTOCTB"),
                      Format(Woconsts::VornSDataLctoForaSelecao(), {DataParaTexto(ini), DataParaTexto(fim)}));
}

bool ChecarPeriodoAtivo(const QDate& inicio, const QDate& fim)
{
    TnDMGlobal& s = nDMGlobal();
    // An automatic range already in place is kept, not replaced: with January active, a call for
    // February answers true and January remains.
    if (s.ExternalVar(kPeriodoAuto) == QLatin1String("1"))
        return true;
    // One valid limit is enough to count as a range set elsewhere, which is left untouched.
    if (TextoParaData(s.ExternalVar(kMaiorIgual)).isValid() || TextoParaData(s.ExternalVar(kMenorIgual)).isValid())
        return false;
    s.SetExternalVar(kMaiorIgual, DataParaTexto(inicio));
    s.SetExternalVar(kMenorIgual, DataParaTexto(fim));
    // The mark is what later allows LimparPeriodoAtivo to remove this range.
    s.SetExternalVar(kPeriodoAuto, QStringLiteral("1"));
    return true;
}

void LimparPeriodoAtivo()
{
    TnDMGlobal& s = nDMGlobal();
    // A range without the mark was not set by ChecarPeriodoAtivo and must survive this call.
    if (s.ExternalVar(kPeriodoAuto) != QLatin1String("1"))
        return;
    s.SetExternalVar(kMaiorIgual, QString());
    s.SetExternalVar(kMenorIgual, QString());
    s.SetExternalVar(kPeriodoAuto, QString());
}

bool CarregarFiltroLctoCtbAtivo(QDate& dataInicial, QDate& dataFinal, QString& origens)
{
    const QDate ini = TextoParaData(ExternalVar(QStringLiteral("gFiltroLctoCtbDataInicial")));
    const QDate fim = TextoParaData(ExternalVar(QStringLiteral("gFiltroLctoCtbDataFinal")));
    const QString filtro = ExternalVar(QStringLiteral("gFiltroLctoCtb")).trimmed();
    // The three outputs are written only after every test passes, so on false the caller's
    // variables keep their values. A filter for a single day is accepted.
    if (!ini.isValid() || !fim.isValid() || ini > fim || filtro.isEmpty())
        return false;
    dataInicial = ini;
    dataFinal = fim;
    origens = filtro;
    return true;
}

bool FiltroLctoCtbAtivo(const QDate& data)
{
    QDate ini, fim;
    QString origens;
    if (!CarregarFiltroLctoCtbAtivo(ini, fim, origens))
        return false;
    // An invalid date asks only whether a filter is active; a valid one must also lie within it,
    // both ends included.
    return !data.isValid() || (ini <= data && data <= fim);
}

bool ChecarConfiguracaoCtb(int codigoEmpresa)
{
    const QVariantList l = PegarLinha(
        QStringLiteral("select DATAINICIALEXERC, DATAFINALEXERC from CFGEMPRESACTB where CODIGOEMPRESA = ?"),
        {codigoEmpresa});
    if (l.isEmpty())
        return false;
    const QDate ini = ParaData(l.at(0)), fim = ParaData(l.at(1));
    // The comparison is strict, so an exercise that starts and ends on the same day counts as not
    // configured.
    return ini.isValid() && fim.isValid() && ini < fim;
}

void AtualizarConfiguracaoCtb()
{
    TnUtilCtb& ctb = ControleCTB();
    ctb.LimparChaveOld();
    TnDMGlobal& s = nDMGlobal();
    const qint64 empresa = TextoParaInt64(s.ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")));
    // A missing or non-numeric company reads as 0 and ends here, after LimparChaveOld has run; the
    // two session settings then keep their previous values.
    if (empresa <= 0)
        return;
    // The company must be set before GetCFGEmpresaCtb, which takes no argument to say whose
    // configuration is wanted.
    ctb.SetCodigoEmpresa(int(empresa));
    const TCfgEmpresaCtb& cfg = ctb.GetCFGEmpresaCtb();
    s.SetExternalVar(QStringLiteral("gUTILLOTE"), cfg.UtilLote ? QStringLiteral("1") : QStringLiteral("0"));
    s.SetExternalVar(QStringLiteral("gUTILCENTROCUSTO"),
                         cfg.UtilCentroCusto ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace Vornsfuncoes_u
