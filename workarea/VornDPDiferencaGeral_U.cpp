// The general debit/credit differences check of a company.
#include "workarea/VornDPDiferencaGeral_U.h"

#include "workarea/VornDPListaLctoCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NConfigGrid_U.h"
#include "host/data/Nutildicionario_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NGrade_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/NDMValorSaldoDebCred_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"

#include <QScopeGuard>

namespace {
// Lists the days on which a company's debits and credits differ, each followed, if asked for, by
// detail rows per origin, user, batch or transaction. A run has the host's difference module find
// the days, appends one row for each and lets the module add the detail to the same dataset, whose
// insert and post events number and tidy the rows as they arrive. The "Editar" button, a
// double-click and Ctrl+Enter open the entries of the current row's day, provided its EXIBEEDITAR
// flag is 1. When that list closes, the check runs again.
const QString kSufixo = QStringLiteral("DifeGeral");
const QString kEditar = QStringLiteral("nActAbrirListaLcto");
const QString kOrigem = QStringLiteral("ORIGEM");
const QString kData = QStringLiteral("DATASALDO");
const QString kExibe = QStringLiteral("EXIBEEDITAR");

// For the ftFMTBcd columns tamanho is the number of decimals, and the constructor adds a precision
// of 18. An empty rotulo leaves the caption to the dictionary, and visivel false keeps a column in
// the dataset but out of sight.
struct Campo { const char* nome; TFieldType tipo; int tamanho; const char* rotulo; bool visivel; };
const Campo kCampos[] = {
    {"CODIGOEMPRESA", ftSmallint, 0, "", false},
    {"SEQ", ftSmallint, 0, "", false},
    {"CODIGOESTAB", ftSmallint, 0, "", true},
    {"DATASALDO", ftDate, 0, "Data do Saldo", true},
    {"ORIGEM", ftString, 30, "Origem", true},
    {"VALORDEB", ftFMTBcd, 2, "Débito", true},
    {"VALORCRED", ftFMTBcd, 2, "Crédito", true},
    {"DIFERENCA", ftFMTBcd, 2, "Diferença", true},
    {"EXIBEEDITAR", ftInteger, 0, "", false},
};
} // namespace

TVornDPDiferencaGeral::TVornDPDiferencaGeral()
{
    Menu.categoria = QStringLiteral("02 Movimentos");
    Menu.caption = QStringLiteral("Diferenças Gerais");
    Menu.indice = 35;
    Menu.imagem = 126;
    CaptionProcesso = Menu.caption;
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam("pCodigoEmpresa", "Empresa", T::LinkConsulta).Dicionario("CodigoEmpresa").Link("VornDCEmpresa", "CodigoEmpresa"),
        TnDefParam("pTipoDetalhe", "Detalhar Diferença", T::Combo, "1").Itens("Saldo=0;Origens=1;Usuários=2;Lotes=3;Transações=4")
            .Requerido().Hint("Selecione o tipo de detalhe para as diferenças"),
        TnDefParam("pListaDiferencaZero", "Listar Detalhe com Diferença Zero", T::SimNao, "0").Dicionario("DICSIMNAO").Requerido()
            .Hint("Selecione SIM para exibir os itens do detalhe com a diferença igual a zero"),
    });
    TnClientDataSet& ds = *nClientDataSet;
    for (const Campo& c : kCampos) {
        TField* f = ds.AddField(QLatin1String(c.nome), c.tipo, c.tamanho, false, c.tipo == ftFMTBcd ? 18 : 0);
        f->DisplayLabel = QString::fromUtf8(c.rotulo);
        f->Visible = c.visivel;
    }
    ds.CreateDataSet();
    ds.SetLogChanges(false);
    ds.FieldByName(QStringLiteral("CODIGOESTAB"))->Dicionario = QStringLiteral("CODIGOESTAB");
    for (int i = 0; i < ds.FieldCount(); ++i)
        ds.Fields(i)->ReadOnly = true;
    // Also numbers the rows the module appends: a day with two detail rows takes 1, 2 and 3, and
    // the next day starts at 4. Sorting by SEQ therefore keeps the detail under its day.
    ds.AfterInsert = [this](TnClientDataSet* d) { d->FieldByName(QStringLiteral("SEQ"))->SetAsInteger(++FSeq); };
    // Applies to day rows and to the module's detail rows alike.
    ds.BeforePost = [](TnClientDataSet* d) {
        TField* origem = d->FieldByName(kOrigem);
        const QString texto = origem->AsString();
        // The two day labels are matched exactly; a row with any other label loses its date, so
        // the date shows on the day row only.
        if (texto != kImplantacao && texto != kLancamentos)
            d->FieldByName(kData)->Clear();
        // the module's detail rows name branch 0 when the differences are per company
        if (TField* estab = d->FieldByName(QStringLiteral("CODIGOESTAB")); !estab->IsNull() && estab->AsInteger() == 0)
            estab->Clear();
        // the module labels a batch-less group "sem lote"
        if (texto.compare(QStringLiteral("Lote: 0"), Qt::CaseInsensitive) == 0
            || texto.compare(QStringLiteral("Sem Lote"), Qt::CaseInsensitive) == 0)
            origem->SetAsString(QStringLiteral("Sem Lote"));
    };
    // The button follows the current row, since EXIBEEDITAR differs from row to row.
    ds.AfterScroll = [this](TnClientDataSet*) { HabilitarEditar(); };
    TnConfigGrid& grade = Nutilgrid::ConfigGrid(ds);
    for (TnOpcaoGrid o : {goZebrar, goPermitirFiltro, goPermiteDeletar, goColumnHidingEnabled})
        grade.Set(o);
    npqPowerParam.SetObjeto<TnClientDataSet>(QStringLiteral("dataset"), nClientDataSet.get());
}

