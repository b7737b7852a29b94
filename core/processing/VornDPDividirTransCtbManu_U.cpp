// Split of an accounting transaction.
#include "core/processing/VornDPDividirTransCtbManu_U.h"

#include "core/processing/VornDPLimparTransCtb_U.h"
#include "host/core/Excecoes.h"

namespace {
// Narrows the base class's entry selection to one transaction: the constructor requires the
// number, ValidarDado converts it and PegarFiltroLancamentos binds it into the query.
const QString kTransCtb = QStringLiteral("pTransCtb");
} // namespace

TVornDPDividirTransCtbManu::TVornDPDividirTransCtbManu()
{
    VornTransCtb::PrepararMenu(Menu, CaptionProcesso, QStringLiteral("Dividir Transações Contábeis"), 10);
    npqPowerParam.Add(TnDefParam(kTransCtb, QStringLiteral("Transação"), TnTipoParam::Inteiro)
                          .Dicionario(QStringLiteral("TRANSCTB"))
                          .Requerido());
}

void TVornDPDividirTransCtbManu::ValidarDado()
{
    bool numero = false;
    const qint64 transacao = npqPowerParam.Param(kTransCtb).GetAsString().trimmed().toLongLong(&numero);
    // Empty text or "12a" fails the conversion, and the error is tied to the parameter.
    if (!numero)
        throw EnParam(kTransCtb, QStringLiteral("Valor inválido para Transação!"));
    // Kept before the base validation, so a filter requested from there already uses the new
    // number.
    FTransCtb = transacao;
    TVornDPTransCtbManu::ValidarDado();
}

QString TVornDPDividirTransCtbManu::PegarFiltroLancamentos(QVariantMap& params)
{
    params.insert(QStringLiteral("pTransCtb"), FTransCtb);
    return QStringLiteral(" and CTB.TRANSCTB = :pTransCtb");
}
