// The accounting field-expression functions and their registration.
#include "core/plan/VornFieldExpressions_U.h"

#include "host/core/Decimal.h"
#include "host/classificacao/Nutilctbdemonstcontabil_U.h"
#include "host/core/Nutil_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NFieldExpression_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/framework/Wosfuncoes_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <limits>

using namespace Nutilproduto;

namespace {

// Answers questions about accounting data for field expressions, which call the functions by name
// with a list of text arguments. Each method reads its arguments by position through the helpers
// here, mostly runs a short query, and returns a QVariant whose null or invalid form means there
// is no answer. Some methods build on others, passing on the same list or a reordered one.
// Registrar binds the names in Funcoes to one object per library, and Desregistrar takes the names
// away before that object goes.
QString Arg(const QStringList& a, int i) { return i < a.size() ? a.at(i).trimmed() : QString(); }
// A missing argument reads as empty text, with 0 as the fallback number. Several methods therefore
// take 0 as "not given" and answer without a query.
qint64 ArgInt(const QStringList& a, int i) { return TextoParaInt64(Arg(a, i), 0); }
// A date that is not one counts as day zero of the date system.
QDate ArgData(const QStringList& a, int i)
{
    const QDate d = TextoParaData(Arg(a, i));
    return d.isValid() ? d : QDate(1899, 12, 30);
}
bool Vazio(const QVariant& v) { return !v.isValid() || v.isNull(); }
// Gives an empty string in place of a null, so the functions that return a mask or a description
// through it answer with text.
QVariant Texto(const QVariant& v) { return Vazio(v) ? QString() : v.toString(); }

// The plan uses the named statement and the statement takes the classification's group type.
bool DemonstracaoAceita(bool planoPadrao, qint64 codigo, const QString& classif, const QString& nomeDemonst)
{
    TTipoDemonstracao tipo;
    // An unknown statement name is refused before any plan data is loaded.
    if (!TnUtilDemonstContabil::PorNome(nomeDemonst, tipo))
        return false;
    TnUtilDemonstContabil dem;
    if (planoPadrao)
        dem.AtualizarDemonstrativosPlanoPadrao(int(codigo));
    else
        dem.AtualizarDemonstrativosPlanoEspec(int(codigo));
    // The two tests need the statements loaded just above for this code; the flag decides whether
    // the code is looked up among standard plans or specific ones.
    return dem.UsaDemonst(tipo) && dem.Compare(tipo, classif);
}

bool FlagEmpresa(qint64 empresa, const char* coluna)
{
    if (empresa == 0)
        return false;
    // A column name cannot be a bound parameter, so it is put into the text; callers pass
    // literals, and only the company is bound.
    const QVariant v = PegarValor(
        QStringLiteral("select %1 from CFGEMPRESACTB where CODIGOEMPRESA = ?").arg(QLatin1String(coluna)), {empresa});
    // Only the text 1, after trimming, counts as yes; a null, an empty text or 0 answers false.
    return !Vazio(v) && v.toString().trimmed() == QLatin1String("1");
}

// Registrar and Desregistrar must build the same key for a library, or the instance created by one
// would not be found by the other.
QString NomeInstancia(const QString& biblioteca) { return QStringLiteral("TVornFieldExpressions@") + biblioteca; }

// Puts the functions object inside a TnUtilitario so that CriarUtilitarios can hold it. The
// registered lambdas point at the funcoes member, so they are valid only while this object lives.
class TUtilitarioFuncoes : public TnUtilitario
{
public:
    TVornFieldExpressions funcoes;
};

} // namespace

QVariant TVornFieldExpressions::PEGARTEMLOTECTB(const QStringList& a)
{
    const qint64 empresa = ArgInt(a, 0), lote = ArgInt(a, 1);
    if (empresa == 0 || lote == 0)
        return false;
    return PegarTemRegistro(QStringLiteral("select 1 from LCTOCTB where CODIGOEMPRESA = ? and CODIGOLOTECTB = ?"),
                            {empresa, lote});
}

