// Balance rebuild by history: the pending list and the monthly by-history statement.
#include "core/processing/VornDPRecalcularSaldoCtbHistorico_U.h"

#include "core/processing/VornDPRecalcularSaldoCtb_U.h"

#include "host/data/Field_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/Nutildialeto_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/Nutilform_U.h"

TVornDPRecalcularSaldoCtbHistorico::TVornDPRecalcularSaldoCtbHistorico()
{
    CaptionProcesso = QStringLiteral("Recalcular Saldos Contábeis por Histórico");
    Menu.categoria = QStringLiteral("05 Utilitários\\104 Saldos Contábeis");
    Menu.caption = QStringLiteral("Recalcular Saldos Contábeis por Histórico");
    npqPowerParam.Add({
        TnDefParam(QStringLiteral("pCodigoEmpresa"), QString(), TnTipoParam::MultiSelecao)
            .Dicionario(QStringLiteral("CODIGOEMPRESA")).MultiSelecao().Requerido()
            .Hint(QStringLiteral("Informe quais as Empresas que devem ser processadas")),
    });
    SetMsgTreeExibir(true);
}

TVornDPRecalcularSaldoCtbHistorico::~TVornDPRecalcularSaldoCtbHistorico()
{
    // The list belongs to this object, which frees it here and at each reload.
    Nutildb::DestruirSQL(cdsEmpRecalc);
}

void TVornDPRecalcularSaldoCtbHistorico::AfterConstruction()
{
    TnDMPowerParam::AfterConstruction();
    CarregarPendentes();
}

void TVornDPRecalcularSaldoCtbHistorico::CarregarPendentes()
{
    // The old list is released before the pointer is overwritten, so this method can be called
    // again to refresh it.
    Nutildb::DestruirSQL(cdsEmpRecalc);
    // The inner join makes a row in EMPRESASALDOCTBHIST the mark of a pending company; Executar
    // deletes that row once the company is rebuilt. CAMPOSTYLE is 0 at 999,999 entries and 1 from
    // 1,000,000.
    cdsEmpRecalc = Nutildb::ExecutarSQL(QStringLiteral(
        "select E.CODIGOEMPRESA, E.NOMEEMPRESA, H.QTDLCTOCTB, (CASE WHEN H.QTDLCTOCTB >= 1000000 THEN 1 ELSE 0 END) as "
        "CAMPOSTYLE from EMPRESA E join EMPRESASALDOCTBHIST H on H.CODIGOEMPRESA = E.CODIGOEMPRESA order by "
        "E.CODIGOEMPRESA"));
    cdsEmpRecalc->FieldByName(QStringLiteral("CODIGOEMPRESA"))->DisplayLabel = QStringLiteral("Empresa");
    cdsEmpRecalc->FieldByName(QStringLiteral("NOMEEMPRESA"))->DisplayLabel = QStringLiteral("Descrição");
    TField* qtd = cdsEmpRecalc->FieldByName(QStringLiteral("QTDLCTOCTB"));
    qtd->DisplayLabel = QStringLiteral("Qtd. Lançamentos Contábeis");
    qtd->DisplayFormat = QStringLiteral("#,##0");
    // Serves only to choose the row's style, so the user doesn't see it.
    cdsEmpRecalc->FieldByName(QStringLiteral("CAMPOSTYLE"))->Visible = false;
    // companies of a million entries or more are drawn in red
    Nutilestilo::AddEstiloValor(*cdsEmpRecalc, QStringLiteral("1"), Nutilestilo::Estilo(false, Nutilestilo::clVermelho));
    // Has to follow each reload, as the dataset handed over before has been destroyed.
    npqPowerParam.SetObjeto(QStringLiteral("dataset"), cdsEmpRecalc);
}

