// Person accounts of the accounting host unit: the client or supplier account number reserved
// for a person in a company (its standard group's reservation, else the company's own), and
// the creation of that account in the company chart when it is missing.
#pragma once

#include <QChar>
#include <QtGlobal>

namespace Vornsfuncoes_u {
// The person group whose reservations the company takes (CFGEMPRESAGEM.USAGRUPESSOAPADRAO 1 and
// a group in its plan configuration); 0 when it keeps its own (PESSOACONTACTB).
int GrupoPessoaDaEmpresa(int codigoEmpresa);
// Letter 'C' client, 'F' supplier. The reserved number of the person in the company, 0 when
// there is none (or the letter is neither).
qint64 PegarReservaContaPessoa(int codigoEmpresa, int codigoPessoa, QChar tipo);
// Makes sure the person's reserved account is in the company chart: created analytic under the
// company's client (supplier) classification, described by the person's name, with the group
// nature of that classification. Answers the account, 0 without a reservation. Throws
// Exception when the classification is not configured or the write fails; the caller owns
// the transaction.
qint64 GerarNovaContaCtbParaPessoa(int codigoEmpresa, int codigoPessoa, QChar tipo);
} // namespace Vornsfuncoes_u