QVariant TVornFieldExpressions::EMPRESAINFORMALOTECTB(const QStringList& a)
{
    return FlagEmpresa(ArgInt(a, 0), "UTILLOTE");
}

QVariant TVornFieldExpressions::EMPRESAINFORMAORIGEM(const QStringList& a)
{
    return FlagEmpresa(ArgInt(a, 0), "INFORMAORIGEMLCTOCTB");
}

// True while the group's mask may still change, that is, while no account has the bare group
// number as its classification, neither in the plan nor in the chart of a company that follows it.
// With the demo plan, group 1 answers false because account 1 has classification "1".
QVariant TVornFieldExpressions::HABILITARMASCARAPLANOPADRAO(const QStringList& a)
{
    const qint64 plano = ArgInt(a, 0);
    // With no plan number there are no accounts to protect, so the mask stays open.
    if (plano == 0)
        return true;
    // Going through a number and back drops leading zeros and blanks, so " 03" is compared as "3".
    const QString grupo = QString::number(ArgInt(a, 1));
    if (PegarTemRegistro(QStringLiteral("select 1 from PLANOPADRAO where CODIGOPADRAO = ? and CLASSIFCONTA = ?"),
                         {plano, grupo}))
        return false;
    return !PegarTemRegistro(
        QStringLiteral("select 1 from PLANOESPEC P join CFGEMPRESACTB C on C.CODIGOEMPRESA = P.CODIGOEMPRESA "
                       "where C.CODIGOPADRAO = ? and P.CLASSIFCONTA = ?"),
        {plano, grupo});
}

QVariant TVornFieldExpressions::USAPLANOPADRAO(const QStringList& a)
{
    const QVariant v = PegarValor(QStringLiteral("select CODIGOPADRAO from CFGEMPRESACTB where CODIGOEMPRESA = ?"),
                                  {ArgInt(a, 0)});
    return !Vazio(v);
}

// The same rule as for the standard plan, but looking only at the company's own chart.
QVariant TVornFieldExpressions::HABILITARMASCARAPLANOESPEC(const QStringList& a)
{
    return !PegarTemRegistro(QStringLiteral("select 1 from PLANOESPEC where CODIGOEMPRESA = ? and CLASSIFCONTA = ?"),
                             {ArgInt(a, 0), QString::number(ArgInt(a, 1))});
}

// Arguments are the classification, the plan and the statement name, in that order;
// DemonstracaoAceita takes them in another order.
QVariant TVornFieldExpressions::HABILITARDEMONSTCTBCONTAPLANOPADRAO(const QStringList& a)
{
    const qint64 plano = ArgInt(a, 1);
    if (plano == 0)
        return false;
    return DemonstracaoAceita(true, plano, Arg(a, 0), Arg(a, 2));
}

QVariant TVornFieldExpressions::HABILITARDEMONSTCTBCONTAPLANOESPEC(const QStringList& a)
{
    // Tests the texts and not the number, so a code written as "0" passes here, while the standard
    // plan variant refuses it.
    if (Arg(a, 0).isEmpty() || Arg(a, 1).isEmpty() || Arg(a, 2).isEmpty())
        return false;
    return DemonstracaoAceita(false, ArgInt(a, 1), Arg(a, 0), Arg(a, 2));
}

// Expects company, establishment and date. A date that cannot be read is sent on as 1899-12-30 and
// is not refused.
QVariant TVornFieldExpressions::UTILIZAMOEDAFUNC(const QStringList& a)
{
    return ControleOpcaoMoedaFuncional().GetUtilizaMoedaFunc(int(ArgInt(a, 0)), int(ArgInt(a, 1)), ArgData(a, 2));
}

// Goes from the company to its plan and from the plan to its last account number. Demo company 2
// follows plan 1, so the answer is 99999; a company with no plan gets an invalid variant.
QVariant TVornFieldExpressions::INTERVALOPLANOPADRAOMAX(const QStringList& a)
{
    const QVariant padrao = PegarValor(
        QStringLiteral("select CODIGOPADRAO from CFGEMPRESACTB where CODIGOEMPRESA = ?"), {ArgInt(a, 0)});
    if (Vazio(padrao))
        return {};
    return ParaInt64(PegarValor(QStringLiteral("select CONTAFINAL from CFGPLANOPADRAO where CODIGOPADRAO = ?"),
                                {ParaInt64(padrao)}));
}

