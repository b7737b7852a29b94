// Group statements query: the load step.
#include "entry/consolidation/nGrupoEmpConsultaDemonstCarregarPlano_U.h"

#include "entry/consolidation/VornGrupoEmpConsultaDemonstMapDataSet_U.h"
#include "entry/consolidation/nGrupoEmpConsultaDemonstDataSetPlano_U.h"
#include "entry/consolidation/nGrupoEmpConsultaDemonstFactory_U.h"
#include "host/framework/NFraProgresso_U.h"

using namespace grupodemonst;

namespace {
// Turns the balance runs of several periods into one statement dataset per company, with a value
// column for each period. Executar runs the balance step period by period, and Juntar copies each
// company's rows into that company's dataset, matching them by origin and account. When the last
// period is in, AplicarRegras passes every row's period values through AplicarRegraImpressao,
// which rewrites them or has the row deleted. The rules must wait for the last merge because they
// judge a row on all its periods together. FConfig, set at the start of Executar, supplies the
// periods to both helpers.
constexpr int kIndentacaoConta = 5;
}

std::shared_ptr<ICarregarPlano> TnGrupoEmpConsultaDemonstCarregarPlano::New()
{
    return std::make_shared<TnGrupoEmpConsultaDemonstCarregarPlano>();
}

// The dictionary that a balance run hands back is a raw pointer owned elsewhere, so its rows are
// copied into resultado while saldo is still alive. A period that returns null is skipped, and its
// columns stay empty.
std::shared_ptr<TnDicionarioDataSet> TnGrupoEmpConsultaDemonstCarregarPlano::Executar(const TConsultaDemonstConfig& config)
{
    FConfig = config;
    auto resultado = std::make_shared<TnDicionarioDataSet>();
    for (const TPeriodoSaldo& periodo : FConfig.PeriodoSaldoList) {
        // each period on its own run, released before the next one starts
        const std::shared_ptr<IProcessarSaldo> saldo = TnGrupoEmpConsultaDemonstFactory::New()->ProcessarSaldo()->DefinirConfig(FConfig);
        TnDicionarioDataSet* demonstracoes = saldo->Executar(periodo);
        if (!demonstracoes)
            continue;
        for (const auto& [codigo, cdsSaldoDemonst] : demonstracoes->Itens()) {
            // A company's dataset is made the first time any period brings that company, but with
            // the columns of all periods. A company missing from some periods therefore keeps
            // empty values there.
            if (!resultado->Find(codigo))
                resultado->Add(codigo, TnGrupoEmpConsultaDemonstFactory::New()
                                           ->DataSetPlano(FConfig.PeriodoSaldoList)
                                           ->CriarDataSet(codigo.toInt()));
            Juntar(*cdsSaldoDemonst, resultado->Item(codigo), periodo.IndexPeriodo);
        }
    }
    for (const auto& [codigo, cdsDemonstracao] : resultado->Itens()) {
        AplicarRegras(*cdsDemonstracao);
        // The sort moves from the merge key to classification and description, the order in which
        // the caller reads the rows.
        cdsDemonstracao->SetIndexFieldNames(QStringLiteral("ClassifConta;DescrConta"));
        TnFieldMapper::MapFree<TMapDemonstracao>(*cdsDemonstracao);
        cdsDemonstracao->First();
    }
    return resultado;
}

