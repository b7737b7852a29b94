// Budget against realised movement: what the accounting and the managerial generations share —
// the chart subset whose balance nature signs each budget, the budget types chosen, the share of
// a budget realised, and budgets converted at a currency's quotation (an earlier one when the
// date has none, flagged).
#pragma once

#include "host/core/Decimal.h"
#include "host/product/NUtilNaturezaGrupoContaPlanoEspecifico_U.h"
#include "posting/NUtilCotacao_U.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

class TnDMPowerParam;
class TnClientDataSet;

namespace VornOrcamentoRealizado {

struct TnContaOrcamento
{
    qint64 conta = 0;
    int tipo = 0;            // 1 synthetic, 2 analytic
    QString classif, descr;
    int naturSaldo = 0;      // NATURSALDO; 0 when not recorded
};

// Accounts of a company's chart chosen by a classification filter (a chosen synthetic account
// brings every account whose classification begins with its own), with the group natures.
class TnPlanoOrcamento
{
public:
    // `idioma` > 0 takes the descriptions of that language where there are.
    void Carregar(int codigoEmpresa, const QString& filtroClassif, int idioma = 0);
    const TnContaOrcamento* Conta(qint64 conta) const;
    bool Sintetica(const QString& classif) const { return m_sinteticas.contains(classif); }
    // -1 when the account's balance nature differs from its group's nature (its budget is
    // negated), else 1. An account without a recorded nature, or outside the subset, keeps its sign.
    int Sinal(qint64 conta) const;
    // Read for this company, filter and language.
    bool De(int codigoEmpresa, const QString& filtroClassif, int idioma) const
    {
        return m_lido && m_empresa == codigoEmpresa && m_filtro == filtroClassif.trimmed() && m_idioma == idioma;
    }

private:
    bool m_lido = false;
    int m_empresa = 0, m_idioma = 0;
    QString m_filtro;
    QHash<qint64, TnContaOrcamento> m_contas;
    QSet<QString> m_sinteticas;
    TnCfgPlanoNatureza m_natureza;
};

// A generation that can take a chart subset its caller read once for several runs.
class TnPlanoCompartilhado
{
public:
    virtual ~TnPlanoCompartilhado() = default;
    void UsarPlano(std::shared_ptr<const TnPlanoOrcamento> plano) { m_dado = std::move(plano); }

protected:
    // The given subset when it was read for these, else one read now.
    const TnPlanoOrcamento& Plano(int codigoEmpresa, const QString& filtroClassif, int idioma = 0)
    {
        if (m_dado && m_dado->De(codigoEmpresa, filtroClassif, idioma))
            return *m_dado;
        m_proprio.Carregar(codigoEmpresa, filtroClassif, idioma);
        return m_proprio;
    }

private:
    std::shared_ptr<const TnPlanoOrcamento> m_dado;
    TnPlanoOrcamento m_proprio;
};

// Budget types of the company chosen by an inclusion filter, in code order.
std::vector<int> TiposOrcamento(int codigoEmpresa, const QString& filtro);

// Share of the budget realised: realised × 100 / budget for a positive budget, budget × 100 /
// realised for a negative one (both non-zero), 100 without budget, 0 without realised; 2 places.
Decimal Percentual(const Decimal& orcado, const Decimal& realizado);

// Budgets converted into a currency at its quotation of a date. A date without its own quotation
// takes the last earlier one and is flagged; none at all is refused.
class TnCotacaoOrcamento
{
public:
    // Currency 0 converts nothing. A quotation type null or 0 reads the buying quotation.
    void Iniciar(int codigoMoeda);
    int Moeda() const { return m_moeda; }
    Decimal Converter(const QDate& data, const Decimal& valor);
    bool UsouCotacaoInvalida() const { return m_invalida; }

private:
    TnUtilCotacao m_cotacao;
    int m_moeda = 0;
    int m_tipo = 0;
    QDate m_dataCache;
    Decimal m_valorCache;
    bool m_invalida = false;
};

// The engine `classe` kept under `sufixo`, its parameters back to their defaults (values saved
// for it by the user stay in the ini and never reach this run) and then `valores`, run.
TnDMPowerParam& RodarMotor(const QString& classe, const QString& sufixo,
                           const std::vector<std::pair<const char*, QString>>& valores);

// Time spent inside RodarMotor since the program started, in nanoseconds (the benchmarks
// tell the work of the generations from the engines' by it).
qint64 NanossegundosMotores();

// "dd/MM/yyyy".
QString TextoData(const QDate& data);

} // namespace VornOrcamentoRealizado