QVariant TVornFieldExpressions::INCREMENTARVALOR(const QStringList& a)
{
    const QString tabela = Arg(a, 0);
    // The first four characters of the argument are a prefix to drop, so "abcdCONTACTB" gives the
    // column CONTACTB. An argument of four characters or fewer leaves an empty name.
    const QString campo = Arg(a, 1).mid(4);
    // Both names come from the expression and end up in the SQL text, so they must pass as
    // identifiers first; otherwise there is no answer.
    if (!Nutildb::IdentificadorValido(tabela) || !Nutildb::IdentificadorValido(campo))
        return {};
    const QVariant maximo = PegarValor(
        QStringLiteral("select max(%1) from %2 where CODIGOEMPRESA = ?").arg(campo.toUpper(), tabela.toUpper()),
        {ArgInt(a, 2)});
    const qint64 atual = ParaInt64(maximo);
    // past the largest code there is no next one
    if (atual == std::numeric_limits<qint64>::max())
        return {};
    return qint64(atual + 1);
}

QVariant TVornFieldExpressions::PLESPREGRAAUDCTBTEMREGISTRO(const QStringList& a)
{
    return PegarTemRegistro(QStringLiteral("select 1 from PLESPREGRAAUDCTB where CODIGOEMPRESA = ?"), {ArgInt(a, 0)});
}

QVariant TVornFieldExpressions::PEGARTIPOCONTADRE(const QStringList& a)
{
    const QVariant v = PegarValor(QStringLiteral("select TIPOCONTADRE from DRE where CODIGODRE = ? and CONTADRE = ?"),
                                  {ArgInt(a, 0), ArgInt(a, 1)});
    // Returns a null that still has the integer type, so the caller can tell the kind of the
    // missing value.
    return Vazio(v) ? QVariant(QMetaType(QMetaType::Int)) : v;
}

QVariant TVornFieldExpressions::TEMLCTOCTB(const QStringList& a)
{
    // The company has a chart (as TEMPLANOESPEC) or already has entries.
    return TEMPLANOESPEC(a).toBool()
        || PegarTemRegistro(QStringLiteral("select 1 from LCTOCTB where CODIGOEMPRESA = ?"), {ArgInt(a, 0)});
}

QVariant TVornFieldExpressions::TEMPLANOESPEC(const QStringList& a)
{
    return PegarTemRegistro(QStringLiteral("select 1 from PLANOESPEC where CODIGOEMPRESA = ?"), {ArgInt(a, 0)});
}

QVariant TVornFieldExpressions::SUGERIRDATAINIFIMEXERC(const QStringList& a)
{
    const int ano = QDate::currentDate().year();
    // Taken as written, without trimming and with case respected; any other word gets an invalid
    // variant.
    const QString qual = a.isEmpty() ? QString() : a.at(0);
    if (qual == QLatin1String("DATAINICIAL"))
        return QDate(ano, 1, 1);
    if (qual == QLatin1String("DATAFINAL"))
        return QDate(ano, 12, 31);
    return {};
}

QVariant TVornFieldExpressions::FORMATAMASKCLASSIF(const QStringList& a)
{
    const QString classif = Arg(a, 1);
    const QString primeiro = classif.left(1);
    // The mask function wants the classification first and the company second, the reverse of this
    // one. It hands back its own input when there is no mask, which is why the test below compares
    // with the first character. For "1.2" in a company without cost centres it returns "1", and
    // "1.2" goes back unchanged.
    const QString mascara = PEGARMASCARACFGEMP({primeiro, Arg(a, 0)}).toString();
    // Without a group mask the classification stays as it is.
    if (mascara == primeiro)
        return classif;
    return Nutil::FormatarClassificacao(mascara, classif);
}