void TnGrupoEmpConsultaDemonstCarregarPlano::Juntar(TnClientDataSet& cdsSaldoDemonst, TnClientDataSet& cdsDemonstracao,
                                                     int indexPeriodo)
{
    // FindKey below passes its values in this order, so the index has to be set before the loop.
    cdsDemonstracao.SetIndexFieldNames(QStringLiteral("Origem;CodigoConta"));
    TMapDemonstracao& d = TnFieldMapper::MapearFields<TMapDemonstracao>(cdsDemonstracao);
    TField* const coluna = cdsDemonstracao.FieldByName(TnGrupoEmpConsultaDemonstDataSetPlano::ColunaPeriodo(indexPeriodo));
    auto s = TnFieldMapper::Mapear<TMapDemonstracaoSaldo>(cdsSaldoDemonst);
    for (cdsSaldoDemonst.First(); !cdsSaldoDemonst.Eof(); cdsSaldoDemonst.Next()) {
        if (FConfig.Progresso)
            FConfig.Progresso->SetTextoParcial(QStringLiteral("Carregando plano da demonstração contábil..."));
        // a debit line shows the opposite of its balance, so a reversed balance keeps its sign
        const Decimal saldo = s->Saldo->AsDecimal();
        // With Natureza 1, a balance of 150 goes in as -150 and one of -40 as 40; other natures
        // pass unchanged.
        const Decimal v = s->Natureza->AsInteger() == 1 ? -saldo : saldo;
        const int origem = s->Origem->AsInteger();
        // A row already brought by an earlier period gets just this period's column; its texts and
        // printing rule stay as first loaded. The value is set, not added, so a repeated key
        // within one period keeps the last balance.
        if (cdsDemonstracao.FindKey({origem, s->CodigoConta->AsFloat()})) {
            cdsDemonstracao.Edit();
            coluna->SetAsDecimal(v);
            cdsDemonstracao.Post();
            continue;
        }
        const QString classif = s->ClassifConta->AsString();
        // One space per character of the classification: "3.1.02" indents by 6, and an origin 2
        // row under the same classification by 11.
        const int recuo = int(classif.size()) + (origem == 2 ? kIndentacaoConta : 0);
        cdsDemonstracao.Append();
        d.Origem->SetAsInteger(origem);
        d.CodigoConta->SetAsFloat(s->CodigoConta->AsFloat());
        d.ClassifConta->SetAsString(classif);
        d.DescrConta->SetAsString(QString(recuo, QLatin1Char(' ')) + s->DescrConta->AsString());
        d.Imprimir->SetValue(s->Imprimir->Value());
        d.TipoSaldo->SetValue(s->TipoSaldo->Value());
        coluna->SetAsDecimal(v);
        // Marks top lines for the highlight: origin 1 with "3" gets 1, while "3.1" or any origin 2
        // row gets 0.
        d.CampoStyle->SetAsInteger(origem == 1 && !classif.contains(QLatin1Char('.')) ? 1 : 0);
        cdsDemonstracao.Post();
    }
}

// An empty value is tested as zero. Under rule 3, {100, -20, empty} keeps the row and becomes
// {100, 0, 0}; under rule 2 the empty value stays empty. An unknown rule, or a list with no
// values, returns false and so drops the row.
bool TnGrupoEmpConsultaDemonstCarregarPlano::AplicarRegraImpressao(int imprimir, std::vector<std::optional<Decimal>>& valores)
{
    const Decimal z;
    bool fica = false;
    for (std::optional<Decimal>& valor : valores) {
        const Decimal c = valor.value_or(z);
        switch (imprimir) {
        case 1: fica = true; break;
        case 2: fica |= c != z; break;
        case 3: fica |= c > z; if (c <= z) valor = z; break;
        case 4: fica |= c >= z; if (c < z) valor = z; break;
        case 5: fica |= c < z; if (c >= z) valor = z; break;
        case 6: fica |= c <= z; if (c > z) valor = z; break;
        case 7: fica = true; valor.reset(); break;
        default: break;
        }
    }
    return fica;
}

void TnGrupoEmpConsultaDemonstCarregarPlano::AplicarRegras(TnClientDataSet& cdsDemonstracao)
{
    std::vector<TField*> colunas;
    for (const TPeriodoSaldo& p : FConfig.PeriodoSaldoList)
        colunas.push_back(cdsDemonstracao.FieldByName(TnGrupoEmpConsultaDemonstDataSetPlano::ColunaPeriodo(p.IndexPeriodo)));
    TMapDemonstracao& d = TnFieldMapper::MapearFields<TMapDemonstracao>(cdsDemonstracao);
    cdsDemonstracao.First();
    while (!cdsDemonstracao.Eof()) {
        std::vector<std::optional<Decimal>> valores;
        for (TField* f : colunas)
            valores.push_back(f->IsNull() ? std::nullopt : std::optional<Decimal>(f->AsDecimal()));
        if (!AplicarRegraImpressao(d.Imprimir->AsInteger(), valores)) {
            // Delete leaves the cursor on the row that follows, so calling Next here would skip
            // that row.
            cdsDemonstracao.Delete();
            continue;
        }
        cdsDemonstracao.Edit();
        for (size_t i = 0; i < colunas.size(); ++i) {
            if (valores[i])
                colunas[i]->SetAsDecimal(*valores[i]);
            else
                colunas[i]->Clear();
        }
        cdsDemonstracao.Post();
        cdsDemonstracao.Next();
    }
}
