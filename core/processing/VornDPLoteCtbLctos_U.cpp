// Entries of a batch and their balance.
#include "core/processing/VornDPLoteCtbLctos_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"

namespace {
const char* const kSaldos[] = {"pQuantidadeLcto",  "pQuantidadeLctoDEB", "pQuantidadeLctoCRED", "pSomaLctoDEB",
                               "pSomaLctoCRED",    "pDiferenca",         "pTotalLote",          "pTotalLcto",
                               "pTotalDiferenca"};
const QString kSql = QStringLiteral(
    "select L.CHAVELCTOCTB ,L.CODIGOESTAB ,L.DATALCTOCTB ,L.CONTACTBDEB ,L.CONTACTBCRED ,L.COMPLHIST ,H.DESCRHISTCTB "
    ",L.VALORLCTOCTB from LCTOCTB L left join HISTORICOCTB H on L.CODIGOHISTCTB = H.CODIGOHISTCTB where "
    "CODIGOEMPRESA = :pCODIGOEMPRESA and CODIGOLOTECTB = :pCODIGOLOTECTB  order by CHAVELCTOCTB");
// Stored columns of the dataset, in select order, and the composed history.
const char* const kColunas[] = {"CHAVELCTOCTB", "CODIGOESTAB", "DATALCTOCTB", "CONTACTBDEB",
                                "CONTACTBCRED", "COMPLHIST",   "DESCRHISTCTB", "VALORLCTOCTB"};
const QString kHistorico = QStringLiteral("HISTORICO");
const QString kClasseLcto = QStringLiteral("TVornDMLctoCtb");
const QString kSufixoLcto = QStringLiteral("LoteCtb");
constexpr int kVermelho = 0x0000FF;   // host colours (0xBBGGRR)
constexpr int kAmarelo = 0x00FFFF;
constexpr int kTeclaRetorno = 13, kShiftCtrl = 4;   // host virtual key and shift bit
} // namespace

const QString TVornDPLoteCtbLctos::kSelecaoChave = QStringLiteral("CHAVELCTOCTB");

TVornDPLoteCtbLctos::TVornDPLoteCtbLctos()
{
    Menu.categoria = QStringLiteral("01 Cadastros");
    Menu.caption = QStringLiteral("Lançamentos e Saldos do Lote");
    Menu.indice = 4;
    CaptionProcesso = Menu.caption;
    using T = TnTipoParam;
    const auto def = [](const char* alias, const char* caption, bool dicValor = true) {
        TnDefParam d(QString::fromLatin1(alias), QString::fromUtf8(caption), T::SomenteLeitura);
        if (dicValor)
            d.Dicionario(QStringLiteral("DICVALOR"));
        return d.NaoSalvar();
    };
    npqPowerParam.Add({
        def("pLote", "Lote", false),
        def("pQuantidadeLcto", "Quantidade de Lançamentos"),
        def("pQuantidadeLctoDEB", "Quantidade de Lançamentos a Débito"),
        def("pQuantidadeLctoCRED", "Quantidade de Lançamentos a Crédito"),
        def("pSomaLctoDEB", "Soma dos Lançamentos à Débito"),
        def("pSomaLctoCRED", "Soma dos Lançamentos à Crédito"),
        def("pDiferenca", "Diferença entre Débito e Crédito"),
        def("pTotalLote", "Total Informado no Lote"),
        def("pTotalLcto", "Total Calculado nos Lançamentos"),
        def("pTotalDiferenca", "Diferença entre o Total Informado e Calculado"),
    });

    TnClientDataSet& ds = *nClientDataSet;
    ds.AddField(QStringLiteral("CHAVELCTOCTB"), ftLargeint);
    ds.AddField(QStringLiteral("CODIGOESTAB"), ftInteger);
    ds.AddField(QStringLiteral("DATALCTOCTB"), ftDate);
    ds.AddField(QStringLiteral("CONTACTBDEB"), ftLargeint);
    ds.AddField(QStringLiteral("CONTACTBCRED"), ftLargeint);
    ds.AddField(QStringLiteral("COMPLHIST"), ftString, 300);
    ds.AddField(QStringLiteral("DESCRHISTCTB"), ftString, 100);
    ds.AddField(QStringLiteral("VALORLCTOCTB"), ftFMTBcd, 2, false, 18);
    ds.AddCalcField(kHistorico, ftString, 300);
    ds.OnCalcFields = [this](TnClientDataSet* d) { nClientDataSetCalcFields(d); };
    m_sql.SetCommandText(kSql);
    m_provedor.ChavePrimaria = QStringLiteral("CHAVELCTOCTB");
    m_provedor.ModoFetch = 2;
    m_provedor.TamanhoPagina = TnDataSetProvider::PaginaPadrao;
}

