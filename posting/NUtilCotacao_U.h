// Quotation service of the host: the quotation of a currency at a date (COTACAO) and the
// conversion of amounts in reais into that currency, with the indicator of an invalid quotation
// (none on the date itself). Rules: host/docs/saldos-armazenados.md, "Quotations".
#pragma once

#include "host/core/Decimal.h"

#include <QDate>

class TnUtilCotacao
{
public:
    // Selects the currency and date the next calls use, and reads their quotation.
    void DadosCotacao(int codigoMoeda, const QDate& data);
    // Reais into the selected currency (value / quotation, 2 places); 0 with the invalid
    // indicator set when there is no quotation.
    Decimal ConverterValorEmMoeda(const Decimal& valor);
    // Last quotation at or before the selected date; 3 = selling quotation (buying when empty),
    // any other type the buying one. 0 when none.
    Decimal GetUltimaCotacaoValida(int tipoCotacao);
    // Date of that quotation (null when none).
    QDate RetornaDataValidaCotacao(int tipoCotacao, const QDate& data);
    // The last conversion used a quotation of an earlier date, or none.
    bool UsouCotacaoInvalida() const { return m_invalida; }
    // MOEDA.CASASDECIMAIS (2 when not given).
    int GetCasasDecimaisMoeda(int codigoMoeda);
    int CodigoMoeda() const { return m_moeda; }
    QDate Data() const { return m_data; }
    void LimparChave();

private:
    struct Cotacao
    {
        QDate data;
        Decimal compra;
        Decimal venda;
    };
    Cotacao Ler(int codigoMoeda, const QDate& data) const;

    int m_moeda = 0;
    QDate m_data;
    Cotacao m_cotacao;
    bool m_lida = false;
    bool m_invalida = false;
};

namespace Nutilcotacao_u {
TnUtilCotacao& ControleCotacao();
} // namespace Nutilcotacao_u
using Nutilcotacao_u::ControleCotacao;
