// Batch register: checks of the date range and of the company's use of batches, the dates
// of a batch with origin and entries, and the refusal to delete a batch that holds entries.
#include "core/processing/VornDMLoteCtb_U.h"

#include "core/processing/VornDPLoteCtbLctos_U.h"

#include "core/processing/VornPeriodoCtb_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/VornsfuncoesLote_U.h"
#include "host/product/Woconsts_U.h"

#include <QScopeGuard>

#include <memory>

namespace {
// Refuses batches whose dates are reversed or whose company does not use batches, and guards their
// deletion at two moments. A new row gets its company from the selection first, and then its
// number and open state. On save, ValidarDado runs the base checks, the date order, UsaLote and
// the lock on the dates, in that order. A deletion is checked on screen before the user is asked,
// and again while the change is being applied, both through ChecarSemLancamentos. The F6 action
// hands the current batch to a modal list of its entries.
const QString kChave = QStringLiteral("CODIGOEMPRESA;CODIGOLOTECTB");
// True while the batch has no entries. It is the whole enabling rule of both dates, and one of the
// two conditions on the origin field.
const QString kSemLancamentos = QStringLiteral("NOT(EXTERNO(\"PEGARTEMLOTECTB\", [CODIGOEMPRESA, CODIGOLOTECTB]))");

TnCampoCadastro Def(const char* nome, TFieldType tipo, int tamanho = 0, const char* caption = "")
{
    return TnCampoCadastro(QString::fromLatin1(nome), tipo, tamanho, QString::fromUtf8(caption));
}
} // namespace

QString TVornDMLoteCtb::MsgLoteComLancamentos()
{
    return QStringLiteral("Não foi possível excluir o lote!\nO lote possui lançamentos contábeis. Exclua os lançamentos "
                          "pelo cadastro de lançamentos antes de excluir o lote.");
}

TnDescricaoCadastro TVornDMLoteCtb::DescricaoLote()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("LOTECTB");
    d.chave = kChave;
    d.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOLOTECTB");
    d.caption = QStringLiteral("Lote de Lançamento");
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.cadCons = QStringLiteral("TVornDCLoteCtb");
    d.relatorios = {QStringLiteral("VornRRLoteCtb")};
    auto& c = d.campos;
    c.push_back(Def("CODIGOEMPRESA", ftSmallint, 0, "Empresa").Requerido().Oculto());
    c.push_back(Def("CODIGOLOTECTB", ftInteger, 0, "Lote").Requerido().AutoNumerar()
                    .Restricao(QStringLiteral("CODIGOLOTECTB >= 1 AND CODIGOLOTECTB <= 999999999"),
                               QStringLiteral("Código do lote inválido!")));
    // Two conditions must hold for the origin to be editable: the company's settings let it be
    // informed, and the batch has no entries yet.
    c.push_back(Def("CODIGOORIGLCTOCTB", ftFixedChar, 2, "Origem").Dicionario(QStringLiteral("CODIGOORIGLCTOCTB"))
                    .RegraHabilitado(QStringLiteral("AND([EXTERNO(\"EMPRESAINFORMAORIGEM\", [CODIGOEMPRESA]), ")
                                     + kSemLancamentos + QStringLiteral("])")));
    c.push_back(Def("DESCRLOTECTB", ftString, 30, "Descrição").Requerido()
                    .Hint(QStringLiteral("Informe uma descrição para identificar o lote")));
    c.push_back(Def("DATAINICIALLOTECTB", ftDate, 0, "Data Inicial").Requerido().RegraHabilitado(kSemLancamentos)
                    .Hint(QStringLiteral("Data inicial para digitação de lançamentos")));
    c.push_back(Def("DATAFINALLOTECTB", ftDate, 0, "Data Final").Requerido().RegraHabilitado(kSemLancamentos)
                    .Hint(QStringLiteral("Data final para digitação de lançamentos")));
    c.push_back(Def("VALORLOTECTB", ftFMTBcd, 2, "Valor").Precisao(18).Requerido()
                    .Formato(QStringLiteral("#,##0.00")).Hint(QStringLiteral("Informe o valor total do lote")));
    c.push_back(Def("SITUACAOLOTECTB", ftFixedChar, 1, "Situação").Requerido()
                    .Itens(QStringLiteral("Aberto=0;Fechado=1"))
                    .Hint(QStringLiteral("Informe a situação do lote, quando a situação é igual a fechado não aceita "
                                         "mais lançamentos contábeis")));
    return d;
}

