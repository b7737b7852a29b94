// Statements of the deleted-entry archive, built from the live tables' own column lists so
// the archive always carries every column of the entry and of its child rows.
#include "posting/VornServicoLctoCtbExcluidoRepositorio_U.h"

#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/NSQLCursor_U.h"

namespace VornServicoLctoCtbExcluidoRepositorio_U {

// The size is raised to at least 1 because the loop advances by it, and a zero or negative
// `tamanho` would keep it from ending. 250 items with a size of 100 give pieces of 100, 100 and
// 50; no items give no pieces.
std::vector<QStringList> Split(const QStringList& itens, int tamanho)
{
    std::vector<QStringList> partes;
    const int n = qMax(1, tamanho);
    for (int i = 0; i < itens.size(); i += n)
        partes.push_back(itens.mid(i, n));
    return partes;
}

// The separator goes in only once something has been written, so empty items leave no leading or
// doubled separator: "", "a", "", "b" joined with ", " gives "a, b".
QString Join(const QString& separador, const QStringList& itens)
{
    QString r;
    for (const QString& s : itens)
        if (!s.isEmpty())
            r += (r.isEmpty() ? QString() : separador) + s;
    return r;
}

// Empty items are dropped before the cut, so "10;;20;30" with a size of 2 gives the pieces "10;20"
// and "30". Each condition is bracketed and the whole is bracketed again, so its "or" stays
// contained when a caller adds it to a chain of "and".
QString CriarFiltroIn(const QString& coluna, const QString& lista, int tamanho, QVariantMap& params)
{
    QStringList condicoes;
    for (const QStringList& parte : Split(lista.split(QLatin1Char(';'), Qt::SkipEmptyParts), tamanho)) {
        const QString c = Nutilinclusao::FilterInterval(parte.join(QLatin1Char(';')), coluna, params, false);
        if (!c.isEmpty())
            condicoes << QStringLiteral("(") + c + QStringLiteral(")");
    }
    return condicoes.isEmpty() ? QString() : QStringLiteral("(") + condicoes.join(QStringLiteral(" or ")) + QStringLiteral(")");
}

} // namespace VornServicoLctoCtbExcluidoRepositorio_U

using namespace VornServicoLctoCtbExcluidoRepositorio_U;

namespace {

// Runs the query for its field names alone; no row is read. The ", " used here is the mark Trocar
// splits on, so the two must change together.
QString Colunas(const QString& sql, const QVariantMap& params)
{
    auto cursor = ConexaoHost().ExecuteQuery(sql, params);
    return cursor->FieldNames().join(QStringLiteral(", "));
}

// The column list with some columns replaced by expressions (the first occurrence each).
QString Trocar(const QString& colunas, const QVariantMap& trocas)
{
    // Names are compared whole and with their case, so a column whose name merely contains another
    // is left alone, and a replacement whose column is not in the list has no effect. The order of
    // the list is kept.
    QStringList lista = colunas.split(QStringLiteral(", "));
    for (QString& c : lista)
        if (trocas.contains(c))
            c = trocas.value(c).toString();
    return lista.join(QStringLiteral(", "));
}

// The same column list feeds the insert and the select, so columns pair by name whatever their
// order in either table; the archive table must have every live column plus IDLCTOCTBEXCL. The
// cast gives the archive id a type in the select list, where no column supplies one.
QString CopiarParaArquivo(const QString& arquivo, const QString& viva, const QString& colunas)
{
    return QStringLiteral("insert into %1 (IDLCTOCTBEXCL, %3) select cast(:pIdLctoCtbExcl as integer), %3 from %2 "
                          "where CODIGOEMPRESA = :pCodigoEmpresa and CHAVELCTOCTB = :pChaveLctoCtb")
        .arg(arquivo, viva, colunas);
}

// %3 is the plain list and %4 the same list after Trocar, equal in length and order, so a
// replacing expression lands in the column it stands for. The archive id alone picks the rows,
// whatever their company or former key.
QString CopiarDoArquivo(const QString& viva, const QString& arquivo, const QString& colunas, const QVariantMap& trocas)
{
    return QStringLiteral("insert into %1 (%3) select %4 from %2 where IDLCTOCTBEXCL = :pIdLctoCtbExcl")
        .arg(viva, arquivo, colunas, Trocar(colunas, trocas));
}

// Takes the place of the archived CHAVELCTOCTB in the three restore statements. Binding the same
// pChaveLctoCtb in them keeps the restored children tied to the restored entry.
const QString kNovaChave = QStringLiteral("cast(:pChaveLctoCtb as integer)");

// A "contains" pattern that takes the text literally.
QString PadraoContem(const QString& texto) { return QLatin1Char('%') + Nutildb::PrefixoLike(texto.toUpper()); }

} // namespace

