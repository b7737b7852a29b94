// Filling of the translation grid.
#include "core/plan/VornConfigurarIdiomaCarregarDataSetTraducao_U.h"

#include "host/core/Nutilinclusao_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"

#include <QHash>
#include <QScopeGuard>

using namespace VornConfigIdioma;

// Fills the translation dataset from one query that joins the plan's accounts to their language
// texts, folding the joined rows into one dataset row per account. The dataset must already be
// laid out with a pair of fields for each language in the cursor, because Executar resolves them
// by name before it reads. Each text goes to the cell and to its ORIGINAL twin, so a loaded row
// starts unmarked with both equal. Rows are appended without emptying the dataset first.
std::shared_ptr<ICarregarDataSetTraducao> TnConfigurarIdiomaCarregarDataSetTraducao::New(IConfigIdiomas& config)
{
    return std::make_shared<TnConfigurarIdiomaCarregarDataSetTraducao>(config);
}

void TnConfigurarIdiomaCarregarDataSetTraducao::Executar(const QString& filtro)
{
    TnClientDataSet& ds = *m_config.PegarDataSetTraducao();
    TnClientDataSet& idiomas = *m_config.PegarDataSetIdiomas();
    const QString chave = m_config.CampoChave();
    const QString conta = m_config.CampoConta();

    // the language fields by code, and the codes as a selection for the join
    QHash<int, std::pair<TField*, TField*>> campos;
    QVariantList codigos;
    for (idiomas.First(); !idiomas.Eof(); idiomas.Next()) {
        const int codigo = idiomas.FieldByName(kCodigoIdioma)->AsInteger();
        campos.insert(codigo, {ds.FieldByName(CampoIdioma(codigo)), ds.FieldByName(CampoOriginal(codigo))});
        codigos << codigo;
    }

    // one row per account and language held: the rows of an account come together
    QVariantMap params;
    // The language selection belongs to the join condition, not to the where clause: an account
    // without a text in these languages still comes back, once, with a null language.
    const QString sql =
        QStringLiteral("select P.%1, P.%2, P.TIPOCONTA, P.CLASSIFCONTA, P.DESCRCONTA, I.CODIGOIDIOMA, I.DESCRCONTA "
                       "from %3 P left join %4 I on I.%1 = P.%1 and I.%2 = P.%2")
            .arg(chave, conta, m_config.TabelaPlano(), m_config.TabelaIdioma())
        + Nutilinclusao::FilterInterval(Nutilvariants::MontarInclusao(codigos), QStringLiteral("I.CODIGOIDIOMA"), params)
        + QStringLiteral(" where 0 = 0") + FiltroInclusion(QStringLiteral("P.") + chave, filtro.trimmed(), params)
        + QStringLiteral(" order by P.%1, P.%2").arg(chave, conta);

    TField* alterado = ds.FieldByName(kAlterado);
    TField* fChave = ds.FieldByName(chave);
    TField* fConta = ds.FieldByName(conta);
    TField* tipo = ds.FieldByName(kTipoConta);
    TField* classif = ds.FieldByName(kClassifConta);
    TField* descr = ds.FieldByName(kDescrConta);
    TField* descrSep = ds.FieldByName(kDescrContaSep);
    // Set aside so that the posts of the load do not run the handler.
    auto antesPost = std::move(ds.BeforePost);
    ds.BeforePost = nullptr;
    ds.DisableControls();
    // Runs on an exception too: a row left half filled is cancelled before the controls and the
    // handler come back.
    const auto restaurar = qScopeGuard([&] {
        if (ds.State() != dsBrowse)
            ds.Cancel();
        ds.EnableControls();
        ds.BeforePost = std::move(antesPost);
    });
    auto c = ConexaoHost().ExecuteQuery(sql, params);
    bool aberta = false;
    QVariant chaveAtual, contaAtual;
    while (c->Next()) {
        const QVariant k = c->Value(0), a = c->Value(1);
        // With rows (10, language 1), (10, language 2), (11, null) the first opens account 10, the
        // second only fills another cell, and the third posts 10 and opens 11.
        if (!aberta || k != chaveAtual || a != contaAtual) {
            if (aberta)
                ds.Post();
            ds.Append();
            aberta = true;
            chaveAtual = k;
            contaAtual = a;
            alterado->SetAsInteger(0);
            fChave->SetValue(k);
            fConta->SetValue(a);
            tipo->SetValue(c->Value(2));
            const QString cl = c->Value(3).toString(), d = c->Value(4).toString();
            classif->SetAsString(cl.left(classif->Size()));
            // The classification takes part of the field's length, so a long description is cut
            // earlier here than in DESCRCONTASEP.
            descr->SetAsString((cl + QStringLiteral(" - ") + d).left(descr->Size()));
            descrSep->SetAsString(d.left(descrSep->Size()));
        }
        const QVariant idioma = c->Value(5);
        if (idioma.isNull())
            continue;
        // A code without fields yields a pair of null pointers, which the next test skips.
        const auto par = campos.value(idioma.toInt());
        if (!par.first)
            continue;
        const QString texto = c->Value(6).toString();
        par.first->SetAsString(texto);
        par.second->SetAsString(texto);
    }
    // An account is posted only when the next one begins, so the last one is still open here.
    if (aberta)
        ds.Post();
    ds.First();
}