TVornDPDiferencaGeral::~TVornDPDiferencaGeral() = default;

Nutilform::TnClassInfo TVornDPDiferencaGeral::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPDiferencaGeral>(kClasse, Nutilform::TnTipoClasse::Processo);
}

void TVornDPDiferencaGeral::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    GerarActionMenu(lista, Menu, onExecute);
}

void TVornDPDiferencaGeral::AntesConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParamcxGrid::AntesConfigurar(form);
    Nutildicionario::AplicarDicionario(*nClientDataSet);
    for (const Campo& c : kCampos)
        if (*c.rotulo)
            nClientDataSet->FieldByName(QLatin1String(c.nome))->DisplayLabel = QString::fromUtf8(c.rotulo);
}

void TVornDPDiferencaGeral::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParamcxGrid::DepoisConfigurar(form);
    if (!form)
        return;
    Nutilform::CriarToolButtonAcao(form, kEditar, QStringLiteral("Editar"),
                                   QStringLiteral("Lista com os lançamentos do dia da diferença"), QString(), 383,
                                   [this](TnAction&) { nActAbrirListaLctoExecute(); });
    HabilitarEditar();
}

bool TVornDPDiferencaGeral::PodeEditar() const
{
    const TnClientDataSet& ds = *nClientDataSet;
    // The order matters: the flag is read only once the dataset is known to be open and to have a
    // current row.
    return ds.Active() && !ds.IsEmpty() && ds.FieldByName(kExibe)->AsInteger() == 1;
}

void TVornDPDiferencaGeral::HabilitarEditar()
{
    if (Form())
        if (TnAction* editar = Form()->FindAction(kEditar))
            editar->SetEnabled(PodeEditar());
}

void TVornDPDiferencaGeral::nDBGridDblClick(Nutilform::TnGrade*)
{
    // A double-click does not pass through the button, so its disabled state gives no protection
    // here and the row is tested again.
    if (PodeEditar())
        nActAbrirListaLctoExecute();
}

void TVornDPDiferencaGeral::KeyDownPersonalizado(Nutilform::TnGrade*, int& tecla, int shift)
{
    if (tecla == Nutilform::vkRetorno && (shift & Nutilform::ssCtrl) && PodeEditar()) {
        // Zeroing the key marks it as handled before the modal list opens.
        tecla = 0;
        nActAbrirListaLctoExecute();
    }
}

