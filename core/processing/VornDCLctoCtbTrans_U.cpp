// Consultation of accounting transactions with their totals.
#include "core/processing/VornDCLctoCtbTrans_U.h"

#include "host/core/Decimal.h"
#include "host/framework/NEstiloColuna_U.h"

namespace {
// Lists accounting transactions with their debit and credit totals and flags those that do not
// balance. The database computes both totals in the select, while the difference is a calculated
// field, added after construction and filled row by row from the two totals. These names link the
// select's aliases, the field list and the calculation, so they must change together.
const QString kDebito = QStringLiteral("VALORLCTOCTBDEB");
const QString kCredito = QStringLiteral("VALORLCTOCTBCRED");
const QString kDiferenca = QStringLiteral("DIFERENCA");
} // namespace

TVornDCLctoCtbTrans::TVornDCLctoCtbTrans()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("LCTOCTB");
    // Each entry yields a row and distinct folds those of the same company, transaction and date
    // into one. Entries of 100.00 on debit, 60.00 and 40.00 on credit give one row with 100.00 in
    // both totals. An entry with both accounts filled counts in both sums.
    d.select = QStringLiteral(
        "select distinct L.CODIGOEMPRESA, L.TRANSCTB, L.DATALCTOCTB, "
        "(select sum(LD.VALORLCTOCTB) from LCTOCTB LD where LD.CODIGOEMPRESA = L.CODIGOEMPRESA and LD.TRANSCTB = L.TRANSCTB "
        "and LD.DATALCTOCTB = L.DATALCTOCTB and LD.CONTACTBDEB is not null) as VALORLCTOCTBDEB, "
        "(select sum(LC.VALORLCTOCTB) from LCTOCTB LC where LC.CODIGOEMPRESA = L.CODIGOEMPRESA and LC.TRANSCTB = L.TRANSCTB "
        "and LC.DATALCTOCTB = L.DATALCTOCTB and LC.CONTACTBCRED is not null) as VALORLCTOCTBCRED "
        "from LCTOCTB L");
    d.selecao = QStringLiteral("CodigoEmpresa");
    // With select distinct, sort columns must also appear in the select list, as these three do.
    d.ordem = QStringLiteral("CODIGOEMPRESA, TRANSCTB, DATALCTOCTB");
    d.caption = QStringLiteral("Transações Contábeis");
    d.consulta = true;
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu.categoria = QStringLiteral("02 Movimentos\\00 Consultas");
    d.menu.caption = QStringLiteral("Transações Contábeis");
    d.menu.indice = 0;
    d.menu.controlaDireito = false;
    d.campos = {
        TnCampoCadastro("CODIGOEMPRESA", ftSmallint).Oculto(),
        TnCampoCadastro("TRANSCTB", ftLargeint, 0, "Transação").Hint(QStringLiteral("Transação Contábil")),
        TnCampoCadastro("DATALCTOCTB", ftDate, 0, "Data Transação").Formato(QStringLiteral("dd/mm/yyyy"))
            .Hint(QStringLiteral("Data da transação contábil")),
        TnCampoCadastro("VALORLCTOCTBDEB", ftFMTBcd, 2, "Débito").Precisao(18).Formato(QStringLiteral("#,##0.00"))
            .Hint(QStringLiteral("Total de débitos da transação contábil")),
        TnCampoCadastro("VALORLCTOCTBCRED", ftFMTBcd, 2, "Crédito").Precisao(18).Formato(QStringLiteral("#,##0.00"))
            .Hint(QStringLiteral("Total de créditos da transação contábil")),
    };
    Descricao = d;
}

void TVornDCLctoCtbTrans::AfterConstruction()
{
    TVornCadastroSemItemMenu::AfterConstruction();
    TnClientDataSet& ds = *nClientDataSet;
    ds.SetLogChanges(false);
    // The select does not return this column, so it has to be created here before its label,
    // format and style can be set.
    TField* diferenca = ds.AddCalcField(kDiferenca, ftFMTBcd, 2);
    diferenca->DisplayLabel = QStringLiteral("Diferença");
    diferenca->DisplayFormat = QStringLiteral("#,##0.00");
    // the grids show the number bold and the difference red and bold
    Nutilestilo::SetEstiloColuna(ds, QStringLiteral("TRANSCTB"), Nutilestilo::Estilo(true));
    Nutilestilo::SetEstiloColuna(ds, kDiferenca, Nutilestilo::Estilo(true, Nutilestilo::clVermelho));
}

void TVornDCLctoCtbTrans::nClientDataSetCalcFields(TnClientDataSet* ds)
{
    // Rounding comes before the zero test, so a gap of 0.004 counts as balanced. Debit 149.25
    // against credit 150.00 shows 0.75; the sign is dropped, so the column does not tell which
    // side is larger.
    const Decimal d = Nutil::RoundValor((ds->FieldByName(kDebito)->AsDecimal() - ds->FieldByName(kCredito)->AsDecimal()).Abs(), 2);
    TField* diferenca = ds->FieldByName(kDiferenca);
    if (d.IsZero())
        diferenca->Clear();
    else
        diferenca->SetAsDecimal(d);
}