TVornDPLoteCtbLctos::~TVornDPLoteCtbLctos()
{
    if (!FDMLctoCtb)
        return;
    SelecaoAtual().Delete(kSelecaoChave);
    Nutilform::DestruirDM(kClasseLcto, kSufixoLcto);
}


void TVornDPLoteCtbLctos::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute))
        a->SetCriarMenu(false);   // opened from the batch register only
}

void TVornDPLoteCtbLctos::nClientDataSetCalcFields(TnClientDataSet* ds)
{
    ds->FieldByName(kHistorico)->SetAsString(Nutil::MontarHist(ds->FieldByName(QStringLiteral("DESCRHISTCTB"))->AsString(),
                                                                ds->FieldByName(QStringLiteral("COMPLHIST"))->AsString()));
}

void TVornDPLoteCtbLctos::AbrirDataSet()
{
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active()) {
        ds.CreateDataSet();
        ds.SetLogChanges(false);
        ApresentarCampos();
    }
    const QString indice = ds.IndexFieldNames();
    ds.SetIndexFieldNames(QString());
    ds.SetProvider(&m_provedor);
    m_sql.ParamByName(QStringLiteral("pCODIGOEMPRESA")).SetValue(CodigoEmpresa);
    m_sql.ParamByName(QStringLiteral("pCODIGOLOTECTB")).SetValue(CodigoLoteCtb);
    m_provedor.AbrirPaginas(ds, QString());   // the first page; the rest as the grid scrolls
    ds.SetIndexFieldNames(indice);
    ds.First();
}

void TVornDPLoteCtbLctos::ApresentarCampos()
{
    TnClientDataSet& ds = *nClientDataSet;
    const auto f = [&ds](const char* nome) { return ds.FieldByName(QString::fromLatin1(nome)); };
    f("CHAVELCTOCTB")->Dicionario = QStringLiteral("CHAVELCTOCTB");
    f("CODIGOESTAB")->Dicionario = QStringLiteral("CODIGOESTAB");
    f("DATALCTOCTB")->Dicionario = QStringLiteral("DICDATA");
    struct Lado { const char* campo; const char* caption; const char* chaves; };
    for (const Lado& l : {Lado{"CONTACTBDEB", "Débito", "CODIGOEMPRESA;CONTACTBDEB"},
                          Lado{"CONTACTBCRED", "Crédito", "CODIGOEMPRESA;CONTACTBCRED"}}) {
        TField* conta = f(l.campo);
        conta->Dicionario = QStringLiteral("CONTACTB");
        conta->DisplayLabel = QString::fromUtf8(l.caption);
        conta->LookupCadastro.KeyFields = QString::fromLatin1(l.chaves);
    }
    f("DESCRHISTCTB")->Visible = false;
    f("COMPLHIST")->Visible = false;
    ds.FieldByName(kHistorico)->DisplayLabel = QStringLiteral("Histórico");
    f("VALORLCTOCTB")->DisplayLabel = QStringLiteral("Valor");
    f("VALORLCTOCTB")->DisplayFormat = QStringLiteral("#,##0.00");
    for (int i = 0; i < ds.FieldCount(); ++i)
        ds.Fields(i)->ReadOnly = true;
}

