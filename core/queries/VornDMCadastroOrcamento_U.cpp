// Base of the budget registers.
#include "core/queries/VornDMCadastroOrcamento_U.h"

#include "core/queries/VornDMTipoOrcamento_U.h"

#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFormVisual_U.h"

// Builds the column list shared by the two budget tables and gives both registers a button that
// opens their duplication process. CamposOrcamento is static because the registers' static
// descriptions call it, and the consultations use those descriptions without creating a register.
// The button's handler ends in actDuplicarExcluirOrcamentos, which opens the class whose name the
// derived constructor stored.
std::vector<TnCampoCadastro> TVornDMCadastroOrcamento::CamposOrcamento(bool gerencial, const QString& data,
                                                                       const QString& valor, const QString& hintValor)
{
    TLookupCadastro conta;
    conta.Cadastro = QStringLiteral("TVornDMPlanoEspec");
    conta.DataSetNome = QStringLiteral("TVornDCPlanoEspec");
    // Company and account are matched together, so the same account code in two companies finds
    // each company's own description.
    conta.KeyFields = QStringLiteral("CODIGOEMPRESA;CONTACTB");
    conta.ResultField = QStringLiteral("DESCRCONTA");
    std::vector<TnCampoCadastro> c = {
        TnCampoCadastro(QStringLiteral("CODIGOEMPRESA"), ftSmallint, 0, QStringLiteral("Empresa")).Requerido().Oculto(),
        TnCampoCadastro(QStringLiteral("CODIGOESTAB"), ftSmallint, 0, QStringLiteral("Filial"))
            .Requerido()
            .SomenteLeitura()
            .Dicionario(QStringLiteral("CODIGOESTAB")),
        TnCampoCadastro(QStringLiteral("CODIGOTIPOORCAM"), ftSmallint, 0, QStringLiteral("Tipo Orçamento"))
            .Requerido()
            .Dicionario(QStringLiteral("CODIGOTIPOORCAM"))
            .Lookup(TVornDMTipoOrcamento::LookupTipo())
            .Vinculo(QStringLiteral("TIPOORCAMENTO"), QStringLiteral("CODIGOEMPRESA;CODIGOTIPOORCAM"),
                     QStringLiteral("Tipo de Orçamento")),
        TnCampoCadastro(QStringLiteral("CODIGOMOEDA"), ftSmallint, 0, QStringLiteral("Moeda"))
            .Requerido()
            .Dicionario(QStringLiteral("CODIGOMOEDA")),
        TnCampoCadastro(QStringLiteral("CONTACTB"), ftLargeint, 0, QStringLiteral("Conta Contábil"))
            .Requerido()
            .Dicionario(QStringLiteral("CONTACTB"))
            .Lookup(conta)
            .Vinculo(QStringLiteral("PLANOESPEC"), QStringLiteral("CODIGOEMPRESA;CONTACTB"), QStringLiteral("Conta Contábil")),
    };
    // The cost centre goes in between account and date, which keeps the columns in the order of
    // the managerial key. The accounting list ends up with seven columns and the managerial one
    // with eight.
    if (gerencial) {
        TLookupCadastro centro;
        // Unlike the account lookup, this one names the consultation class directly and sets no
        // DataSetNome.
        centro.Cadastro = QStringLiteral("TVornDCCentroCusto");
        centro.KeyFields = QStringLiteral("CODIGOEMPRESA;CODIGOCENTROCUSTO");
        centro.ResultField = QStringLiteral("DESCRCENTROCUSTO");
        c.push_back(TnCampoCadastro(QStringLiteral("CODIGOCENTROCUSTO"), ftLargeint, 0, QStringLiteral("Centro de Custo"))
                        .Requerido()
                        .Dicionario(QStringLiteral("CODIGOCENTROCUSTO"))
                        .Lookup(centro)
                        .Vinculo(QStringLiteral("CENTROCUSTO"), QStringLiteral("CODIGOEMPRESA;CODIGOCENTROCUSTO"),
                                 QStringLiteral("Centro de Custo")));
    }
    // Date and value names are parameters because the tables differ: DATAORCAM in one,
    // DATAORCAMGER in the other.
    c.push_back(TnCampoCadastro(data, ftDate, 0, QStringLiteral("Data")).Requerido());
    // Precision 18 with 2 decimals leaves 16 digits before the decimal point.
    c.push_back(TnCampoCadastro(valor, ftFMTBcd, 2, QStringLiteral("Valor"))
                    .Precisao(18)
                    .Requerido()
                    .Formato(QStringLiteral("#,##0.00"))
                    .Hint(hintValor));
    return c;
}

void TVornDMCadastroOrcamento::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    // With no form, or one that is not visual, there is no toolbar to extend. The base
    // configuration has already run by then.
    if (!form || !Nutilform::EhFrmVisual(form))
        return;
    // The handler captures this register, so the register has to live as long as the button can be
    // pressed.
    Nutilform::CriarToolButtonAcao(form, QStringLiteral("actDuplicarExcluirOrcamentos"),
                                   QStringLiteral("Duplicar / Excluir Orçamentos"),
                                   QStringLiteral("Duplicar / Excluir orçamentos contábeis entre filiais e períodos"),
                                   QStringLiteral("F6"), -1, [this](TnAction&) { actDuplicarExcluirOrcamentos(); });
}

// Uses the name stored at construction, so one body serves both registers: the accounting one
// opens TVornDPDuplicarOrcamentoCtb, the managerial one TVornDPDuplicarOrcamentoGer.
void TVornDMCadastroOrcamento::actDuplicarExcluirOrcamentos()
{
    // the host opens a class by name; its tag is a number, so the name tag stays with the register
    Nutilform::ShowForm(m_processo);
}
