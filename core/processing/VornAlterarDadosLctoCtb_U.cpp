// Base of the changes of data of posted entries.
#include "core/processing/VornAlterarDadosLctoCtb_U.h"

#include "core/processing/VornLimpezaLcto_U.h"

#include "host/core/Conversoes_U.h"

#include "host/core/Formatacao_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NEmpresaEstab_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"

#include <algorithm>

// Supplies what the changes of posted entries share: SQL conditions, messages, progress, a
// transaction wrapper, the reading of filters and the check of a new date. The condition builders
// return text starting with " and " and add their values to the caller's parameter map, so text
// and map have to reach the same statement. MontarFiltro leaves out company and branch, which come
// from FiltroEmpresaEstab; a change needs both, or it would reach other companies. The progress
// and message objects are optional and are not freed here.
QString TnAlterarDadosLctoCtb::MontarFiltro(const QString& prefixo, QVariantMap& params) const
{
    QString f;
    // An entry matches when the account is on its debit or its credit side. The parentheses keep
    // this "or" from loosening the other conditions, and the false argument goes with fragments
    // placed behind "and (" and "or".
    if (!FContaCtb.trimmed().isEmpty())
        f += QStringLiteral(" and (") + Nutilinclusao::FilterInterval(FContaCtb, prefixo + QStringLiteral("CONTACTBDEB"), params, false)
            + QStringLiteral(" or ") + Nutilinclusao::FilterInterval(FContaCtb, prefixo + QStringLiteral("CONTACTBCRED"), params, false)
            + QStringLiteral(")");
    if (FChaveInicial > 0)
        f += FiltroMaiorIgual(prefixo + QStringLiteral("CHAVELCTOCTB"), FChaveInicial, params);
    if (FChaveFinal > 0)
        f += FiltroMenorIgual(prefixo + QStringLiteral("CHAVELCTOCTB"), FChaveFinal, params);
    f += Nutilinclusao::FilterInterval(FCodigoHist, prefixo + QStringLiteral("CODIGOHISTCTB"), params);
    if (FCodigoUsuario != 0)
        f += FiltroIgual(prefixo + QStringLiteral("CODIGOUSUARIO"), FCodigoUsuario, params);
    f += VornAlterarDadosLcto::FiltroTextos(prefixo + QStringLiteral("CODIGOORIGLCTOCTB"), FOrigemLcto, params);
    f += Nutilinclusao::FilterInterval(FCodigoLoteCtb, prefixo + QStringLiteral("CODIGOLOTECTB"), params);
    // An entry counts as having no origin key when the column is null or empty.
    if (FRestringirOutrosModulos)
        f += QStringLiteral(" and coalesce(%1CHAVEORIGEM, '') = ''").arg(prefixo);
    return f;
}

QString TnAlterarDadosLctoCtb::FiltroEmpresaEstab(const QString& prefixo, QVariantMap& params) const
{
    // The company condition is added unconditionally, even when no other filter is filled in.
    QString f = FiltroIgual(prefixo + QStringLiteral("CODIGOEMPRESA"), FCodigoEmpresa, params);
    // A single branch takes precedence; FEstabs is read only when FCodigoEstab is 0.
    if (FCodigoEstab != 0)
        f += FiltroIgual(prefixo + QStringLiteral("CODIGOESTAB"), FCodigoEstab, params);
    else
        f += Nutilinclusao::FilterInterval(FEstabs, prefixo + QStringLiteral("CODIGOESTAB"), params);
    return f;
}

QString TnAlterarDadosLctoCtb::GetIdentificacaoPai() const
{
    return FCodigoEstab != 0 ? ChaveNoEstab(FCodigoEmpresa, FCodigoEstab) : QString::number(FCodigoEmpresa);
}

TnNoMensagem TnAlterarDadosLctoCtb::No() const
{
    // The same key serves as both arguments; without a message control the root node is answered.
    return FCtrlMenssagem ? FCtrlMenssagem->NoChave(GetIdentificacaoPai(), GetIdentificacaoPai()) : nmRaiz;
}

void TnAlterarDadosLctoCtb::Mensagem(int tipo, const QString& texto) const
{
    // A run without a message tree drops the text silently, so callers need no check of their own.
    if (FCtrlMenssagem && FCtrlMenssagem->Tree())
        FCtrlMenssagem->Tree()->MsgTree(tipo, texto, No());
}

void TnAlterarDadosLctoCtb::Progresso(qint64 total, const QString& texto) const
{
    if (FProgresso)
        FProgresso->SetProgressoParcial(total, texto);
}

void TnAlterarDadosLctoCtb::Avancar() const
{
    if (FProgresso)
        FProgresso->IncProgressoParcial();
}

