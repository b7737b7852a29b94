// Fiscal-year status of a company at a date (STATUSEXERCSOCIALCTB): open, closing, closed,
// re-elaborated; the open-period check and the open period created at IFRS adoption.
#pragma once

#include <QDate>

// SITUACAO values; 0 when no period of the company holds the date.
enum TnSituacaoExercicio : int {
    nseSemPeriodo = 0,
    nseAberto = 1,
    nseZeramento = 2,
    nseFechado = 3,
    nseReelaborado = 4,
};

class TControleExercicioSocialCtb
{
public:
    void SetCodigoEmpresa(int codigoEmpresa) { m_empresa = codigoEmpresa; }
    int GetCodigoEmpresa() const { return m_empresa; }
    void SetData(const QDate& data) { m_data = data; }
    QDate GetData() const { return m_data; }
    // Situation of the period holding the date (a period without DATAFINAL runs on).
    int SituacaoExercicio();
    bool PeriodoFechado() { return SituacaoExercicio() == nseFechado; }
    // Another open period of the company than the one starting at the date.
    bool ExistePeriodoEmAberto();
    // Records an open period from `data` up to the end of its fiscal year, unless the
    // company already has an open period or a period starting there; answers whether it did.
    bool CriarPeriodoEmAberto(int codigoUsuario, const QDate& data);
    // The closing of result accounts on `data`: the company's open period holding the date
    // moves to closing (SITUACAO 2), stamped with the user; false when no open period holds it.
    bool AlterarPeriodoParaZeramento(int codigoUsuario, const QDate& data);
    // Its cancellation: the period in closing holding the date goes back to open; false when
    // none does (a closed or re-elaborated period is left alone).
    bool CancelarZeramentoPeriodo(int codigoUsuario, const QDate& data);
    // Forgets what was read.
    void Clear();

private:
    int m_empresa = 0;
    QDate m_data;
    bool m_lido = false;
    int m_chaveEmpresa = 0;
    QDate m_chaveData;
    int m_situacao = nseSemPeriodo;
};

// The session's single instance.
TControleExercicioSocialCtb& ControleExercicioSocialCtb();
