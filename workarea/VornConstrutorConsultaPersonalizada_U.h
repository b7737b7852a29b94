// SQL builder of the books' custom queries: an entry row carries a debit and a credit account,
// so the entry and managerial registers are offered once per side; this builder turns the
// joins and the conditions of each side to its own account column.
#pragma once

#include "host/framework/NConstrutorConsultaPersonalizada_U.h"

namespace VornConsultaPersonalizada {
inline const QString kDebito = QStringLiteral("Débito");
inline const QString kCredito = QStringLiteral("Crédito");
inline const QString kCadastro = QStringLiteral("Cadastro");
inline const QString kLctoCtb = QStringLiteral("TVornDMLctoCtb");
inline const QString kLctoGer = QStringLiteral("TVornDMLctoGer");
} // namespace VornConsultaPersonalizada

class TVornConstrutorConsultaPersonalizada : public TnConstrutorConsultaPersonalizada
{
public:
    using TnConstrutorConsultaPersonalizada::TnConstrutorConsultaPersonalizada;

protected:
    // A join touching a debit-side table goes through the debit account, then one touching a
    // credit-side table through the credit account.
    void OnIncluirFiltroAdicionalJoin(const TnTabelaConsulta& primeira, const TnTabelaConsulta& segunda,
                                      QString& join) override;
    // Each side keeps the entries with an account on that side, and pairs its managerial lines
    // with that account.
    void OnIncluirWhereAdicional(const QString& lado, QString& where) override;
};