QVariant TVornFieldExpressions::PEGARMASCARACFGEMP(const QStringList& a)
{
    const QString classif = a.isEmpty() ? QString() : a.at(0);
    const qint64 empresa = ArgInt(a, 1);
    const QString t = classif.trimmed();
    // The group is the first digit of the classification; an empty text or one that starts with
    // something else counts as group 1. A leading 0 gives group 0, which the next test turns away.
    const int grupo = (!t.isEmpty() && t.at(0).isDigit()) ? t.at(0).digitValue() : 1;
    if (grupo < 1 || grupo > 9 || !FlagEmpresa(empresa, "UTILCENTROCUSTO"))
        return classif;
    // The group number completes the column name, which is sound only because it was limited to 1
    // to 9 above.
    const QVariantList l = PegarLinha(
        QStringLiteral("select MASCGRUPO%1 from CFGCENTROCUSTO where CODIGOEMPRESA = ?").arg(grupo), {empresa});
    if (l.isEmpty())
        return classif;
    // A row whose mask is null answers with empty text, unlike the cases above that return the
    // argument.
    return Texto(l.at(0));
}

QVariant TVornFieldExpressions::PEGARMASCARAPLCONTASREF(const QStringList& a)
{
    return Texto(PegarValor(QStringLiteral("select MASCCLASSIF from PLANOREFERENCIAL where CODIGOPLANOREFER = ?"),
                            {ArgInt(a, 0)}));
}

QVariant TVornFieldExpressions::PEGARMASCARACFGGRUPOEMPHOLD(const QStringList& a)
{
    return Texto(PegarValor(
        QStringLiteral("select MASCCLASSIFPLANO from PLANOGRUPOEMPRESACFG where CODIGOPLANOGRUPOEMP = ?"),
        {ArgInt(a, 0)}));
}

QVariant TVornFieldExpressions::PEGARMASCARADRE(const QStringList& a)
{
    return Texto(PegarValor(QStringLiteral("select MASCCLASSIFDRE from CFGDRE where CODIGODRE = ?"), {ArgInt(a, 0)}));
}

QVariant TVornFieldExpressions::PEGARTIPODEMONSTRACAODRE(const QStringList& a)
{
    // A missing plan or an empty kind answers false.
    const QVariant v = PegarValor(QStringLiteral("select TIPODEMONSTRACAO from CFGDRE where CODIGODRE = ?"),
                                  {ArgInt(a, 0)});
    return !Vazio(v) && ParaInt64(v) == 1;
}

QVariant TVornFieldExpressions::VALIDAMOEDAFUNC(const QStringList& a)
{
    if (Arg(a, 0).isEmpty() || Arg(a, 1).isEmpty() || Arg(a, 2).isEmpty())
        return false;
    const qint64 empresa = ArgInt(a, 0);
    // The caller knows only the entry key, so the establishment is read from the entry. The
    // arguments come as company, date and key, and are put in the order company, establishment,
    // date for UTILIZAMOEDAFUNC.
    const QVariant estab = PegarValor(
        QStringLiteral("select CODIGOESTAB from LCTOCTB where CODIGOEMPRESA = ? and CHAVELCTOCTB = ?"),
        {empresa, ArgInt(a, 2)});
    if (Vazio(estab))
        return false;
    return UTILIZAMOEDAFUNC({Arg(a, 0), estab.toString(), Arg(a, 1)});
}