// Callers pass a lambda that captures by reference; this is sound because it runs before the
// method returns.
int TnAlterarDadosLctoCtb::NaTransacao(const std::function<int()>& escrever)
{
    TnDMConexao& con = ConexaoHost();
    con.StartTransaction(1);
    try {
        const int linhas = escrever();
        con.Commit(1);
        return linhas;
    } catch (...) {
        // The exception may come from Commit itself, so the transaction is rolled back only if it
        // is still open. The rethrow keeps the original exception for the caller.
        if (con.InTransaction(1))
            con.RollBack(1);
        throw;
    }
}

namespace VornAlterarDadosLcto {

// Blank pieces are dropped and the rest trimmed: "AA; ;FP" binds two values and gives "in (x, y)"
// with two parameter names. A selection of separators alone gives no condition, not an empty "in
// ()".
QString FiltroTextos(const QString& coluna, const QString& selecao, QVariantMap& params)
{
    QStringList marcas;
    for (const QString& o : selecao.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!o.trimmed().isEmpty())
            marcas << Nutilinclusao::NovoParametro(params, o.trimmed(), QStringLiteral("pTexto"));
    return marcas.isEmpty() ? QString() : QStringLiteral(" and %1 in (%2)").arg(coluna, marcas.join(QStringLiteral(", ")));
}

QString Texto(TnpqPowerParam& params, const char* alias)
{
    return params.Param(QString::fromLatin1(alias)).GetAsString().trimmed();
}

// The text is read as a floating number and cut to its whole part, so "12.7" gives 12. The 0 given
// for unreadable text means "no bound" in MontarFiltro.
qint64 Chave(TnpqPowerParam& params, const char* alias)
{
    bool ok = false;
    const double v = Texto(params, alias).toDouble(&ok);
    return ok ? qint64(v) : 0;
}

void LerFiltros(TnpqPowerParam& params, TnAlterarDadosLctoCtb& a)
{
    a.FContaCtb = Texto(params, "pContaCtb");
    a.FEstabs = Texto(params, "pCodigoEstab");
    a.FChaveInicial = Chave(params, "pChaveInicial");
    a.FChaveFinal = Chave(params, "pChaveFinal");
    a.FCodigoUsuario = StrToIntDef(Texto(params, "pCodigoUsuario"), 0);
    a.FOrigemLcto = Texto(params, "pCodigoOrigLctoCtb");
    a.FCodigoLoteCtb = Texto(params, "pCodigoLoteCtb");
    a.FRestringirOutrosModulos = !VornLimpezaLcto::PodeOutrosModulos();
}

// Answers the first refusal found: fiscal year first, then the batches one by one. Limits are
// inclusive, so a date equal to the first or last day fits.
QString RecusaNovaData(int empresa, const QDate& nova, const QSet<qint64>& lotes)
{
    auto dt = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    const QVariantList exercicio = Nutilproduto::PegarLinha(
        QStringLiteral("select DATAINICIALEXERC, DATAFINALEXERC from CFGEMPRESACTB where CODIGOEMPRESA = ?"), {empresa});
    if (!exercicio.isEmpty()) {
        const QDate ini = Nutilproduto::ParaData(exercicio.value(0));
        const QDate fim = Nutilproduto::ParaData(exercicio.value(1));
        // The year is checked only when both of its dates are valid.
        if (ini.isValid() && fim.isValid() && (nova < ini || nova > fim))
            return Format(Woconsts::VornSDataLctoForaDoExercicio(), {dt(ini), dt(fim)});
    }
    QList<qint64> ordem(lotes.begin(), lotes.end());
    // A QSet has no defined order; sorting makes the reported batch predictable, so with 12 and 5
    // both refusing, batch 5 is named.
    std::sort(ordem.begin(), ordem.end());
    for (const qint64 lote : ordem) {
        const QVariantList l = Nutilproduto::PegarLinha(
            QStringLiteral("select DATAINICIALLOTECTB, DATAFINALLOTECTB, SITUACAOLOTECTB from LOTECTB "
                           "where CODIGOEMPRESA = ? and CODIGOLOTECTB = ?"),
            {empresa, lote});
        if (l.isEmpty())
            continue;
        const QString rotulo = QStringLiteral("Lote ") + QString::number(lote) + QStringLiteral(": ");
        // The state is tested before the range, so a batch in this state refuses any date.
        if (l.value(2).toString().trimmed() == QLatin1String("1"))
            return rotulo + Woconsts::VornSLoteFechadoNaoPermiteAlteracao();
        const QDate ini = Nutilproduto::ParaData(l.value(0));
        const QDate fim = Nutilproduto::ParaData(l.value(1));
        // Each limit counts alone: a batch with just a start date refuses earlier days and accepts
        // later ones.
        if ((ini.isValid() && nova < ini) || (fim.isValid() && nova > fim))
            return rotulo + Format(Woconsts::VornSDataLctoForaDoLimiteLote(), {dt(ini), dt(fim)});
    }
    return QString();
}

} // namespace VornAlterarDadosLcto