TnDMValorSaldoDebCred& TVornDPDiferencaGeral::Modulo()
{
    // Outside the cloud the module is created once and reused by later runs; in the cloud each
    // call creates a new one.
    if (FDMDifSaldo && !Nutil::EhCloud())
        return *FDMDifSaldo;
    FDMDifSaldo = TnDMValorSaldoDebCred::CriarPorNome(this, kSufixo);
    return *FDMDifSaldo;
}

void TVornDPDiferencaGeral::Executar()
{
    TnDMPowerParamcxGrid::Executar();
    // The answer is the index of the button, so 0 is "Sim". Any other answer leaves before the
    // dataset is touched and the present rows stay. The question also appears on the run that
    // follows the closing of the entry list.
    if (!Nutil::EhCloud()
        && nMessageDlg(Woconsts::VornSQuestionProcurarDiferencas(), TnTipoDlg::Confirmacao,
                       {QStringLiteral("Sim"), QStringLiteral("Não")}, 0)
               != 0)
        return;
    using namespace Nutilproduto;
    TnClientDataSet& ds = *nClientDataSet;
    // Restarted together with the emptied dataset, so each run numbers its rows from 1.
    FSeq = 0;
    ds.SetIndexFieldNames(QString());
    ds.EmptyDataSet();
    const auto texto = [this](const char* alias) { return npqPowerParam.Param(QLatin1String(alias)).GetAsString().trimmed(); };
    const int empresa = int(TextoParaInt64(texto("pCodigoEmpresa")));
    const int tipo = int(TextoParaInt64(texto("pTipoDetalhe")));
    const bool comZeradas = TextoParaInt64(texto("pListaDiferencaZero")) == 1;
    // If this gives no valid date, AcrescentarDia treats every day as one of ordinary entries.
    const QDate inicioExercicio =
        ParaData(PegarValor(QStringLiteral("select DATAINICIALEXERC from CFGEMPRESACTB where CODIGOEMPRESA = ?"), {empresa}));

    TnFraProgresso* progresso = Progresso() ? Progresso() : CriarProgresso();
    progresso->SetProgressoVisivel(2);
    // Hides the progress however the method ends, including by an exception.
    auto fechar = qScopeGuard([progresso] { progresso->SetProgressoVisivel(0); });
    TnDMValorSaldoDebCred& dif = Modulo();
    // every day of the company: no period
    dif.SetUsaAtualizacaoExternalVars(false);
    dif.SetTipoDefirenca(TnDMValorSaldoDebCred::tdDia);
    dif.SetCodigoEmpresa(empresa);
    dif.SetDataIni(QDate());
    dif.SetDataFim(QDate());
    // Company, period and difference type have to be set before this call, whose result is read
    // from cdsDiferenca.
    dif.AbrirDiferencaGlobal();
    TnClientDataSet& dias = dif.cdsDiferenca();
    if (dias.IsEmpty()) {
        // The message waits for the user, and the guard would hide the progress only after it
        // closes; so the guard is dropped and the progress hidden first.
        fechar.dismiss();
        progresso->SetProgressoVisivel(0);
        nMessageDlg(Woconsts::VornSNenhumaDiferenca(), TnTipoDlg::Informacao, {QStringLiteral("Ok")});
        HabilitarEditar();
        return;
    }
    ds.DisableControls();
    // Turns the controls back on even if the module fails halfway through the days.
    auto religar = qScopeGuard([&ds] { ds.EnableControls(); });
    progresso->SetProgressoTotal(dias.RecordCount(), QStringLiteral("Procurando diferenças..."));
    for (dias.First(); !dias.Eof(); dias.Next()) {
        AcrescentarDia(dif, inicioExercicio, tipo, comZeradas);
        progresso->IncProgressoTotal();
    }
    // The sort was removed before the fill; SEQ gives the order in which the rows were appended.
    ds.SetIndexFieldNames(QStringLiteral("SEQ"));
    ds.First();
    HabilitarEditar();
}