// Fills a script with texts and the steps for one company, then hands it to the shared rebuild
// routine. The steps replace the monthly rows, clear the pending mark and drop the company from
// the list, in that order.
void TVornDPRecalcularSaldoCtbHistorico::Executar()
{
    TnDMPowerParam::Executar();
    VornRecalculoSaldo::TnRoteiro roteiro;
    roteiro.confirmacao = QStringLiteral(
        "AVISO: A execução deste processo pode diminuir o desempenho do Servidor."
        "\r\nIMPORTANTE: Durante o processamento não devemos utilizar a contabilidade nas empresas em questão."
        "\r\n\r\nDeseja realmente continuar?");
    roteiro.textoParcial = QStringLiteral("Aguarde! Recalculando os saldos contábeis por histórico...");
    roteiro.sucesso = QStringLiteral("Saldos contábeis por histórico recalculados com sucesso!");
    roteiro.prefixoErro = QStringLiteral("Problemas ao recalcular os saldos: ");
    // The month expression depends on the database type, so it is built once from the connection
    // and copied into the steps. It is used both as the selected date and in the grouping, which
    // must agree.
    const QString m = Nutildialeto::PegarSQLPrimeiroMes(QStringLiteral("L.DATALCTOCTB"), ConexaoHost().PegarTipoCon());
    roteiro.passos = [this, m](const VornRecalculoSaldo::TnEmpresa& empresa, const VornRecalculoSaldo::TnExecutar& executar) {
        const QVariantMap p{{QStringLiteral("pEmpresa"), empresa.codigo}};
        // The old rows go first; the insert below adds a full set and would otherwise leave two
        // for the same keys.
        executar(QStringLiteral("delete from SALDOCTBMENSALHIST where CODIGOEMPRESA = :pEmpresa"), p,
                 QStringLiteral("Limpando SALDOCTBMENSALHIST, aguardando banco de dados..."));
        // Builds the query for one side of the entries: %1 is the month, %2 the account column, %3
        // and %4 the debit and credit amounts. Entries without an account on that side or without
        // a history are left out, so an entry with only a debit account counts on the debit side
        // alone.
        const auto lado = [&m](const QString& conta, const QString& deb, const QString& cred) {
            return QStringLiteral("     SELECT      L.CODIGOEMPRESA,      L.CODIGOESTAB, %1 DATALCTOCTB,      L.%2 CONTACTB, "
                                  "     L.TIPOLANCAMENTO,      L.CODIGOHISTCTB,      %3 VALORDEB,      %4 VALORCRED "
                                  "     FROM LCTOCTB L      where L.CODIGOEMPRESA = :pEmpresa      AND L.%2 IS NOT NULL "
                                  "     AND L.CODIGOHISTCTB IS NOT NULL      GROUP BY      L.CODIGOEMPRESA, "
                                  "     L.CODIGOESTAB, %1,      L.%2,      L.TIPOLANCAMENTO,      CODIGOHISTCTB ")
                .arg(m, conta, deb, cred);
        };
        // The cast gives the constant column a numeric type to match the sums it is united with in
        // the other half.
        const QString zero = QStringLiteral("CAST(0 AS NUMERIC(18,2))");
        const QString soma = QStringLiteral("SUM(L.VALORLCTOCTB)");
        // Each half yields its own rows and the outer grouping merges them. If account 10 is
        // debited 100.00 and credited 30.00 in one month with the same branch, type and history,
        // the halves give (100, 0) and (0, 30), and one row with debit 100.00 and credit 30.00 is
        // stored. An entry between two accounts thus feeds two rows, one for each account.
        executar(QStringLiteral("insert into SALDOCTBMENSALHIST (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATASALDO, "
                                "TIPOLANCAMENTO, CODIGOHISTCTB, VALORDEB, VALORCRED) SELECT CODIGOEMPRESA, CODIGOESTAB, "
                                "CONTACTB, DATALCTOCTB, TIPOLANCAMENTO, CODIGOHISTCTB, SUM(VALORDEB) VALORDEB, "
                                "SUM(VALORCRED) VALORCRED FROM( ")
                     + lado(QStringLiteral("CONTACTBDEB"), soma, zero) + QStringLiteral("     UNION ALL ")
                     + lado(QStringLiteral("CONTACTBCRED"), zero, soma)
                     + QStringLiteral(") T GROUP BY CODIGOEMPRESA,CODIGOESTAB,CONTACTB,DATALCTOCTB,TIPOLANCAMENTO,"
                                      "CODIGOHISTCTB order BY CODIGOEMPRESA,CODIGOESTAB,CONTACTB,DATALCTOCTB,"
                                      "TIPOLANCAMENTO,CODIGOHISTCTB "),
                 p, QStringLiteral("Recalculando SALDOCTBMENSALHIST, aguardando banco de dados..."));
        // The pending mark goes last, so an exception in the delete or insert above leaves this
        // step unreached.
        executar(QStringLiteral("delete from EMPRESASALDOCTBHIST where CODIGOEMPRESA = :pEmpresa"), p,
                 QStringLiteral("Limpando EMPRESASALDOCTBHIST, aguardando banco de dados..."));
        // Keeps the displayed list in step without running its query again. Locate moves to the
        // company's row, and Delete acts on that current row, so it must run only when the search
        // succeeds.
        if (cdsEmpRecalc && cdsEmpRecalc->Locate(QStringLiteral("CODIGOEMPRESA"), empresa.codigo))
            cdsEmpRecalc->Delete();
    };
    VornRecalculoSaldo::Recalcular(*this, roteiro);
    // Refreshed after the rebuild rather than inside the steps, so once per run and not once per
    // company.
    for (const QString classe : {QStringLiteral("TVornDMLctoCtb"), QStringLiteral("TVornDPLctoCtbAnalitico")})
        Nutilform::AtualizarDM(classe, this);
}