// The selects ask for keys of -1 since just the column names are wanted. The lists are read once
// and kept, so the object needs a working connection when it is created and does not notice a
// column added during its life.
TVornServicoLctoCtbExcluidoRepositorio::TVornServicoLctoCtbExcluidoRepositorio()
{
    m_lctoCtb = Colunas(QStringLiteral("select * from LCTOCTB where CODIGOEMPRESA = -1 and CHAVELCTOCTB = -1"), {});
    m_lctoGer = Colunas(QStringLiteral("select * from LCTOGER where CODIGOEMPRESA = -1 and CHAVELCTOCTB = -1 "
                                       "and NATURLCTOCTB = -1 and CODIGOCENTROCUSTO = -1"), {});
    m_lctoAtiv = Colunas(QStringLiteral("select * from LCTOATIVDIFERENC where CODIGOEMPRESA = -1 and CHAVELCTOCTB = -1 "
                                        "and CONTACTB = -1 and CODIGOATIVDIF = -1 and NATURLCTOCTB = -1"), {});
}

// This copy and the next two read the live rows, so they must run before those rows are deleted,
// and with one shared pIdLctoCtbExcl to be restored together.
QString TVornServicoLctoCtbExcluidoRepositorio::GetSQLInsertLctoCtbExclIndividual() const
{
    return CopiarParaArquivo(QStringLiteral("LCTOCTBEXCLUIDO"), QStringLiteral("LCTOCTB"), m_lctoCtb);
}

// Copies as many split rows as the entry has; with none, the statement simply inserts nothing.
QString TVornServicoLctoCtbExcluidoRepositorio::GetSQLInsertLctoGerExclIndividual() const
{
    return CopiarParaArquivo(QStringLiteral("LCTOGEREXCLUIDO"), QStringLiteral("LCTOGER"), m_lctoGer);
}

QString TVornServicoLctoCtbExcluidoRepositorio::GetSQLInsertLctoAtivExclIndividual() const
{
    return CopiarParaArquivo(QStringLiteral("LCTOATIVDIFERENCEXCL"), QStringLiteral("LCTOATIVDIFERENC"), m_lctoAtiv);
}

// The columns come back as archived except the three replaced here: the key and the two
// reconciliation marks.
QString TVornServicoLctoCtbExcluidoRepositorio::GetSQLInsertLctoCtbIndividual() const
{
    // the statement lines were unlinked when the entry was deleted: it comes back unreconciled
    return CopiarDoArquivo(QStringLiteral("LCTOCTB"), QStringLiteral("LCTOCTBEXCLUIDO"), m_lctoCtb,
                           {{QStringLiteral("CHAVELCTOCTB"), kNovaChave},
                            {QStringLiteral("LCTOCONCILDEB"), QStringLiteral("'0'")},
                            {QStringLiteral("LCTOCONCILCRED"), QStringLiteral("'0'")}});
}

// Reads the archive, so it must run before the statements of GetSQLDeleteLctoCtbExclIndividual. No
// company parameter is needed, because CODIGOEMPRESA comes back with the archived columns.
QString TVornServicoLctoCtbExcluidoRepositorio::GetSQLInsertLctoGerIndividual() const
{
    return CopiarDoArquivo(QStringLiteral("LCTOGER"), QStringLiteral("LCTOGEREXCLUIDO"), m_lctoGer,
                           {{QStringLiteral("CHAVELCTOCTB"), kNovaChave}});
}

QString TVornServicoLctoCtbExcluidoRepositorio::GetSQLInsertLctoAtivIndividual() const
{
    return CopiarDoArquivo(QStringLiteral("LCTOATIVDIFERENC"), QStringLiteral("LCTOATIVDIFERENCEXCL"), m_lctoAtiv,
                           {{QStringLiteral("CHAVELCTOCTB"), kNovaChave}});
}

QStringList TVornServicoLctoCtbExcluidoRepositorio::GetSQLDeleteLctoCtbExclIndividual() const
{
    QStringList r;
    for (const char* t : {"LCTOGEREXCLUIDO", "LCTOATIVDIFERENCEXCL", "LCTOCTBEXCLUIDO"})
        r << QStringLiteral("delete from %1 where IDLCTOCTBEXCL = :pIdLctoCtbExcl").arg(QLatin1String(t));
    return r;
}

// LCTOCTB is not among these tables: the entry's own row has to be deleted by another statement.
QStringList TVornServicoLctoCtbExcluidoRepositorio::GetSQLDeleteDependentesLctoCtb() const
{
    QStringList r;
    for (const char* t : {"LCTOGER", "LCTOATIVDIFERENC", "LCTOCTBQ100"})
        r << QStringLiteral("delete from %1 where CODIGOEMPRESA = :pCodigoEmpresa and CHAVELCTOCTB = :pChaveLctoCtb")
                 .arg(QLatin1String(t));
    return r;
}

