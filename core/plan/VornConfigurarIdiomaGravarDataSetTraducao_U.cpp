// Saving of the translation grid.
#include "core/plan/VornConfigurarIdiomaGravarDataSetTraducao_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/db/BlockCommand_U.h"
#include "host/db/NDMConexao_U.h"

#include <QScopeGuard>

#include <vector>

using namespace VornConfigIdioma;

// Saves the marked rows of the translation grid in two passes over the dataset. The first runs the
// statements inside one transaction and remembers each row's bookmark; the second, after the
// commit, goes back to those rows, copies the cells to their ORIGINAL twins and clears the marks.
// A failure before the commit therefore leaves the marks as they were, and the save can be
// repeated. Guards bring back the handler, the controls, the position and the connection's
// savepoint setting on any exit.
std::shared_ptr<IGravarDataSetTraducao> TnConfigurarIdiomaGravarDataSetTraducao::New(IConfigIdiomas& config)
{
    return std::make_shared<TnConfigurarIdiomaGravarDataSetTraducao>(config);
}

void TnConfigurarIdiomaGravarDataSetTraducao::Executar()
{
    TnClientDataSet& ds = *m_config.PegarDataSetTraducao();
    TnClientDataSet& idiomas = *m_config.PegarDataSetIdiomas();
    const QString tabela = m_config.TabelaIdioma();
    const QString chave = m_config.CampoChave();
    const QString conta = m_config.CampoConta();
    struct Idioma { int codigo; TField* campo; TField* original; };
    std::vector<Idioma> lista;
    for (idiomas.First(); !idiomas.Eof(); idiomas.Next()) {
        const int codigo = idiomas.FieldByName(kCodigoIdioma)->AsInteger();
        lista.push_back({codigo, ds.FieldByName(CampoIdioma(codigo)), ds.FieldByName(CampoOriginal(codigo))});
    }
    TField* alterado = ds.FieldByName(kAlterado);
    TField* fChave = ds.FieldByName(chave);
    TField* fConta = ds.FieldByName(conta);
    const QString excluir = QStringLiteral("delete from %1 where %2 = :chave and %3 = :conta and CODIGOIDIOMA = :idioma")
                                .arg(tabela, chave, conta);

    // The second pass posts rows itself, and those posts must not run the handler.
    auto antesPost = std::move(ds.BeforePost);
    ds.BeforePost = nullptr;
    ds.DisableControls();
    const TBookmark posicao = ds.GetBookmark();
    const auto restaurar = qScopeGuard([&] {
        // The bookmark is tested because there may be no row to return to.
        if (ds.BookmarkValid(posicao))
            ds.GotoBookmark(posicao);
        ds.EnableControls();
        ds.BeforePost = std::move(antesPost);
    });

    std::vector<TBookmark> gravadas;
    TnDMConexao& con = ConexaoHost();
    // all or nothing: no statement is retried inside the save, so none needs a savepoint of its own
    const bool savepoints = con.SavepointPorComando();
    // Declared before the transaction guard, so it is destroyed after it: the connection's setting
    // comes back only once the transaction has ended.
    const auto restaurarSavepoints = qScopeGuard([&] { con.SetSavepointPorComando(savepoints); });
    con.SetSavepointPorComando(false);
    GuardaTransacao transacao(con);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (alterado->AsInteger() != 1)
            continue;
        const int valorChave = fChave->AsInteger();
        const qint64 valorConta = fConta->AsLargeInt();
        // A marked row has all its languages written, not just the cells that changed.
        for (const Idioma& i : lista) {
            const QString texto = i.campo->AsString().trimmed();
            // A cell of blanks counts as no translation: "  " deletes the stored text, and
            // deleting one that was never stored does nothing, while " Caixa " is stored as
            // "Caixa".
            if (texto.isEmpty())
                con.ExecuteDirect(excluir, {{QStringLiteral("chave"), valorChave},
                                            {QStringLiteral("conta"), valorConta},
                                            {QStringLiteral("idioma"), i.codigo}});
            else
                TMergeUpsert(tabela, {chave, conta, kCodigoIdioma})
                    .Campo(chave, valorChave)
                    .Campo(conta, valorConta)
                    .Campo(kCodigoIdioma, i.codigo)
                    .Campo(kDescrConta, texto.left(50))
                    .Executar(con);
        }
        // Only noted here; clearing the mark now would lose it if a later row failed.
        gravadas.push_back(ds.GetBookmark());
    }
    transacao.Commit();

    // committed: the rows saved now hold their saved texts as loaded ones, unmarked
    for (TBookmark b : gravadas) {
        ds.GotoBookmark(b);
        ds.Edit();
        alterado->SetAsInteger(0);
        for (const Idioma& i : lista)
            i.original->SetValue(i.campo->Value());
        ds.Post();
    }
}