// Gives the part of an accounting entry not yet covered by its management entries. An entry of
// 100.00 with parts of 60.00 and 30.00 answers 10.00; parts above the entry give a negative value.
// A missing company or key answers 0, while a fully covered entry answers an invalid variant, so
// the two cases can be told apart.
QVariant TVornFieldExpressions::DIFERENCAVLRCONTABILGERENCIAL(const QStringList& a)
{
    const qint64 empresa = ArgInt(a, 0), chave = ArgInt(a, 1);
    if (empresa == 0 || chave == 0)
        return 0;
    const Decimal valor = Decimal::FromVariant(PegarValor(
        QStringLiteral("select VALORLCTOCTB from LCTOCTB where CODIGOEMPRESA = ? and CHAVELCTOCTB = ?"),
        {empresa, chave}));
    Decimal rateado;
    // Each part is rounded before it is added, so the sum matches the rounded amounts and not
    // their hidden decimals.
    for (const QVariantList& l : PegarLinhas(
             QStringLiteral("select VALORLCTOGER from LCTOGER where CODIGOEMPRESA = ? and CHAVELCTOCTB = ?"),
             {empresa, chave}))
        rateado += Nutil::RoundValor(Decimal::FromVariant(l.at(0)));
    const Decimal d = Nutil::RoundValor(Nutil::RoundValor(valor) - rateado);
    if (d.IsZero())
        return {};
    return QVariant::fromValue(d);
}

// Unlike VALIDAMOEDAFUNC it asks for no date: one option row with a currency for the entry's
// establishment is enough.
QVariant TVornFieldExpressions::VALIDAMOEDAFUNCSEMDATA(const QStringList& a)
{
    if (Arg(a, 0).isEmpty() || Arg(a, 1).isEmpty())
        return false;
    const qint64 empresa = ArgInt(a, 0);
    const qint64 estab = ParaInt64(PegarValor(
        QStringLiteral("select CODIGOESTAB from LCTOCTB where CODIGOEMPRESA = ? and CHAVELCTOCTB = ?"),
        {empresa, ArgInt(a, 1)}));
    return PegarTemRegistro(QStringLiteral("select 1 from OPCAOMOEDAFUNCIONAL where CODIGOEMPRESA = ? "
                                           "and CODIGOESTAB = ? and CODIGOMOEDA is not null"),
                            {empresa, estab});
}

QVariant TVornFieldExpressions::USACENTROCUSTO(const QStringList&)
{
    // The company comes from the external variable and not from the arguments; when it gives no
    // number, company 0 makes FlagEmpresa answer false.
    const qint64 empresa = TextoParaInt64(ExternalVar(QStringLiteral("gCodigoEmpresa")), 0);
    return FlagEmpresa(empresa, "UTILCENTROCUSTO");
}

// True while the company has no cost centre with this bare number as its classification, so an
// existing one answers false.
QVariant TVornFieldExpressions::CLASSIFICACAOUSACENTROCUSTO(const QStringList& a)
{
    return !PegarTemRegistro(
        QStringLiteral("select 1 from CENTROCUSTO where CODIGOEMPRESA = ? and CLASSIFCENTROCUSTO = ?"),
        {ArgInt(a, 0), QString::number(ArgInt(a, 1))});
}

QVariant TVornFieldExpressions::PEGARDESCRICAOHISTORICO(const QStringList& a)
{
    return Texto(PegarValor(QStringLiteral("select DESCRHISTCTB from HISTORICOCTB where CODIGOHISTCTB = ?"),
                            {ArgInt(a, 0)}));
}

// True when no plan is given or the plan has no accounts yet; the first account turns the answer
// to false.
QVariant TVornFieldExpressions::USAPLANOCONTASHOLDING(const QStringList& a)
{
    if (Arg(a, 0).isEmpty())
        return true;
    return !PegarTemRegistro(
        QStringLiteral("select 1 from PLANOGRUPOEMPRESACONTAS where CODIGOPLANOGRUPOEMP = ?"), {ArgInt(a, 0)});
}

QVariant TVornFieldExpressions::PEGARTIPOEXPLORACAO(const QStringList& a)
{
    const QVariant v = PegarValor(QStringLiteral("select TIPOEXPLORACAO from CONTRATOEXPLORACAO "
                                                 "where CODIGOIMOVEL = ? and SEQCONTRATOEXPLORACAO = ?"),
                                  {ArgInt(a, 0), ArgInt(a, 1)});
    return Vazio(v) ? QVariant(QMetaType(QMetaType::Int)) : v;
}

