// Small helpers the accounting services share: single-row reads and writes on the host
// connection with bound parameters, and the conversions of column values and texts.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace Nutilproduto {

// Positional "?" parameters (outside quoted texts) turned into named ones ":p1".. for the host
// connection, with their values in `nomeados`.
QString ParametrosNomeados(const QString& sql, const QVariantList& params, QVariantMap& nomeados);

// First row as a list of values; empty when there is no row.
QVariantList PegarLinha(const QString& sql, const QVariantList& params = {});
// First column of the first row; invalid QVariant when there is no row.
QVariant PegarValor(const QString& sql, const QVariantList& params = {});
bool PegarTemRegistro(const QString& sql, const QVariantList& params = {});
// Every row, each as a list of values.
QList<QVariantList> PegarLinhas(const QString& sql, const QVariantList& params = {});
int Executar(const QString& sql, const QVariantList& params = {});

// Column values as the engines return them.
QDate ParaData(const QVariant& v);
qint64 ParaInt64(const QVariant& v, qint64 padrao = 0);
// Text read as a whole number; `padrao` when empty or not a number.
qint64 TextoParaInt64(const QString& texto, qint64 padrao = 0);
// Date text "dd/MM/yyyy" or ISO "yyyy-MM-dd"; null date when neither.
QDate TextoParaData(const QString& texto);
QString DataParaTexto(const QDate& data);    // "dd/MM/yyyy", "" for a null date

// The logged user holds the right (the rights service answers "8").
bool DireitoConcedido(const QString& nome);

} // namespace Nutilproduto