// The filter puts its own values into `params`, while pCodigoEmpresa is left for the caller to
// bind.
QString TVornServicoLctoCtbExcluidoRepositorio::GetSQLChaveLctoCtbColetivo(const TParansLctoCtbExcl& parans,
                                                                          QVariantMap& params) const
{
    return QStringLiteral("select L.CHAVELCTOCTB from LCTOCTB L where L.CODIGOEMPRESA = :pCodigoEmpresa")
         + MontarFiltroParansLctoCtbExcl(parans, QStringLiteral("L"), params) + QStringLiteral(" order by L.CHAVELCTOCTB");
}

QString TVornServicoLctoCtbExcluidoRepositorio::MontarFiltroParansLctoCtbExcl(const TParansLctoCtbExcl& p,
                                                                             const QString& alias, QVariantMap& params)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QString f;
    // Adds a condition and binds its value in the same step, so no parameter is left without a
    // value. `texto` carries %1 where the alias prefix goes.
    auto cond = [&](const QString& texto, const char* nome, const QVariant& valor) {
        f += QStringLiteral(" and ") + texto.arg(a);
        params.insert(QString::fromLatin1(nome), valor);
    };
    // The two dates act separately and are inclusive; a start without an end leaves the period
    // open.
    if (p.DataInicial.isValid())
        cond(QStringLiteral("%1DATALCTOCTB >= :pExclDataInicial"), "pExclDataInicial", p.DataInicial);
    if (p.DataFinal.isValid())
        cond(QStringLiteral("%1DATALCTOCTB <= :pExclDataFinal"), "pExclDataFinal", p.DataFinal);
    if (!p.ContaCtb.trimmed().isEmpty()) {
        // The account may be on either side, so both conditions share one bracket; without it the
        // "or" would let rows escape the other conditions.
        const QString deb = CriarFiltroIn(a + QStringLiteral("CONTACTBDEB"), p.ContaCtb, 100, params);
        const QString cred = CriarFiltroIn(a + QStringLiteral("CONTACTBCRED"), p.ContaCtb, 100, params);
        if (!deb.isEmpty())
            f += QStringLiteral(" and (") + deb + QStringLiteral(" or ") + cred + QStringLiteral(")");
    }
    f += Nutilinclusao::FilterInterval(p.CodigoEstab, a + QStringLiteral("CODIGOESTAB"), params);
    // Zero stands for no bound, here and in the transaction range below: with just ChaveInicial =
    // 500, keys from 500 upwards pass.
    if (p.ChaveInicial != 0)
        cond(QStringLiteral("%1CHAVELCTOCTB >= :pExclChaveInicial"), "pExclChaveInicial", p.ChaveInicial);
    if (p.ChaveFinal != 0)
        cond(QStringLiteral("%1CHAVELCTOCTB <= :pExclChaveFinal"), "pExclChaveFinal", p.ChaveFinal);
    if (p.TransCtbInicial != 0)
        cond(QStringLiteral("%1TRANSCTB >= :pExclTransInicial"), "pExclTransInicial", p.TransCtbInicial);
    if (p.TransCtbFinal != 0)
        cond(QStringLiteral("%1TRANSCTB <= :pExclTransFinal"), "pExclTransFinal", p.TransCtbFinal);
    f += Nutilinclusao::FilterInterval(p.CodigoHistCtb, a + QStringLiteral("CODIGOHISTCTB"), params);
    // Column and pattern are both put in upper case to ignore case. Unlike the document number,
    // this text is not trimmed, so its spaces count in the search.
    if (!p.ComplementoHist.isEmpty())
        cond(QStringLiteral("upper(%1COMPLHIST) like :pExclComplHist escape '\\'"), "pExclComplHist",
             PadraoContem(p.ComplementoHist));
    if (!p.NumDocumento.trimmed().isEmpty())
        cond(QStringLiteral("%1NUMERODCTO = :pExclNumDcto"), "pExclNumDcto", p.NumDocumento.trimmed());
    f += Nutilinclusao::FilterInterval(p.CodigoUsuario.trimmed(), a + QStringLiteral("CODIGOUSUARIO"), params);
    // origins are text codes: each item bound as text
    const QStringList origens = p.OrigemLcto.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (!origens.isEmpty()) {
        // Two origins become ":pExclOrig0, :pExclOrig1"; the running number keeps the bound names
        // distinct.
        QStringList marcas;
        for (int i = 0; i < origens.size(); ++i) {
            const QString nome = QStringLiteral("pExclOrig%1").arg(i);
            marcas << QLatin1Char(':') + nome;
            params.insert(nome, origens.at(i).trimmed());
        }
        f += QStringLiteral(" and %1CODIGOORIGLCTOCTB in (%2)").arg(a, marcas.join(QStringLiteral(", ")));
    }
    f += Nutilinclusao::FilterInterval(p.Lote.trimmed(), a + QStringLiteral("CODIGOLOTECTB"), params);
    f += Nutilinclusao::FilterInterval(p.IdVek.trimmed(), a + QStringLiteral("IDVEK"), params);
    return f;
}