// The current day of the module's result as a row, then its detail rows under it.
void TVornDPDiferencaGeral::AcrescentarDia(TnDMValorSaldoDebCred& dif, const QDate& inicioExercicio, int tipo, bool comZeradas)
{
    TnClientDataSet& ds = *nClientDataSet;
    TnClientDataSet& dias = dif.cdsDiferenca();
    const QDate dia = dias.FieldByName(kData)->AsDate();
    // With a fiscal year that starts on 1 January, 31 December counts as opening balance and 1
    // January itself as ordinary entries.
    const bool implantacao = inicioExercicio.isValid() && dia < inicioExercicio;
    ds.Append();
    ds.FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(dif.CodigoEmpresa());
    // Without a split by branch the column stays null, and the entry list later receives an empty
    // branch.
    if (dif.PorEstab())
        ds.FieldByName(QStringLiteral("CODIGOESTAB"))->SetValue(dias.FieldByName(QStringLiteral("CODIGOESTAB"))->Value());
    ds.FieldByName(kData)->SetAsDate(dia);
    // BeforePost clears the date of rows with any label other than these two, so a new day label
    // must be added there as well.
    ds.FieldByName(kOrigem)->SetAsString(implantacao ? kImplantacao : kLancamentos);
    for (const char* valor : {"VALORDEB", "VALORCRED", "DIFERENCA"})
        ds.FieldByName(QLatin1String(valor))->SetAsDecimal(dias.FieldByName(QLatin1String(valor))->AsDecimal());
    // Opening-balance days get 0, which keeps the entry list from being opened for them.
    ds.FieldByName(kExibe)->SetAsInteger(implantacao ? 0 : 1);
    // The day is posted before the module appends its detail, so it has the lower SEQ and stays on
    // top.
    ds.Post();
    switch (tipo) {
    case 1: dif.BuscarDiferencasOrigem(dias, ds, comZeradas, kOrigem); break;
    case 2: dif.BuscarDiferencasUsuario(dias, ds, comZeradas, kOrigem); break;
    case 3: dif.BuscarDiferencasLote(dias, ds, comZeradas, kOrigem); break;
    case 4: dif.BuscarDiferencasTransacao(dias, ds, comZeradas, kOrigem); break;
    default: break;   // "Saldo": the day alone
    }
}

void TVornDPDiferencaGeral::nActAbrirListaLctoExecute()
{
    if (!PodeEditar())
        return;
    TnClientDataSet& ds = *nClientDataSet;
    // The cast gives null when the class cannot be created or is of another type, and the check
    // below turns that into a message.
    auto* lista = dynamic_cast<TVornDPListaLctoCtb*>(Nutilform::CriarDM(TVornDPListaLctoCtb::kClasse, nullptr, kSufixo));
    if (!lista)
        throw Exception(QStringLiteral("A lista de lançamentos contábeis não está disponível."));
    const auto definir = [lista, &ds](const char* alias, const char* campo) {
        lista->npqPowerParam.Param(QLatin1String(alias)).SetValue(ds.FieldByName(QLatin1String(campo))->AsString());
    };
    // Clearing comes first, as it would otherwise wipe the three values; these in turn must be in
    // place before the form is made.
    lista->LimparListaParam();
    definir("pCodigoEmpresa", "CODIGOEMPRESA");
    definir("pCodigoEstab", "CODIGOESTAB");
    definir("pDataSaldo", "DATASALDO");
    {
        Nutilform::TnForm* form = lista->CriarForm();   // the list runs as its form is made
        if (form)
            form->SetCaption(QStringLiteral("Lançamentos Contábeis do dia ") + ds.FieldByName(kData)->AsString());
        // The form is destroyed at the end of this block, even after an exception, and so before
        // Executar replaces the rows.
        auto destruir = qScopeGuard([lista] { lista->DestruirForm(); });
        Nutilform::ShowFormModal(lista);
    }
    // corrected days leave the list
    Executar();
}
