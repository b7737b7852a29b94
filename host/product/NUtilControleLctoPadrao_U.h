// TnUtilControleLctoPadrao: the session's programmed-entry controller. It fills new journal-entry rows
// one after the other from the lines of a company's template (TABLCTOCTBPROGESPEC / ...DET) and
// generates a template's entries for each month of a period, all in one transaction.
#pragma once

#include "host/core/Decimal.h"

#include <QDate>
#include <QString>
#include <vector>

class TnClientDataSet;
class TnDMClientDataSet;

class TnUtilControleLctoPadrao
{
public:
    // ---- settings of the programmed-entry process
    void SetCodigoEmpresaAnterior(int v) { m_empresaAnterior = v; }
    void SetCodigoEstab(int v) { m_estab = v; }
    void SetLote(const QString& v) { m_lote = v.trimmed(); }
    void SetTipoLancamento(const QString& v) { m_tipo = v.trimmed(); }
    void SetNumeroDocumento(const QString& v) { m_documento = v.trimmed(); }
    void SetDataInicial(const QDate& v) { m_dataIni = v; }
    void SetDataFinal(const QDate& v) { m_dataFim = v; }
    void SetDataLancamento(const QDate& v) { m_dataLcto = v; }
    void SetLancaProg(bool v) { m_lancaProg = v; }
    bool LancaProg() const { return m_lancaProg; }

    // The company has a template of its own.
    static bool EmUso(int empresa);

    // With true: whether a sequence is running (lines remain). With false (a cancel): ends it.
    bool VerificarSequencia(bool continuar);
    int CodigoLctoProg() const { return m_codigo; }
    int Contador() const { return int(m_linhas.size()); }   // lines of the running template
    int Preenchidas() const { return m_proxima; }
    // Forgets the running sequence.
    void LimparChaveOld();

    // Fills the current row of `ds` from the next line of the template (starting a sequence when
    // none runs for that company and code). Raises, changing nothing, for an unknown or empty template.
    void VerificarCarregarDados(int empresa, int codigo, TnClientDataSet& ds);

    // The entry register that posts the generated rows.
    void SetCdsLctoProg(TnDMClientDataSet* registro) { m_registro = registro; }
    // One entry per line for each month from the initial to the final date, on the entry date's day
    // (the month's last day when shorter); a refusal writes nothing. Answers the rows posted.
    int GerarLancamentosPeriodo(int empresa, int codigo);

private:
    struct Linha
    {
        int sequencia = 0, tipoEstab = 1, estab = 0, historico = 0;
        qint64 deb = 0, cred = 0;
        QString complemento;
        Decimal valor;
    };
    std::vector<Linha> LerTemplate(int empresa, int codigo) const;
    void Preencher(const Linha& l, TnClientDataSet& ds) const;

    int m_empresaAnterior = 0, m_estab = 0;
    QString m_lote, m_tipo, m_documento;
    QDate m_dataIni, m_dataFim, m_dataLcto;
    bool m_lancaProg = false;

    int m_empresa = 0, m_codigo = 0, m_proxima = 0;
    std::vector<Linha> m_linhas;
    TnDMClientDataSet* m_registro = nullptr;
};

// The session's single instance.
TnUtilControleLctoPadrao& ControleLctoPadrao();
