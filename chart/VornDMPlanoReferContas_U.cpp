// Register of the accounts of a referential plan.
#include "chart/VornDMPlanoReferContas_U.h"

#include "chart/VornAcoesOcultas_U.h"
#include "host/classificacao/Nutilmascara_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/product/Wosfuncoes_U.h"

namespace {
const QString kPlano = QStringLiteral("CODIGOPLANOREFER");
const QString kConta = QStringLiteral("CODIGOCONTA");
const QString kTipo = QStringLiteral("TIPOCONTA");
const QString kClassif = QStringLiteral("CLASSIFCONTA");
} // namespace

// The plan is part of the key, so the same account code may occur in several plans. CLASSIFCONTA
// is the classification that takes the mask and the tree checks; CLASSIFCONTAREFER is stored as
// entered, up to 30 characters. DATAFINAL is optional, which leaves the validity open-ended.
TnDescricaoCadastro TVornDMPlanoReferContas::DescricaoContas()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("PLANOREFERCONTAS");
    d.chave = QStringLiteral("CODIGOPLANOREFER;CODIGOCONTA");
    d.ordem = QStringLiteral("CODIGOPLANOREFER, CODIGOCONTA");
    d.caption = QStringLiteral("Contas do Plano Referencial");
    d.campos = {
        TnCampoCadastro(kPlano, ftInteger, 0, QStringLiteral("Plano Referencial")).Requerido().Oculto(),
        TnCampoCadastro(kConta, ftLargeint, 0, QStringLiteral("Código da Conta"))
            .Requerido()
            .AutoNumerar()
            .Hint(QStringLiteral("Informe o código da conta do plano referencial")),
        TnCampoCadastro(QStringLiteral("CLASSIFCONTAREFER"), ftString, 30, QStringLiteral("Classificação Referencial"))
            .Requerido(),
        TnCampoCadastro(QStringLiteral("DESCRCONTA"), ftString, 100, QStringLiteral("Descrição")).Requerido(),
        TnCampoCadastro(QStringLiteral("DATAINICIAL"), ftDate, 0, QStringLiteral("Data Inicial Validade")).Requerido(),
        TnCampoCadastro(QStringLiteral("DATAFINAL"), ftDate, 0, QStringLiteral("Data Final Validade")),
        TnCampoCadastro(kTipo, ftSmallint, 0, QStringLiteral("Tipo"))
            .Requerido()
            .Itens(QStringLiteral("Sintética=1;Analítica=2"))
            .Pagina(QStringLiteral("Ordenação / Totalização")),
        TnCampoCadastro(kClassif, ftString, 30, QStringLiteral("Classificação"))
            .Requerido()
            .CaracteresValidos(QStringLiteral("0123456789."))
            .Pagina(QStringLiteral("Ordenação / Totalização")),
    };
    return d;
}

TVornDMPlanoReferContas::TVornDMPlanoReferContas()
{
    Descricao = DescricaoContas();
    Descricao.cadCons = QStringLiteral("VornDCPlanoReferContas");
    Descricao.tipoForm = Nutilform::TnTipoForm::CadPaginas;
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\03 Plano de Contas Outros");
    Descricao.menu.caption = QStringLiteral("Contas do Plano Referencial");
    Descricao.menu.indice = 30;
    // The checker gets its table and fields as text, and these names must match the ones in
    // DescricaoContas. CODIGOPLANOREFER is the outer key, so classifications are compared within
    // one plan.
    nClassification.Classificacao = QStringLiteral("CLASSIFCONTA");
    nClassification.TipoConta = QStringLiteral("TIPOCONTA");
    nClassification.ChaveEstrangeira = QStringLiteral("CODIGOPLANOREFER");
    nClassification.ChaveLocal = QStringLiteral("CODIGOCONTA");
    nClassification.NomeTabela = QStringLiteral("PLANOREFERCONTAS");
    nClassification.PrimeiroNivel1 = true;
    // Goes with MsgCom1NivelDevemSerTitulo below: an account at the first level has to be a title.
    nClassification.PrimeiroNivelAnalitico = false;
    nClassification.MsgTituloExistente = QStringLiteral("Conta existente!");
    nClassification.MsgFaltaTituloNivelAnterior = QStringLiteral("Falta conta título nivel anterior!");
    nClassification.MsgCom1NivelDevemSerTitulo = QStringLiteral("Contas c/ 1 nível devem ser Título!");
    nClassification.MsgFaltaTitulo = QStringLiteral("Falta conta título!");
    nClassification.MsgNaoEncontrada = QStringLiteral("Conta não encontrada!");
    nClassification.MsgAnaliticaSinteticaIgual = QStringLiteral("Classificação já existe para conta título!");
    nClassification.MsgComSubordinadasNoPlano = QStringLiteral("Conta com subordinadas no plano!");
    // Registers the address of a member, which is valid only as long as this register exists.
    AddComponent<TnClassification>(QStringLiteral("nClassification"), &nClassification);
}

void TVornDMPlanoReferContas::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    // Text entered in the classification passes through here before it is stored. The mask is
    // looked up first because the row may belong to another plan than the last one used; a plan
    // without a mask keeps the text as typed.
    Campo(kClassif)->OnSetText = [this](TField* f, const QString& texto) {
        CarregarMascara(Campo(kPlano)->AsInteger());
        f->SetValue(FMascaraPlano.isEmpty() ? texto : Nutil::FormatarClassificacao(FMascaraPlano, texto));
    };
}

void TVornDMPlanoReferContas::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    const int desde = lista.Count();
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde);
}