void TVornDPLoteCtbLctos::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    if (form) {
        using namespace Nutilform;
        TnPageControl* paginas = CriarPageControl(form, QStringLiteral("nPageControl"));
        TnTabSheet* lancamentos = form->CriarTabSheet(QStringLiteral("Lançamentos"), QStringLiteral("tsLancamentos"), paginas);
        TnTabSheet* saldos = form->CriarTabSheet(QStringLiteral("Saldos"), QStringLiteral("tsSaldos"), paginas);
        lancamentos->SetLayout(QStringLiteral("Altura"), 250);
        TnGrade* grade = form->CriarGrade(QStringLiteral("nDBGrid"), QStringLiteral("nClientDataSet"), lancamentos);
        grade->SetLayout(QStringLiteral("SomenteLeitura"), true);
        form->Eventos().SetOnFormResize([this, grade](int largura, int) {
            grade->SetLayout(QStringLiteral("larguraColuna:") + kHistorico, FormResize(largura));
        });
        grade->OnDuploClique = [this](int) { nDBGridDblClick(); };
        grade->OnCliqueTitulo = [this](TnGrade&, const QString& campo, int shift) { nDBGridTitleClick(campo, shift); };
        grade->OnTecla = [this](TnGrade&, int& tecla, int shift) {
            if (nDBGridKeyDown(tecla, (shift & kShiftCtrl) != 0))
                tecla = 0;
        };
        // the totals are the parameters, drawn on the second page
        AreaParametros(form)->SetParent(saldos);
        form->EsconderActions();
    }
    AbrirDataSet();
    VerificarSaldos();
}

void TVornDPLoteCtbLctos::Executar()
{
    if (!Aberto())
        return;
    AbrirDataSet();
    VerificarSaldos();
}

void TVornDPLoteCtbLctos::VerificarSaldos()
{
    qint64 qtdDeb = 0, qtdCred = 0, linhas = 0;
    Decimal somaDeb, somaCred, total;
    TnClientDataSet& ds = *nClientDataSet;
    if (ds.Active()) {
        // amounts summed as whole cents: exact on both engines
        auto c = m_sql.AbrirSobre(QStringLiteral(
            "count(*), count(CONTACTBDEB), count(CONTACTBCRED), "
            "sum(case when CONTACTBDEB is not null then cast(round(VALORLCTOCTB * 100) as bigint) end), "
            "sum(case when CONTACTBCRED is not null then cast(round(VALORLCTOCTB * 100) as bigint) end), "
            "sum(cast(round(VALORLCTOCTB * 100) as bigint))"), QString());
        const auto centavos = [&](int i) { return Decimal::Div(Decimal(qint64(c->Value(i).toLongLong())), Decimal(100)); };
        if (c->Next()) {
            linhas = c->Value(0).toLongLong();
            qtdDeb = c->Value(1).toLongLong();
            qtdCred = c->Value(2).toLongLong();
            somaDeb = centavos(3);
            somaCred = centavos(4);
            total = centavos(5);
        }
    }
    const Decimal totalLote = ds.Active() ? ValorLoctbCtb : Decimal();
    const Decimal valores[] = {Decimal(linhas), Decimal(qtdDeb), Decimal(qtdCred), somaDeb, somaCred,
                               somaDeb - somaCred, totalLote, total, totalLote - total};
    // a difference other than zero is drawn red; the colours go first, the values' change redraws
    if (Nutilform::TnForm* form = Form()) {
        QVariantMap cores;
        for (const auto& [alias, valor] : {std::pair{QStringLiteral("pDiferenca"), valores[5]},
                                           std::pair{QStringLiteral("pTotalDiferenca"), valores[8]}})
            if (valor != Decimal())
                cores.insert(alias, kVermelho);
        Nutilform::AreaParametros(form)->SetLayout(QStringLiteral("CoresParametros"), cores);
    }
    npqPowerParam.Param(QStringLiteral("pLote")).SetValue(DescrLoteCtb);
    for (size_t i = 0; i < std::size(kSaldos); ++i)
        npqPowerParam.Param(QString::fromLatin1(kSaldos[i])).SetAsDecimal(valores[i]);
}

