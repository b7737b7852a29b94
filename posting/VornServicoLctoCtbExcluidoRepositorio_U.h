// TVornServicoLctoCtbExcluidoRepositorio: the statements of the deleted-entry archive. An
// archived entry keeps every column of LCTOCTB, its managerial split (LCTOGER) and activity
// detail (LCTOATIVDIFERENC) under one archive id, so it can be restored or purged as a whole.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

// Filter of a collective archive; a zero number or an empty text adds no condition.
struct TParansLctoCtbExcl
{
    QDate DataInicial;
    QDate DataFinal;
    QString ContaCtb;          // ";"-separated accounts, debit or credit
    QString CodigoEstab;       // inclusion syntax
    qint64 ChaveInicial = 0;
    qint64 ChaveFinal = 0;
    qint64 TransCtbInicial = 0;
    qint64 TransCtbFinal = 0;
    QString CodigoHistCtb;
    QString ComplementoHist;   // contained, case ignored
    QString NumDocumento;      // equal, trimmed
    QString CodigoUsuario;
    QString OrigemLcto;
    QString Lote;
    QString IdVek;
};

namespace VornServicoLctoCtbExcluidoRepositorio_U {
// The items cut in order into pieces of `tamanho` (the last may be shorter).
std::vector<QStringList> Split(const QStringList& itens, int tamanho);
// The non-empty items joined with the separator.
QString Join(const QString& separador, const QStringList& itens);
// "((cond chunk 1) or (cond chunk 2) ...)" over `coluna` for a ";"-list, chunks of `tamanho`;
// values go into `params`. An empty list gives "".
QString CriarFiltroIn(const QString& coluna, const QString& lista, int tamanho, QVariantMap& params);
} // namespace VornServicoLctoCtbExcluidoRepositorio_U

class TVornServicoLctoCtbExcluidoRepositorio
{
public:
    // Reads the column lists of LCTOCTB, LCTOGER and LCTOATIVDIFERENC.
    TVornServicoLctoCtbExcluidoRepositorio();

    const QString& ColunasLctoCtb() const { return m_lctoCtb; }
    const QString& ColunasLctoGer() const { return m_lctoGer; }
    const QString& ColunasLctoAtiv() const { return m_lctoAtiv; }

    // Parameters: pCodigoEmpresa, pChaveLctoCtb, pIdLctoCtbExcl.
    QString GetSQLInsertLctoCtbExclIndividual() const;
    QString GetSQLInsertLctoGerExclIndividual() const;
    QString GetSQLInsertLctoAtivExclIndividual() const;
    // Keys of the company's entries that pass the filter (pCodigoEmpresa and the filter's own).
    QString GetSQLChaveLctoCtbColetivo(const TParansLctoCtbExcl& parans, QVariantMap& params) const;
    // Parameters: pIdLctoCtbExcl, pChaveLctoCtb (the key the entry gets back).
    QString GetSQLInsertLctoCtbIndividual() const;
    QString GetSQLInsertLctoGerIndividual() const;
    QString GetSQLInsertLctoAtivIndividual() const;
    // The archive rows of one id (pIdLctoCtbExcl), children first.
    QStringList GetSQLDeleteLctoCtbExclIndividual() const;
    // The live child rows of one entry (pCodigoEmpresa, pChaveLctoCtb).
    QStringList GetSQLDeleteDependentesLctoCtb() const;
    // " and ..." conditions of the filter; columns prefixed with `alias` + "." when given.
    static QString MontarFiltroParansLctoCtbExcl(const TParansLctoCtbExcl& parans, const QString& alias,
                                                 QVariantMap& params);

private:
    QString m_lctoCtb, m_lctoGer, m_lctoAtiv;
};
