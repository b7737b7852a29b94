// Register of an account's activity apportionment.
#include "chart/VornDMAtivDiferencPLEspecRateio_U.h"

#include "chart/VornAcoesOcultas_U.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "posting/VornServicoAtividade_U.h"

namespace {
// Keeps the shares of an account among its activities between 0 and 100 % in total. Before a row
// is saved, ValidarDado works out the value it replaces and passes both to ValidarPercentual,
// which adds up the stored rows of the account and throws on the percentage field when a rule
// fails. After a post, the data TServicoAtividade holds is dropped.
const QString kPercentual = QStringLiteral("PERCENTUAL");
} // namespace

TnDescricaoCadastro TVornDMAtivDiferencPLEspecRateio::DescricaoRateio()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("ATIVDIFERENCPLESPECRATEIO");
    d.chave = QStringLiteral("CODIGOEMPRESA;CONTACTB;CODIGOATIVDIF");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CONTACTB, CODIGOATIVDIF");
    d.caption = QStringLiteral("Atividades - Rateio");
    // The key includes the company, so the description found is that of the same company's
    // activity.
    TLookupCadastro atividade;
    atividade.Cadastro = QStringLiteral("TVornDCAtivDiferenc");
    atividade.KeyFields = QStringLiteral("CODIGOEMPRESA;CODIGOATIVDIF");
    atividade.ResultField = QStringLiteral("DESCRATIVDIF");
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOEMPRESA"), ftSmallint).Requerido().Oculto(),
        TnCampoCadastro(QStringLiteral("CONTACTB"), ftLargeint).Requerido().Oculto(),
        TnCampoCadastro(QStringLiteral("CODIGOATIVDIF"), ftLargeint, 0, QStringLiteral("Atividade"))
            .Requerido()
            .Lookup(atividade)
            .Vinculo(QStringLiteral("ATIVDIFERENC"), QStringLiteral("CODIGOEMPRESA;CODIGOATIVDIF"),
                     QStringLiteral("Atividade")),
        TnCampoCadastro(kPercentual, ftFMTBcd, 2, QStringLiteral("Percentual "))
            .Precisao(18)
            .Formato(QStringLiteral("#.00"))
            .Hint(QStringLiteral("Informe o percentual da receita refente a atividade selecionada")),
    };
    return d;
}

TVornDMAtivDiferencPLEspecRateio::TVornDMAtivDiferencPLEspecRateio()
{
    // Only what the register alone needs is added here; table, key, order and fields stay in the
    // shared description.
    Descricao = DescricaoRateio();
    Descricao.cadCons = QStringLiteral("VornDCAtivDiferencPLEspecRateio");
    Descricao.selecao = QStringLiteral("CodigoEmpresa");
    Descricao.tipoForm = Nutilform::TnTipoForm::CadGrid;
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\20 Atividades");
    Descricao.menu.caption = QStringLiteral("Atividades - Rateio");
    Descricao.menu.indice = 10;
}

void TVornDMAtivDiferencPLEspecRateio::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    const int desde = lista.Count();
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde);
}

void TVornDMAtivDiferencPLEspecRateio::ValidarPercentual(int empresa, qint64 conta, const Decimal& novo,
                                                          const Decimal& anterior, bool insercao)
{
    // a negative share would lower the sum and let the other rules pass 100 %
    if (novo < Decimal())
        throw EnField(kPercentual, QStringLiteral("O percentual da atividade não pode ser negativo."));
    // The sum is read from the database and covers all activities of the account, on an edit the
    // stored value of the row itself too. A row without a percentage counts as 0.
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select sum(coalesce(PERCENTUAL, 0)) from ATIVDIFERENCPLESPECRATEIO "
                       "where CODIGOEMPRESA = :pEmpresa and CONTACTB = :pConta"),
        QVariantMap{{QStringLiteral("pEmpresa"), empresa}, {QStringLiteral("pConta"), conta}});
    const Decimal soma = c->Next() ? Decimal::FromVariant(c->Value(0)) : Decimal();
    const Decimal cem = Decimal::FromText(u"100");
    // Gives a full account its own message, and also stops a new row of 0 %, which the next test
    // would let through (100 + 0 - 0).
    if (insercao && soma == cem)
        throw EnField(kPercentual, QStringLiteral("Esta conta já apresenta 100% do seu valor rateado entre as atividades."));
    // The old share is taken out before the new one counts. With 60 and 40 stored, changing 40 to
    // 30 gives 100 + 30 - 40 = 90 and passes; 45 gives 105 and is refused. Exactly 100 is
    // accepted.
    if (soma + novo - anterior > cem)
        throw EnField(kPercentual, QStringLiteral("Não é permitido ratear mais de 100% do valor da conta."));
}

void TVornDMAtivDiferencPLEspecRateio::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    const bool insercao = nClientDataSet->State() == dsInsert;
    TField* p = Campo(kPercentual);
    // A new row has nothing in the stored sum, so it must subtract 0.
    const Decimal anterior = insercao ? Decimal() : Decimal::FromVariant(p->OldValue());
    ValidarPercentual(Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger(), Campo(QStringLiteral("CONTACTB"))->AsLargeInt(),
                      p->AsDecimal(), anterior, insercao);
}

void TVornDMAtivDiferencPLEspecRateio::nClientDataSetAfterPost(TnClientDataSet*)
{
    // the next entry reads the new rules
    TServicoAtividade::LimparDados();
}
