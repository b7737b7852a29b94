// Translation of the current account of a language grid.
#include "core/plan/VornConfigurarIdiomaTraduzirContaSelecionada_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/product/NTradutorTermo_U.h"

using namespace VornConfigIdioma;

// Translates one cell of the current row: Executar checks the column, sends the account's
// description to the translator and writes the answer without posting it. The dataset pointer is
// taken once, at construction, so the process must keep the same dataset while this object lives.
TVornConfigurarIdiomaTraduzirContaSelecionada::TVornConfigurarIdiomaTraduzirContaSelecionada(IConfigIdiomas& config)
    : m_config(config), m_dataSet(config.PegarDataSetTraducao())
{
}

std::shared_ptr<ITraduzirTemos> TVornConfigurarIdiomaTraduzirContaSelecionada::New(IConfigIdiomas& config)
{
    return std::make_shared<TVornConfigurarIdiomaTraduzirContaSelecionada>(config);
}

void TVornConfigurarIdiomaTraduzirContaSelecionada::Executar(const QString& campo)
{
    // An ORIGINAL twin, a column of another kind and an unknown field are refused with the same
    // message.
    TField* destino = EhCampoIdioma(campo) ? m_dataSet->FindField(campo) : nullptr;
    if (!destino)
        throw Exception(kSemColunaIdioma);
    if (!m_dataSet->Active() || m_dataSet->IsEmpty())
        return;
    const QString traducao = Ntradutortermo::Traduzir(m_dataSet->FieldByName(kDescrContaSep)->AsString());
    // Without an answer the row is not even put into edit.
    if (traducao.isEmpty())
        return;
    if (m_dataSet->State() != dsEdit && m_dataSet->State() != dsInsert)
        m_dataSet->Edit();
    destino->SetAsString(traducao.left(destino->Size()));
}