// Turns the percentage in the third argument into a share of the contract's own percentage, then
// adjusts it so that the shares can close at exactly 100. Stored shares of 66.66 and a new 20 out
// of 60 give r = 33.33 and m = 33.34. The gap of 0.01 is under 0.05, so one cent is added and the
// answer is 33.34.
QVariant TVornFieldExpressions::PEGARTOTALPERCENTUALRATEADO(const QStringList& a)
{
    const qint64 imovel = ArgInt(a, 0), contrato = ArgInt(a, 1);
    const Decimal p = Decimal::FromText(Arg(a, 2));
    const QVariantList c = PegarLinha(QStringLiteral("select TIPOEXPLORACAO, PERCEXPLORACAO from CONTRATOEXPLORACAO "
                                                     "where CODIGOIMOVEL = ? and SEQCONTRATOEXPLORACAO = ?"),
                                      {imovel, contrato});
    // For this type of contract the third argument plays no part and the share is the whole 100.
    if (!c.isEmpty() && ParaInt64(c.at(0)) == 1)
        return 100;
    const Decimal perc = c.isEmpty() ? Decimal() : Decimal::FromVariant(c.at(1));
    const Decimal cem(100);
    Decimal r = Nutil::RoundValor(Nutil::Dividir(p, perc) * cem);
    const Decimal soma = Decimal::FromVariant(PegarValor(
        QStringLiteral("select sum(PERCRATEIOCONTRAPARTE) from CONTRATOEXPLORACAODET "
                       "where CODIGOIMOVEL = ? and SEQCONTRATOEXPLORACAO = ?"),
        {imovel, contrato}));
    Decimal m = Nutil::RoundValor(cem - soma);
    // Nothing is left to share out, so the plain proportion is returned with no adjustment.
    if (m.Sign() <= 0)
        return QVariant::fromValue(r);
    const Decimal limite = Decimal::FromText(u"0.05");
    const Decimal centavo = Decimal::FromText(u"0.01");
    // From here m is the gap after this share, but only if that gap is under 0.05. Otherwise m
    // still holds the whole remainder: with 50 left and r = 33.33 the gap is 16.67, m stays 50 and
    // the next test returns r as it is.
    if (m - r < limite)
        m = Nutil::RoundValor(m - r);
    if (m >= limite)
        return QVariant::fromValue(r);
    // Moves the small gap into r one cent at a time. When r is larger than what was left, m is
    // already negative and the loop does not run.
    while (m.Sign() > 0) {
        r = Nutil::RoundValor(r + centavo);
        m = Nutil::RoundValor(m - centavo);
    }
    return QVariant::fromValue(r);
}

QVariant TVornFieldExpressions::BUSCARTIPOPESQUISA(const QStringList& a)
{
    const QVariant v = PegarValor(QStringLiteral("select TIPOPESQUISA from CONFIGIBGE where CODIGOEMPRESA = ?"),
                                  {ArgInt(a, 0)});
    return Vazio(v) ? QVariant(QMetaType(QMetaType::Int)) : v;
}

