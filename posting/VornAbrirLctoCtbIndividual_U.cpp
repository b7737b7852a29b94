// One posted entry opened from a query in the journal-entry register.
#include "posting/VornAbrirLctoCtbIndividual_U.h"

#include "posting/VornDMLctoCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QScopeGuard>

namespace VornAbrirLctoCtbIndividual {

namespace {
const QString kClasse = QStringLiteral("TVornDMLctoCtb");
const QString kSufixo = QStringLiteral("Individual");
const QString kChave = QStringLiteral("CHAVELCTOCTB");
} // namespace

bool EmpresaLogadaConfere(int empresa)
{
    if (int(Nutilproduto::TextoParaInt64(ExternalVar(QStringLiteral("gCodigoEmpresa")).trimmed(), 0)) == empresa)
        return true;
    nMessageDlg(QStringLiteral("A empresa logada difere da empresa que esta tentando acessar os lançamentos contábeis, "
                               "favor alterar a Empresa logada."),
                TnTipoDlg::Informacao, {QStringLiteral("Ok")});
    return false;
}

bool Abrir(int empresa, qint64 chave, bool novo, const std::function<void(TnClientDataSet&)>& depois)
{
    // a key of another company would open (and let the user change) an entry of the logged one
    if (!EmpresaLogadaConfere(empresa))
        return false;
    auto* dm = dynamic_cast<TVornDMLctoCtb*>(Nutilform::CriarDM(kClasse, nullptr, kSufixo));
    if (!dm)
        throw Exception(QStringLiteral("O cadastro de lançamentos contábeis não está disponível."));
    auto liberar = qScopeGuard([&] {
        if (novo)
            dm->SetAcessoMenu(true);
        Nutilform::DestruirDM(kClasse, kSufixo);
        SelecaoAtual().Delete(kChave);
    });
    dm->SetVerificaSelecaoManual(QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB"));
    dm->SetModoFetch(0);
    SelecaoAtual().Add(kChave, chave);
    dm->Abrir();
    TnClientDataSet& lcto = *dm->nClientDataSet;
    if (novo) {
        lcto.Append();
        dm->SetAcessoMenu(false);
    }
    Nutilform::TnForm* form = dm->Form() ? dm->Form() : dm->CriarForm();
    if (novo) {
        for (const char* campo : {"CHAVELCTOCTB", "TRANSCTB", "CODIGOLOTECTB"})
            if (TField* f = lcto.FindField(QLatin1String(campo)))
                f->Clear();
        auto definir = [&](const char* campo, const QString& v) {
            if (TField* f = lcto.FindField(QLatin1String(campo)))
                f->SetAsString(v);
        };
        definir("CODIGOORIGLCTOCTB", QStringLiteral("CB"));
        definir("LCTOCONCILDEB", QStringLiteral("0"));
        definir("LCTOCONCILCRED", QStringLiteral("0"));
        definir("CHAVEORIGEM", QString());
        // the entry screen shows "Inserindo" in green from its dataset's insert state
    }
    if (form) {
        // the typed row saved or cancelled too
        form->ConfigurarActionForm(Nutilform::nafEdit | Nutilform::nafDelete | Nutilform::nafInsert | Nutilform::nafPost
                                   | Nutilform::nafCancel);
        form->SetMaximizado(true);
        Nutilform::ShowFormModal(dm);
    }
    if (depois)
        depois(lcto);
    return true;
}

} // namespace VornAbrirLctoCtbIndividual