TVornDMLoteCtb::TVornDMLoteCtb()
{
    // The shared description carries no menu data, so another user of DescricaoLote does not
    // inherit this menu entry; it is added to this instance's copy only.
    Descricao = DescricaoLote();
    Descricao.menu.categoria = QStringLiteral("01 Cadastros");
    Descricao.menu.caption = QStringLiteral("Lote de Lançamento");
    Descricao.menu.indice = 4;
    Descricao.menu.atalho = QStringLiteral("Shift+Ctrl+T");
    Descricao.menu.imagem = 110;
}

void TVornDMLoteCtb::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    TField* codigo = Campo(QStringLiteral("CODIGOLOTECTB"));
    // Hooked after the base AfterConstruction, because the handler is assigned to a field object
    // that Campo must already be able to find.
    codigo->OnChange = [this](TField* f) { nClientDataSetCODIGOLOTECTBDefIntChange(f); };
}

void TVornDMLoteCtb::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    GerarActionMenu(lista, Descricao.menu, onExecute);
}

QString TVornDMLoteCtb::ChavePrimaria() { return kChave; }

bool TVornDMLoteCtb::UsaLote()
{
    const int empresa = VornPeriodoCtb::EmpresaDaLinha(*this);
    // The answer is kept for the last company asked about, so validating several rows of one
    // company costs one query. A change to the settings is not noticed by this instance until a
    // row of another company has been read in between.
    if (empresa != FEmpresaUsaLote) {
        // Only the second column, UTILLOTE, decides here. A value of "1" means yes and "0" means
        // no, while a company without a settings row gives a list shorter than 2 and counts as
        // yes.
        const QVariantList r = Nutilproduto::PegarLinha(
            QStringLiteral("select INFORMAORIGEMLCTOCTB, UTILLOTE from CFGEMPRESACTB where CODIGOEMPRESA = ?"), {empresa});
        // no configuration row, or no value, counts as using batches
        FUsaLote = r.size() < 2 || r[1].isNull() || r[1].toString().trimmed() == QLatin1String("1");
        FEmpresaUsaLote = empresa;
    }
    return FUsaLote;
}

void TVornDMLoteCtb::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    if (!form)
        return;
    TnAction* consultar = form->AddAcao(QStringLiteral("actLoteCtbLctos"), QStringLiteral("Consultar Lote"),
                                        [this](TnAction&) { actLoteCtbLctosExecute(); });
    consultar->Hint = QStringLiteral("Lançamentos e Saldos do Lote");
    consultar->ShortCut = QStringLiteral("F6");
    consultar->ImageIndex = 159;
    form->CriarToolButton(consultar->Name, consultar->Caption, consultar->Hint);
}

void TVornDMLoteCtb::ConfigurarCampo(TField* campo) { TnDMClientDataSet::ConfigurarCampo(campo); }

void TVornDMLoteCtb::ConfigurarAutoValor(TnDM* sender) { TnDMClientDataSet::ConfigurarAutoValor(sender); }

void TVornDMLoteCtb::nClientDataSetAfterInsert(TnClientDataSet*)
{
    // the company comes from the selection; the batch code is numbered within it
    TField* empresa = Campo(QStringLiteral("CODIGOEMPRESA"));
    // The company is filled before the number is requested, since the key is company plus batch
    // and the numbering depends on it. A company already in the row is kept.
    if (empresa->IsNull() && SelecaoAtual().Existe(QStringLiteral("CodigoEmpresa")))
        TnSetValorManut(empresa, SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")));
    DMAutoIncrementarCheck(Campo(QStringLiteral("CODIGOLOTECTB")));
    if (TField* s = Campo(QStringLiteral("SITUACAOLOTECTB")); s->IsNull())
        TnSetValorManut(s, QStringLiteral("0"));
}

void TVornDMLoteCtb::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    TField* inicio = Campo(QStringLiteral("DATAINICIALLOTECTB"));
    TField* fim = Campo(QStringLiteral("DATAFINALLOTECTB"));
    // Equal dates pass, so a batch may cover one day: 10/03 to 10/03 is accepted, 11/03 to 10/03
    // is refused on the final date.
    if (inicio->AsDate() > fim->AsDate())
        throw EnField(fim->FieldName(), Woconsts::VornSValidarData());
    if (!UsaLote())
        throw EnField(QStringLiteral("CODIGOLOTECTB"), Woconsts::VornSEmpresaNaoUsaLote());
    // A batch without an origin ends its validation here, so the lock on the dates below concerns
    // batches that have one.
    if (Campo(QStringLiteral("CODIGOORIGLCTOCTB"))->IsNull())
        return;
    // Comparing with the value before the edit keeps the lookup of entries out of saves that leave
    // both dates alone. Changing only the description of a batch with entries is therefore
    // accepted.
    const auto mudou = [](TField* f) { return f->Value() != f->OldValue(); };
    if ((mudou(inicio) || mudou(fim))
        && Vornsfuncoes_u::VerificaTemLoteCTB(VornPeriodoCtb::EmpresaDaLinha(*this), Campo(QStringLiteral("CODIGOLOTECTB"))->AsInteger()))
        throw Exception(Woconsts::VornSLotesComLctoNaoAlterar());
}

