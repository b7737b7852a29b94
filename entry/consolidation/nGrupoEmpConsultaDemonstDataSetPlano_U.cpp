// Group statements query: the query dataset.
#include "entry/consolidation/nGrupoEmpConsultaDemonstDataSetPlano_U.h"

#include "entry/consolidation/nGrupoEmpresaConsultaBalancoDataSetModPadrao_U.h"
#include "host/core/Conversoes_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/Nutilsessao_U.h"

namespace {
// Builds the empty in-memory dataset that the load step fills for one company. Fixed fields come
// first, then one money field per period of the list given to the constructor, named by
// ColunaPeriodo so that the loader finds the same column from the period's index. Fields must all
// be added before CreateDataSet, and the grid options and row style are set on the finished
// dataset. The three format sections are for positive, negative and zero values, so a negative
// amount shows in parentheses.
const QString kFormatoValor = QStringLiteral("#,##0.00;(#,##0.00);#,##0.00");
}

std::shared_ptr<grupodemonst::IDataSetPlano> TnGrupoEmpConsultaDemonstDataSetPlano::New(const std::vector<TPeriodoSaldo>& periodos)
{
    return std::make_shared<TnGrupoEmpConsultaDemonstDataSetPlano>(periodos);
}

std::shared_ptr<TnClientDataSet> TnGrupoEmpConsultaDemonstDataSetPlano::CriarDataSet(int codigoEmpresa)
{
    // Company 12 gives the name "DataSetPlano12"; a code of 0 gives plain "DataSetPlano".
    cdsDemonstracao = std::make_shared<TnClientDataSetMem>(QStringLiteral("DataSetPlano")
                                                           + (codigoEmpresa > 0 ? QString::number(codigoEmpresa) : QString()));
    TnClientDataSet& ds = *cdsDemonstracao;
    const auto campo = [&ds](const char* nome, TFieldType tipo, int tamanho, const char* label, bool visivel) {
        TField* f = ds.AddField(QLatin1String(nome), tipo, tamanho);
        if (label)
            f->DisplayLabel = QString::fromUtf8(label);
        f->Visible = visivel;
        return f;
    };
    campo("Origem", ftSmallint, 0, nullptr, false);
    campo("CodigoConta", ftFloat, 0, "Conta Contábil", false);
    // the cloud grid shows neither the classification nor the style field
    const bool desktop = !Nutil::EhCloud();
    // With at most 30 characters here, the indentation takes up to 35 of the description's 135,
    // which leaves 100 for the text itself.
    campo("ClassifConta", ftString, 30, "Classificação", desktop);
    // the description follows its indentation (up to the classification's length and 5 more)
    campo("DescrConta", ftString, 135, "Descrição", true);
    campo("Imprimir", ftSmallint, 0, nullptr, false);
    campo("TipoSaldo", ftSmallint, 0, nullptr, false);
    campo("CampoStyle", ftSmallint, 0, nullptr, desktop);
    for (const TPeriodoSaldo& p : FPeriodoSaldoList) {
        TField* f = ds.AddField(ColunaPeriodo(p.IndexPeriodo), ftFMTBcd, 2, false, 18);
        f->DisplayLabel = QStringLiteral("Período de ") + DateToStr(p.DataInicial) + QStringLiteral(" à ") + DateToStr(p.DataFinal);
        f->DisplayFormat = kFormatoValor;
        f->Dicionario = QStringLiteral("DICVALORCONTABIL");
    }
    ds.CreateDataSet();
    // The loader appends, edits and deletes rows freely, and none of that needs a change log.
    ds.SetLogChanges(false);
    TnGrupoEmpresaConsultaBalancoDataSetModPadrao::OpcoesGrade(ds);
    Nutilestilo::SetCampoStyle(ds, QStringLiteral("CampoStyle"));
    // The "1" must match what the loader writes to CampoStyle for top lines.
    Nutilestilo::AddEstiloValor(ds, QStringLiteral("1"), Nutilestilo::Estilo(true, -1, Nutilestilo::clVerdeClaro));
    return cdsDemonstracao;
}