bool TVornDPLoteCtbLctos::DiferencaEmVermelho(const QString& alias)
{
    return npqPowerParam.Param(alias).GetAsDecimal() != Decimal();
}

bool TVornDPLoteCtbLctos::nDBGridTitleClick(const QString& campo, int shift)
{
    TnClientDataSet& ds = *nClientDataSet;
    TField* f = ds.FindField(campo);
    if (!ds.Active() || !f || f->FieldKind() != fkData)
        return false;
    const QStringList atuais = ds.IndexFieldNames().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList ordem = Nutilform::ColunasDaOrdem(atuais, f->FieldName(), shift);
    // a batch not all read sorts in the database, by the order's first column
    Nutildata::OrdenarSelecao(ds, ordem.isEmpty() ? f->FieldName() : ordem.first());
    ds.SetIndexFieldNames(ordem.join(QLatin1Char(';')));
    if (Nutilform::TnGrade* grade = Form() ? Form()->Find<Nutilform::TnGrade>(QStringLiteral("nDBGrid")) : nullptr)
        for (int i = 0; i < ds.FieldCount(); ++i) {
            const QString nome = ds.Fields(i)->FieldName();
            grade->SetEstiloTitulo(nome, Nutilestilo::Estilo(false, -1, TituloOrdenado(nome) ? kAmarelo : Nutilestilo::clBtnFace));
        }
    return true;
}

bool TVornDPLoteCtbLctos::TituloOrdenado(const QString& campo) const
{
    const QStringList indice = nClientDataSet->IndexFieldNames().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return indice.contains(campo, Qt::CaseInsensitive);
}

bool TVornDPLoteCtbLctos::nDBGridKeyDown(int tecla, bool ctrl)
{
    if (!ctrl || tecla != kTeclaRetorno)
        return false;
    nDBGridDblClick();
    return true;
}

void TVornDPLoteCtbLctos::nDBGridDblClick()
{
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active() || ds.IsEmpty() || ds.FieldByName(QStringLiteral("CHAVELCTOCTB"))->IsNull())
        return;
    AbrirLancamento();
}

void TVornDPLoteCtbLctos::AbrirLancamento()
{
    const qint64 chave = nClientDataSet->FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt();
    if (!FDMLctoCtb) {
        FDMLctoCtb = dynamic_cast<TnDMClientDataSet*>(Nutilform::CriarDM(kClasseLcto, nullptr, kSufixoLcto));
        if (!FDMLctoCtb)
            throw Exception(QStringLiteral("O cadastro de lançamentos contábeis não está disponível."));
        FDMLctoCtb->SetVerificaSelecaoManual(QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB"));
        FDMLctoCtb->SetModoFetch(0);   // the one entry is read at once, not on demand
    }
    SelecaoAtual().Add(kSelecaoChave, chave);
    FDMLctoCtb->Abrir();
    Nutilform::TnForm* form = FDMLctoCtb->Form() ? FDMLctoCtb->Form() : FDMLctoCtb->CriarForm();
    if (form) {
        form->ConfigurarActionForm(Nutilform::nafEdit | Nutilform::nafDelete);
        form->SetMaximizado(true);
        Nutilform::ShowFormModal(FDMLctoCtb);
    }
    // the entry may have changed or left the batch
    Executar();
}

int TVornDPLoteCtbLctos::FormResize(int largura)
{
    TnClientDataSet& ds = *nClientDataSet;
    int outras = 0;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TField* f = ds.Fields(i);
        if (f->Visible && f->FieldName() != kHistorico)
            outras += f->DisplayWidth > 0 ? f->DisplayWidth : 10 * 8;
    }
    return qMax(0, largura - outras - 75);
}
