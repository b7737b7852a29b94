// Fiscal-year status of a company at a date.
#include "host/product/ControleExercicioSocialCtb_U.h"

#include "host/product/NUtilCtb_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QDateTime>

using namespace Nutilproduto;

// Reads and changes the fiscal-year status rows of a company through one shared object. The
// company held by that object applies to every query, and its date selects the period that
// SituacaoExercicio reads and caches; the methods that change rows take their own date instead.
// After a change they call Clear, so that the next read goes back to the table.
TControleExercicioSocialCtb& ControleExercicioSocialCtb()
{
    static TControleExercicioSocialCtb instancia;
    return instancia;
}

int TControleExercicioSocialCtb::SituacaoExercicio()
{
    // The cached status counts only for the same company and date. Changes made to the table by
    // other code stay unseen until Clear.
    if (m_lido && m_chaveEmpresa == m_empresa && m_chaveData == m_data)
        return m_situacao;
    m_situacao = nseSemPeriodo;
    // An invalid date runs no query and leaves nseSemPeriodo. A null DATAFINAL means the period
    // has no end, and if several periods match, the latest start comes first.
    if (m_data.isValid())
        m_situacao = int(ParaInt64(PegarValor(
            QStringLiteral("select SITUACAO from STATUSEXERCSOCIALCTB where CODIGOEMPRESA = ? "
                           "and DATAINICIAL <= ? and (DATAFINAL is null or DATAFINAL >= ?) "
                           "order by DATAINICIAL desc"),
            {m_empresa, m_data, m_data})));
    m_lido = true;
    m_chaveEmpresa = m_empresa;
    m_chaveData = m_data;
    return m_situacao;
}

bool TControleExercicioSocialCtb::ExistePeriodoEmAberto()
{
    QString sql = QStringLiteral("select 1 from STATUSEXERCSOCIALCTB where CODIGOEMPRESA = ? and SITUACAO = 1");
    QVariantList params{m_empresa};
    if (m_data.isValid()) {
        // Leaves out the period that starts exactly on the object's date, so the answer is about
        // other open periods.
        sql += QStringLiteral(" and DATAINICIAL <> ?");
        params << m_data;
    }
    return PegarTemRegistro(sql, params);
}

bool TControleExercicioSocialCtb::CriarPeriodoEmAberto(int codigoUsuario, const QDate& data)
{
    if (!data.isValid())
        return false;
    // Refuses when the company already has an open period, whatever its dates, or a period with
    // the same start.
    if (PegarTemRegistro(QStringLiteral("select 1 from STATUSEXERCSOCIALCTB where CODIGOEMPRESA = ? "
                                        "and (SITUACAO = 1 or DATAINICIAL = ?)"),
                         {m_empresa, data}))
        return false;
    TnUtilCtb& ctb = ControleCTB();
    ctb.SetCodigoEmpresa(m_empresa);
    const TCfgEmpresaCtb& cfg = ctb.GetCFGEmpresaCtb();
    QDate fim(data.year(), 12, 31);
    if (cfg.DataInicialExerc.isValid() && cfg.DataFinalExerc.isValid()) {
        // Same anniversary as the configured fiscal year.
        QDate f = cfg.DataFinalExerc;
        // Moves the configured end to the first anniversary on or after the date. With an end of
        // 30/06/2024 and a date of 10/03/2026, it steps to 2025 and then 30/06/2026. The second
        // loop does the reverse for an end configured too far ahead.
        while (f < data)
            f = f.addYears(1);
        while (f.addYears(-1) >= data)
            f = f.addYears(-1);
        fim = f;
    }
    Executar(QStringLiteral("insert into STATUSEXERCSOCIALCTB (CODIGOEMPRESA, DATAINICIAL, DATAFINAL, SITUACAO, "
                            "CODIGOUSUARIO, DATAHORALCTO) values (?, ?, ?, 1, ?, ?)"),
             {m_empresa, data, fim, codigoUsuario, QDateTime::currentDateTime()});
    Clear();
    return true;
}

namespace {

// The old status is part of the condition, so a period in another status is left alone and the
// result is false.
bool MudarSituacao(int empresa, int codigoUsuario, const QDate& data, int de, int para)
{
    if (!data.isValid())
        return false;
    const int n = Executar(QStringLiteral("update STATUSEXERCSOCIALCTB set SITUACAO = ?, CODIGOUSUARIO = ?, "
                                          "DATAHORALCTO = ? where CODIGOEMPRESA = ? and SITUACAO = ? "
                                          "and DATAINICIAL <= ? and (DATAFINAL is null or DATAFINAL >= ?)"),
                           {para, codigoUsuario, QDateTime::currentDateTime(), empresa, de, data, data});
    return n > 0;
}

} // namespace

bool TControleExercicioSocialCtb::AlterarPeriodoParaZeramento(int codigoUsuario, const QDate& data)
{
    const bool mudou = MudarSituacao(m_empresa, codigoUsuario, data, nseAberto, nseZeramento);
    Clear();
    return mudou;
}

bool TControleExercicioSocialCtb::CancelarZeramentoPeriodo(int codigoUsuario, const QDate& data)
{
    const bool mudou = MudarSituacao(m_empresa, codigoUsuario, data, nseZeramento, nseAberto);
    Clear();
    return mudou;
}

// Dropping the flag is enough: the old key and status remain but are ignored until the next read
// replaces them.
void TControleExercicioSocialCtb::Clear() { m_lido = false; }