const std::vector<std::pair<QString, TVornFieldExpressions::Metodo>>& TVornFieldExpressions::Funcoes()
{
    using T = TVornFieldExpressions;
    // The single list behind both registration and removal, built on the first call. A new
    // function needs its entry here, under the exact name the expressions use.
    static const std::vector<std::pair<QString, Metodo>> lista{
        {"PEGARTEMLOTECTB", &T::PEGARTEMLOTECTB},
        {"EMPRESAINFORMALOTECTB", &T::EMPRESAINFORMALOTECTB},
        {"EMPRESAINFORMAORIGEM", &T::EMPRESAINFORMAORIGEM},
        {"HABILITARMASCARAPLANOPADRAO", &T::HABILITARMASCARAPLANOPADRAO},
        {"USAPLANOPADRAO", &T::USAPLANOPADRAO},
        {"HABILITARMASCARAPLANOESPEC", &T::HABILITARMASCARAPLANOESPEC},
        {"HABILITARDEMONSTCTBCONTAPLANOPADRAO", &T::HABILITARDEMONSTCTBCONTAPLANOPADRAO},
        {"HABILITARDEMONSTCTBCONTAPLANOESPEC", &T::HABILITARDEMONSTCTBCONTAPLANOESPEC},
        {"UTILIZAMOEDAFUNC", &T::UTILIZAMOEDAFUNC},
        {"INTERVALOPLANOPADRAOMAX", &T::INTERVALOPLANOPADRAOMAX},
        {"INCREMENTARVALOR", &T::INCREMENTARVALOR},
        {"PLESPREGRAAUDCTBTEMREGISTRO", &T::PLESPREGRAAUDCTBTEMREGISTRO},
        {"PEGARTIPOCONTADRE", &T::PEGARTIPOCONTADRE},
        {"TEMLCTOCTB", &T::TEMLCTOCTB},
        {"TEMPLANOESPEC", &T::TEMPLANOESPEC},
        {"SUGERIRDATAINIFIMEXERC", &T::SUGERIRDATAINIFIMEXERC},
        {"FORMATAMASKCLASSIF", &T::FORMATAMASKCLASSIF},
        {"PEGARMASCARACFGEMP", &T::PEGARMASCARACFGEMP},
        {"PEGARMASCARAPLCONTASREF", &T::PEGARMASCARAPLCONTASREF},
        {"PEGARMASCARACFGGRUPOEMPHOLD", &T::PEGARMASCARACFGGRUPOEMPHOLD},
        {"PEGARMASCARADRE", &T::PEGARMASCARADRE},
        {"PEGARTIPODEMONSTRACAODRE", &T::PEGARTIPODEMONSTRACAODRE},
        {"VALIDAMOEDAFUNC", &T::VALIDAMOEDAFUNC},
        {"DIFERENCAVLRCONTABILGERENCIAL", &T::DIFERENCAVLRCONTABILGERENCIAL},
        {"VALIDAMOEDAFUNCSEMDATA", &T::VALIDAMOEDAFUNCSEMDATA},
        {"USACENTROCUSTO", &T::USACENTROCUSTO},
        {"CLASSIFICACAOUSACENTROCUSTO", &T::CLASSIFICACAOUSACENTROCUSTO},
        {"PEGARDESCRICAOHISTORICO", &T::PEGARDESCRICAOHISTORICO},
        {"USAPLANOCONTASHOLDING", &T::USAPLANOCONTASHOLDING},
        {"PEGARTIPOEXPLORACAO", &T::PEGARTIPOEXPLORACAO},
        {"PEGARTOTALPERCENTUALRATEADO", &T::PEGARTOTALPERCENTUALRATEADO},
        {"BUSCARTIPOPESQUISA", &T::BUSCARTIPOPESQUISA},
    };
    return lista;
}

namespace VornFieldExpressions {

void Registrar(const QString& biblioteca)
{
    // One instance per library: its code leaves with the library.
    TVornFieldExpressions* obj = &CriarUtilitarios<TUtilitarioFuncoes>(NomeInstancia(biblioteca))->funcoes;
    for (const auto& [nome, metodo] : TVornFieldExpressions::Funcoes()) {
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        const auto m = metodo;
        FieldExpressionFunctions().RegisterFunction(
            nome, [obj, m](const QStringList& args) { return (obj->*m)(args); }, biblioteca);
    }
}

void Desregistrar(const QString& biblioteca)
{
    // The names go first because their lambdas hold a bare pointer to the instance, which is
    // released only after the loop.
    for (const auto& f : TVornFieldExpressions::Funcoes())
        FieldExpressionFunctions().UnregisterFunction(f.first, biblioteca);
    DesRegistrarUtilitarios(NomeInstancia(biblioteca));
}

void AdicionarUnidade(TnBiblioteca& biblioteca)
{
    // The callbacks capture a copy of the name and not the library object, so they do not depend
    // on the reference still being valid when they run.
    const QString nome = biblioteca.Nome();
    biblioteca.Unidade(QStringLiteral("VornFieldExpressions_U"), [nome] { Registrar(nome); },
                       [nome] { Desregistrar(nome); });
}

} // namespace VornFieldExpressions