// Shared by the on-screen deletion and the apply step. It returns quietly when the batch is empty
// and throws otherwise, so callers need no result to test.
void TVornDMLoteCtb::ChecarSemLancamentos(int empresa, int lote)
{
    bool temLancamentos = false;
    try {
        // A failure of the lookup itself also stops the deletion. It is rethrown under the same
        // heading, so the user learns that the batch was not deleted as well as why.
        temLancamentos = Vornsfuncoes_u::VerificaTemLoteCTB(empresa, lote);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Não foi possível excluir o lote!\n") + e.Message());
    }
    if (temLancamentos)
        throw Exception(MsgLoteComLancamentos());
}

void TVornDMLoteCtb::nClientDataSetBeforeDelete(TnClientDataSet*)
{
    // The check comes before the question, so nobody is asked to confirm a deletion that would
    // then be refused.
    ChecarSemLancamentos(VornPeriodoCtb::EmpresaDaLinha(*this), Campo(QStringLiteral("CODIGOLOTECTB"))->AsInteger());
    // The dialog answers with the button's position: 0 is "Sim", and anything else aborts. Without
    // an interactive user the question is skipped and the check above alone decides.
    if (Interativo()
        && nMessageDlg(Woconsts::VornSExclusaoLote(), TnTipoDlg::Confirmacao,
                       {QStringLiteral("Sim"), QStringLiteral("Não")}, 1) != 0)
        Abort();
}

void TVornDMLoteCtb::nDataSetProviderBeforeUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                                        TUpdateKind tipo, bool& aplicado)
{
    TnDMClientDataSet::nDataSetProviderBeforeUpdateRecord(sender, delta, tipo, aplicado);
    if (tipo != ukDelete)
        return;
    // The key is read from the delta, the record being applied, because the register's current row
    // may by now be another one.
    TField* empresa = delta->FindField(QStringLiteral("CODIGOEMPRESA"));
    TField* lote = delta->FindField(QStringLiteral("CODIGOLOTECTB"));
    // A null would become 0 in toInt and the check would ask about a batch 0 that is not the one
    // being deleted.
    if (!empresa || !lote || empresa->Value().isNull() || lote->Value().isNull())
        return;
    // entries posted since the row was deleted on screen keep the batch too
    ChecarSemLancamentos(empresa->Value().toInt(), lote->Value().toInt());
}

void TVornDMLoteCtb::nClientDataSetCODIGOLOTECTBDefIntChange(TField*)
{
    // not while a new batch is being typed
    if (Form() && nClientDataSet->State() != dsInsert)
        ChecarConfigurarCampo(QStringLiteral("CODIGOLOTECTB"));
}

void TVornDMLoteCtb::actLoteCtbLctosExecute()
{
    TnClientDataSet* ds = nClientDataSet.get();
    // Without a current row there is no batch code or value to pass on.
    if (!ds->Active() || ds->IsEmpty())
        return;
    std::unique_ptr<TVornDPLoteCtbLctos> lista(
        Nutilform::CriarDMNovo<TVornDPLoteCtbLctos>(QStringLiteral("TVornDPLoteCtbLctos")));
    if (!lista)
        return;
    // The batch's identity and figures are set before CriarForm, so they are in place when the
    // form is built.
    lista->CodigoEmpresa = VornPeriodoCtb::EmpresaDaLinha(*this);
    lista->CodigoLoteCtb = Campo(QStringLiteral("CODIGOLOTECTB"))->AsInteger();
    lista->ValorLoctbCtb = Decimal::FromVariant(Campo(QStringLiteral("VALORLOTECTB"))->Value());
    lista->DescrLoteCtb = Campo(QStringLiteral("DESCRLOTECTB"))->AsString();
    // the entry the list opened last leaves the selection, and the window goes, on every path
    const auto fechar = qScopeGuard([&lista] {
        // The guard is declared after the list, so it is destroyed first: the form is torn down
        // while the list object still exists. Moving it above the list would break that order.
        SelecaoAtual().Delete(TVornDPLoteCtbLctos::kSelecaoChave);
        lista->DestruirForm();
    });
    lista->CriarForm();
    Nutilform::ShowFormModal(lista.get());
}
