// Balance repositories, common part: the conditions every balance statement shares (entry type,
// branch, accounts, standard description, opening date, entry-filter origins), the chart cursor,
// the factories of the previous-balance and period-movement cursors and the entry-filter reduction.
#pragma once

#include "VornParansSaldoCtb_U.h"

#include "host/data/NutildbDataSet_U.h"

#include <QStringList>
#include <functional>

class TVornRepositorioSaldoCtbBase
{
public:
    virtual ~TVornRepositorioSaldoCtbBase() = default;

    // Statements of the concrete repositories.
    virtual TnComandoSql GetSqlSaldoCtbAnteriorOri(const TnParansSaldoCtb& p, bool comFiltroOrigem) = 0;
    virtual TnComandoSql GetSqlSaldoCtbAnterior(const TnParansSaldoCtb& p) = 0;
    virtual TnComandoSql GetSqlLctoCtbAtualOri(const TnParansSaldoCtb& p, bool comFiltroOrigem) = 0;
    virtual TnComandoSql GetSqlSaldoCtbAtual(const TnParansSaldoCtb& p) = 0;
    virtual TnComandoSql GetSqlReduzirOrigemSaldoAnterior(const TnParansSaldoCtb& p) = 0;

    // Subtracts what the entry filter leaves out from a previous-balance / period cursor.
    virtual void ReduzirLctoCtbAnteriorOri(TnClientDataSet& cursor, const TnParansSaldoCtb& p);
    virtual void ReduzirLctoCtbAtualOri(TnClientDataSet& cursor, const TnParansSaldoCtb& p);

    // Previous balance (CONTACTB, [CODIGOESTAB], VALORDEB, VALORCRED) and period movement
    // (CONTACTB, [CODIGOESTAB], DATASALDO, VALORDEB, VALORCRED); null for a balance type other
    // than corporate or tax without a description filter. The caller owns the cursor.
    virtual Nutildb::TnResultadoSQL CriarMovSaldoCtbAnterior(TnParansSaldoCtb p);
    virtual Nutildb::TnResultadoSQL CriarMovSaldoCtbAtual(TnParansSaldoCtb p);

    // Chart cursor (CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, TIPOCONTACALC, TIPOCOTACAO,
    // APELIDOCONTA), indexed on CONTACTB. Sets p.PossuiContaCalculada when the account or
    // classification filter selects a calculated account.
    Nutildb::TnResultadoSQL CriarPlanoEspec(TnParansSaldoCtb& p);
    static TnComandoSql GetSqlPlanoEspec(const TnParansSaldoCtb& p);
    static TnComandoSql GetSqlPlanoEspecSub(const TnParansSaldoCtb& p);

    // Shared conditions, each " and ..." or "" (values bound into `params`).
    static QString GetFiltroTipoLancamento(const TnParansSaldoCtb& p);
    static QString GetFiltroEstabInclusion(const TnParansSaldoCtb& p, QVariantMap& params,
                                           const QString& coluna = QStringLiteral("CODIGOESTAB"));
    static QString GetFiltroContaCtbInclusion(const TnParansSaldoCtb& p, const QString& coluna, QVariantMap& params);
    static QString GetFiltroDataImplSaldoCtb(const TnParansSaldoCtb& p, const QString& coluna, QVariantMap& params);
    static QString GetFiltroHistoricoInclusion(const TnParansSaldoCtb& p, QVariantMap& params);
    static QString GetFiltroOrigemLctoCtb(const TnParansSaldoCtb& p, QVariantMap& params);
    static bool CompetenciaEhDiaPrimeiro(const QDate& data);

    // The entry filter in force for a request: FiltroLctoAtivo over the requested period, else
    // the user's active filter. False when there is none.
    static bool PegarFiltroOrigem(const TnParansSaldoCtb& p, QDate& inicio, QDate& fim, QString& origens);
    static bool TemFiltroHistorico(const TnParansSaldoCtb& p);
    // "(:a, :b)" of the validated classifications of FiltroClassificacao; "" when empty.
    static QString GetListaClassificacao(const TnParansSaldoCtb& p, QVariantMap& params);

    // Helpers of the statement builders.
    static QString Param(QVariantMap& params, const QVariant& valor);
    static QString Soma(const QString& expressao, const QString& alias);   // sum as wide as the columns
    static QString Zero(const QString& alias);
    static QString SomasSaldo();    // the two sums of VALORDEB and VALORCRED
    // The sums of one side of an entry: the value as VALORDEB and zero VALORCRED, or mirrored.
    static QString SomasLado(bool debito, const QString& valor);
    static QString ColunaLado(bool debito, const QString& prefixo = QString());   // CONTACTBDEB / CONTACTBCRED
    static QString Filial(const TnParansSaldoCtb& p, const QString& prefixo = QString());   // "CODIGOESTAB, " or ""
    // Whether the company's yearly balances (SALDOCTBANUAL) hold every sum: none of them went past
    // the money range, where they are no longer read.
    static bool SaldosAnuaisExatos(int codigoEmpresa);

protected:
    using TnCondicao = std::function<QString(QVariantMap&)>;
    // Whole months before DataInicial's month from a monthly table; `condicao` is its where clause.
    static QString ParteMensal(const TnParansSaldoCtb& p, const QString& tabela, const TnCondicao& condicao, QVariantMap& params);
    // Rows of a monthly or yearly table dated before `ate` (and from `desde`, when given).
    static QString ParteAntes(const TnParansSaldoCtb& p, const QString& tabela, const TnCondicao& condicao, QVariantMap& params,
                              const QDate& ate, const QDate& desde = QDate());
    // Days of DataInicial's month before DataInicial from a daily table.
    static QString ParteDiaria(const TnParansSaldoCtb& p, const QString& tabela, const TnCondicao& condicao, QVariantMap& params);
    // The parts summed per account [and branch]; a single part stands alone.
    static QString Envolver(const TnParansSaldoCtb& p, const QStringList& partes);
    // The balance before DataInicial: whole months (the years before its year from `anual`, when
    // given) and the days of its month before it.
    static TnComandoSql SaldoAnteriorMensalDiario(const TnParansSaldoCtb& p, const QString& mensal, const QString& diario,
                                                  const TnCondicao& condicao, const QString& anual = QString());
    static QString Grupo(const TnParansSaldoCtb& p);   // " group by CONTACTB[, CODIGOESTAB]"
    // Looks each reduction row up in the cursor by `chave` (appending it when absent) and
    // subtracts its debit and credit.
    static void Reduzir(TnClientDataSet& cursor, const TnComandoSql& reducao, const QStringList& chave);
    static bool DeveReduzir(const TnParansSaldoCtb& p);
    static Nutildb::TnResultadoSQL Abrir(const TnComandoSql& c);
};
