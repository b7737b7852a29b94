// Consultation of accounting transactions.
#include "entry/consultations/VornDCLctoCtbTransacaoCtb_U.h"

#include "entry/consultations/VornConsultaLctoCtb_U.h"

using VornConsultaLctoCtb::CampoConsulta;

// Lists the transactions that journal entries carry, for a company and period. The constructor
// describes query, selection and fields and stores them in Descricao, with no key, register or
// page size of its own. AfterConstruction runs the base step and then turns off the change log.
TVornDCLctoCtbTransacaoCtb::TVornDCLctoCtbTransacaoCtb()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("LCTOCTB");
    // Distinct folds entries together: two entries of transaction 1 in branch 1 on the same day
    // give one row, and a third in branch 2 gives another. Entries without a transaction are
    // skipped.
    d.select = QStringLiteral(
        "select distinct L.CODIGOEMPRESA, L.TRANSCTB, L.CODIGOESTAB, L.DATALCTOCTB from LCTOCTB L "
        "where L.transctb is not null order by L.CODIGOEMPRESA, L.TRANSCTB");
    d.selecao = QStringLiteral("CodigoEmpresa;DataLctoCtb_MAIORIGUAL;DataLctoCtb_MENORIGUAL");
    // All four columns take part because only together do they tell one row from another.
    d.ordem = QStringLiteral("CODIGOEMPRESA, TRANSCTB, CODIGOESTAB, DATALCTOCTB");
    d.caption = QStringLiteral("Transações Contábeis");
    d.consulta = true;
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu = VornConsultaLctoCtb::Menu(QStringLiteral("02 Movimentos\\00 Consultas"), QStringLiteral("Transações Contábeis"));
    auto& c = d.campos;
    c.push_back(CampoConsulta("CODIGOEMPRESA", ftSmallint).Oculto().Dicionario(QStringLiteral("CODIGOEMPRESA")));
    c.push_back(CampoConsulta("TRANSCTB", ftLargeint, 0, "Transação").Hint(QStringLiteral("Transação Contábil")));
    c.push_back(CampoConsulta("CODIGOESTAB", ftSmallint).Dicionario(QStringLiteral("CODIGOESTAB")));
    c.push_back(CampoConsulta("DATALCTOCTB", ftDate, 0, "Data Transação").Formato(QStringLiteral("dd/mm/yyyy"))
                    .Hint(QStringLiteral("Data da transação contábil")));
    Descricao = d;
}

Nutilform::TnClassInfo TVornDCLctoCtbTransacaoCtb::InfoClasse()
{
    return Nutilform::ClassInfoConsulta<TVornDCLctoCtbTransacaoCtb>("TVornDCLctoCtbTransacaoCtb");
}

void TVornDCLctoCtbTransacaoCtb::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    nClientDataSet->SetLogChanges(false);
}
