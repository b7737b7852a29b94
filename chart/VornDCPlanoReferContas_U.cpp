// Lookup of the accounts of the referential plans.
#include "chart/VornDCPlanoReferContas_U.h"

#include "chart/VornAcoesOcultas_U.h"

namespace {
// the composed text holds the whole official code and description (30 + 4 + 100, read as 190)
constexpr int kLarguraDescricao = 190;
} // namespace

// Describes the PLANOREFERCONTAS query to the host: key, order, composed description, columns and
// menu entry all go into Descricao, from which the base class builds the menu action in
// GerarPrincAction.
TVornDCPlanoReferContas::TVornDCPlanoReferContas()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("PLANOREFERCONTAS");
    d.chave = QStringLiteral("CODIGOPLANOREFER;CODIGOCONTA");
    d.ordem = QStringLiteral("CODIGOPLANOREFER, CODIGOCONTA");
    d.caption = QStringLiteral("Contas do Plano Referencial");
    d.consulta = true;
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    // The code, four blanks and the description are joined under the column's own name: 1.01 and
    // Caixa give "1.01    Caixa". In standard SQL a null in either part makes the whole text null.
    d.select = QStringLiteral(
        "select t_t.CODIGOPLANOREFER, t_t.CODIGOCONTA, t_t.CLASSIFCONTAREFER, "
        "substr(t_t.CLASSIFCONTAREFER || '    ' || t_t.DESCRCONTA, 1, %1) as DESCRCONTA, "
        "t_t.DATAINICIAL, t_t.DATAFINAL, t_t.TIPOCONTA, t_t.CLASSIFCONTA from PLANOREFERCONTAS t_t")
                   .arg(kLarguraDescricao);
    // DESCRCONTA is marked NaoGravar because its value is the joined text; written back, it would
    // put the code inside the stored description. CLASSIFCONTAREFER is hidden because the joined
    // text already shows it.
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOPLANOREFER"), ftInteger, 0, QStringLiteral("Plano Referencial")).Oculto(),
        TnCampoCadastro(QStringLiteral("CODIGOCONTA"), ftLargeint, 0, QStringLiteral("Conta Referencial")),
        TnCampoCadastro(QStringLiteral("CLASSIFCONTAREFER"), ftString, 30, QStringLiteral("Classificação Referencial"))
            .Oculto(),
        TnCampoCadastro(QStringLiteral("DESCRCONTA"), ftString, kLarguraDescricao,
                        QStringLiteral("Classificação / Descrição"))
            .NaoGravar(),
        TnCampoCadastro(QStringLiteral("DATAINICIAL"), ftDate, 0, QStringLiteral("Data Inicial Validade")),
        TnCampoCadastro(QStringLiteral("DATAFINAL"), ftDate, 0, QStringLiteral("Data Final Validade")),
        TnCampoCadastro(QStringLiteral("TIPOCONTA"), ftSmallint, 0, QStringLiteral("Tipo"))
            .Itens(QStringLiteral("Sintética=1;Analítica=2")),
        TnCampoCadastro(QStringLiteral("CLASSIFCONTA"), ftString, 30, QStringLiteral("Classificação")),
    };
    d.menu.categoria = QStringLiteral("01 Cadastros\\03 Plano de Contas Outros\\000 Consulta");
    d.menu.caption = QStringLiteral("Contas do Plano Referencial");
}

std::vector<std::pair<QString, QString>> TVornDCPlanoReferContas::Indices()
{
    // DESCRCONTA starts with the classification, so the first index runs by code within each plan.
    // It compares text, not numbers: 1.10 comes before 1.2. The captions are those of the two
    // columns.
    return {{QStringLiteral("Classificação / Descrição"), QStringLiteral("CODIGOPLANOREFER;DESCRCONTA")},
            {QStringLiteral("Conta Referencial"), QStringLiteral("CODIGOCONTA")}};
}

void TVornDCPlanoReferContas::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // Measured before the base adds its entry, so that Ocultar starts at this class's own action.
    const int desde = lista.Count();
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde);
}
