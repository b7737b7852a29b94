// Host services the cost-centre registers call that the host does not offer yet: whether a
// company keeps managerial accounting, its cost-centre masks, the centres an account may take
// (ProcurarConta) and the strict reading of a lookup's equality filter. Narrow stand-ins kept
// with their only users.
#pragma once

#include "host/product/NFiltroIgualdades_U.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace VornCentroCusto {

// CFGEMPRESACTB.UTILCENTROCUSTO is "1" (read now, never cached); false without that table.
bool UsaCentroCusto(int empresa);
// CLASSIFCONTA, TIPOCONTA and DESCRCONTA of an account of the company's chart; empty when the
// account (or the chart's table) is missing.
QVariantList DadosConta(int empresa, qint64 conta);
// The nine masks of CFGCENTROCUSTO (MASCGRUPO1..9, blanks trimmed); empty when the company has no row.
QStringList MascarasGrupos(int empresa);
// Mask of the group named by the classification's first character (group 1 when it is not a
// digit 1-9); "" when the masks are unknown.
QString MascaraDoGrupo(const QStringList& mascaras, const QString& classificacao);
// The classification is laid on `mascara` and ends on a whole level ("1.01" on "9.99.999" yes, "1.1" no).
bool ClassificacaoNaMascara(const QString& classificacao, const QString& mascara);
// The company has cost centres.
bool EmpresaTemCentros(int empresa);
// A centre of the company has the classification `grupo` itself (the group's first level).
bool GrupoTemPrimeiroNivel(int empresa, int grupo);
// The centre receives managerial entries (LCTOGER, when that table exists) or apportionment rules.
bool CentroEmUso(int empresa, qint64 centro);
// The company keeps managerial accounting and the account, or one of its titles, is listed in
// PLESPECCENCUS (levels compared whole: "1.1" covers "1.1.x", never "1.10").
bool ContaComDistribuicao(int empresa, qint64 conta);

// ProcurarConta: the condition on CENTROCUSTO (columns qualified by `alias`) of the centres a
// managerial entry of `conta` may take: the company's analytic centres, and none when the
// account takes no managerial split. Values are added to `params`; conta 0 restricts by kind only.
QString ProcurarConta(int empresa, qint64 conta, const QString& alias, QVariantMap& params);

using Nutilproduto::TnIgualdade;

// The host's strict filter reader (Nutilproduto::LerFiltroIgualdades) with the cost centres' message.
QList<TnIgualdade> LerFiltroIgualdades(const QString& filtro, const QStringList& camposNumericos,
                                       const QStringList& camposTexto);

} // namespace VornCentroCusto