// Called before each use of the mask, so it must be cheap: moving through rows of plan 3 costs one
// query, and the next query comes with the first row of another plan. The initial -1 makes the
// first call load. A plan without a mask is remembered too, as an empty text.
void TVornDMPlanoReferContas::CarregarMascara(int plano)
{
    if (plano == m_planoMascara)
        return;
    FMascaraPlano = Nutildb::PegarValorCampo(QStringLiteral("PLANOREFERENCIAL"), QStringLiteral("MASCCLASSIF"),
                                             QStringLiteral("CODIGOPLANOREFER = :pPlano"), {{QStringLiteral("pPlano"), plano}})
                        .toString()
                        .trimmed();
    // Set only after the query, so a failed read leaves the old code in place and the next call
    // tries again.
    m_planoMascara = plano;
}

QString TVornDMPlanoReferContas::ClassifContaDoKeyUp(int tecla, const QString& texto)
{
    CarregarMascara(Campo(kPlano)->AsInteger());
    return Nutilmascara::ControlarDigitoClassificacao(tecla, texto, FMascaraPlano);
}

void TVornDMPlanoReferContas::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    const QDate inicial = Campo(QStringLiteral("DATAINICIAL"))->AsDate();
    const QDate final = Campo(QStringLiteral("DATAFINAL"))->AsDate();
    // The check needs both dates, so an empty end date passes. Equal dates pass as well, giving a
    // validity of one day; an end of 31 December against a start of 1 January of the next year is
    // refused.
    if (final.isValid() && inicial.isValid() && final < inicial)
        throw EnField(QStringLiteral("DATAFINAL"),
                      QStringLiteral("A data final da validade não pode ser anterior à data inicial!"));
}

void TVornDMPlanoReferContas::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    if (!form)
        return;
    // the editor's own key handler runs first, then the classification is laid on the plan's mask
    Nutilform::TnTeclaCampo anterior = form->OnKeyUpCampo(kClassif);
    // The previous handler is captured by value, since the form's own entry is replaced here, and
    // it may be empty. The lambda also holds this register, which therefore has to live as long as
    // the form can call it.
    form->SetOnKeyUpCampo(kClassif, [this, anterior](Nutilform::TnEditorCampo& editor, int tecla, int shift) {
        if (anterior)
            anterior(editor, tecla, shift);
        // Other keys leave the text and the cursor as they are, so the user can still move inside
        // the field.
        if (!Nutilmascara::TeclaClassificacao(tecla))
            return;
        editor.texto = ClassifContaDoKeyUp(tecla, editor.texto);
        // The mask can change the length of the text, so the old cursor position may no longer
        // fit; typing goes on at the end.
        editor.cursor = int(editor.texto.size());
    });
}

void TVornDMPlanoReferContas::Refresh()
{
    TnDMClientDataSet::Refresh();
    nClassification.Refresh();
}

// Must run before ChecarGravacao and CheckDelete: the checker is one object for all plans and
// would otherwise still be set to the plan of the previous call.
void TVornDMPlanoReferContas::FiltrarClassificacao(const QVariant& plano)
{
    nClassification.SetConnection(&ConexaoHost());
    nClassification.SetFieldFiltro(kPlano);
    nClassification.SetValorFiltro(plano);
}

void TVornDMPlanoReferContas::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    ds->FieldByName(kClassif)->ValidChars = QStringLiteral("0123456789.");
}

void TVornDMPlanoReferContas::nClientDataSetBeforeInsert(TnClientDataSet* ds)
{
    // The new row does not exist yet, so this takes the plan of the current row. The text and key
    // handlers check the plan again once the new row has its own.
    CarregarMascara(ds->FieldByName(kPlano)->AsInteger());
}

void TVornDMPlanoReferContas::nClientDataSetBeforeEdit(TnClientDataSet* ds)
{
    CarregarMascara(ds->FieldByName(kPlano)->AsInteger());
}

void TVornDMPlanoReferContas::nClientDataSetBeforePost(TnClientDataSet* ds)
{
    const QVariant plano = ds->FieldByName(kPlano)->Value();
    FiltrarClassificacao(plano);
    const QString classif = ds->FieldByName(kClassif)->AsString().trimmed();
    // The check takes the type counted from 0: synthetic 1 becomes 0 and analytic 2 becomes 1.
    const int nivel = ds->FieldByName(kTipo)->AsInteger() - 1;
    // The insert state tells a new account from a changed one. An exception raised here stops the
    // post, so the row is not written.
    nClassification.ChecarGravacao(ds->State() == dsInsert, classif, nivel, plano, ds->FieldByName(kConta)->Value(), kClassif);
}

void TVornDMPlanoReferContas::nClientDataSetAfterPost(TnClientDataSet* ds)
{
    // Done after the post, so a refused save leaves the checker's tree as it was.
    nClassification.Adicionar(ds->FieldByName(kClassif)->AsString().trimmed(), ds->FieldByName(kConta)->Value(),
                              ds->FieldByName(kTipo)->AsInteger());
}

void TVornDMPlanoReferContas::nClientDataSetBeforeDelete(TnClientDataSet* ds)
{
    // refusals come before the confirmation
    FiltrarClassificacao(ds->FieldByName(kPlano)->Value());
    const QVariant conta = ds->FieldByName(kConta)->Value();
    try {
        // Plan and account are given in the order of the table's key.
        nClassification.CheckDelete({ds->FieldByName(kPlano)->Value(), conta});
    } catch (const Exception& e) {
        // Rethrown with the same message but tied to the classification, so the refusal names a
        // field.
        throw EnField(kClassif, e.Message());
    }
    TnDMClientDataSet::nClientDataSetBeforeDelete(ds);
    // Comes after the base call, so when that call throws, the account stays in the checker's
    // tree.
    nClassification.SincroDeletar(conta);
}
