// Standard range of a register's row: the band CONTAINICIAL..CONTAFINAL of a standard plan's
// configuration, whose codes belong to the plan, and, for a company, whether and which plan it
// follows. Read again only when the row's plan or company changes, or after Limpar.
#pragma once

#include <QString>
#include <QVariant>

class TVornIntervaloPadrao
{
public:
    // The band of the standard plan `plano` (both bounds 0 when empty or not configured).
    void CarregarPadrao(const QVariant& plano);
    // The plan company `empresa` follows and its band. With `exigirConfiguracao`, a plan without
    // a configuration row counts as none.
    void CarregarEmpresa(const QVariant& empresa, bool exigirConfiguracao = true);
    void Limpar() { m_chave.clear(); m_lida = false; }

    bool UsaPlanoPadrao() const { return m_codigoPadrao != 0; }
    int CodigoPadrao() const { return m_codigoPadrao; }
    double IntervaloMin() const { return m_min; }
    double IntervaloMax() const { return m_max; }
    // IntervaloMin <= codigo <= IntervaloMax.
    bool Dentro(double codigo) const { return m_min <= codigo && codigo <= m_max; }

private:
    bool Lida(const QVariant& chave);
    void LerFaixa(int plano);
    QString m_chave;
    bool m_lida = false;
    int m_codigoPadrao = 0;
    double m_min = 0;
    double m_max = 0;
};
