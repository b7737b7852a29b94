// Debit and credit difference lists of the movement period.
#include "core/processing/VornDPDiferencaDebCred_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NGrade_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NDMValorSaldoDebCred_U.h"

namespace {
// Shows where debits and credits disagree and lets the user drill down to the entries behind a
// row. One row of kTipos, held in m_tipo, decides the menu entry, the calculation, the result
// dataset and the key passed on. AfterConstruction creates the calculation module and registers
// its dataset, DepoisConfigurar binds a read-only grid to it and calls Executar, and
// AbrirLancamentos hands the current row's key to a modal entry list and then recomputes. The
// module must therefore exist before the form is configured.
const QString kClasseLista = QStringLiteral("TVornDPListaLctoCtb");
const QString kDataSet = QStringLiteral("cdsResultadoDiferenca");
const QString kBarra = QStringLiteral("barDiferenca");
constexpr int kImagem = 126;
} // namespace

// The derived classes pick their row by position (0 day, 1 batch, 2 user, 3 transaction), so
// reordering the table would silently swap the lists. The day row has no extra parameter, key
// column or legend, because the date alone selects its entries.
const TVornTipoListaDiferenca TVornDPDiferencaDebCred::kTipos[4] = {
    {"TVornDPDiferencaLctoCtb", "Diferenças por Saldo no Período", 30, "Shift+Ctrl+D", TnDMValorSaldoDebCred::tdDia,
     "DifeCtb", nullptr, nullptr, nullptr, nullptr, true},
    {"TVornDPDiferencaLote", "Diferenças por Lote no Período", 31, "", TnDMValorSaldoDebCred::tdLote, "DifeLote",
     "pCodigoLoteCtb", "pCodigoLoteCtb", "CODIGOLOTECTB", " - Lote: ", true},
    {"TVornDPDiferencaUsuario", "Diferenças por Usuário no Período", 32, "", TnDMValorSaldoDebCred::tdUsuario, "DifeUsu",
     "pCodigoUsuario", "pLoginUsuario", "CODIGOUSUARIO", " - Usuário: ", true},
    {"TVornDPDiferencaTransacao", "Diferenças por Transação no Período", 33, "", TnDMValorSaldoDebCred::tdTransacao,
     "DifeTransacao", "pCodigoTransacao", "pTransacao", "TRANSCTB", " - Transação: ", false},
};

// Compares without regard to case and returns a reference into the static table, so the result may
// be kept. An unknown class throws instead of falling back to some kind.
const TVornTipoListaDiferenca& TVornDPDiferencaDebCred::Tipo(const QString& classe)
{
    for (const auto& t : kTipos)
        if (classe.compare(QLatin1String(t.classe), Qt::CaseInsensitive) == 0)
            return t;
    throw Exception(QStringLiteral("Lista de diferenças \"%1\" desconhecida.").arg(classe));
}

// Only a reference to `tipo` is stored, so it has to outlive the object, as the rows of kTipos do.
TVornDPDiferencaDebCred::TVornDPDiferencaDebCred(const TVornTipoListaDiferenca& tipo) : m_tipo(tipo)
{
    CaptionProcesso = QString::fromUtf8(tipo.caption);
    Menu.categoria = QStringLiteral("02 Movimentos");
    Menu.caption = CaptionProcesso;
    Menu.indice = tipo.ordem;
    Menu.atalho = QString::fromLatin1(tipo.atalho);
    Menu.imagem = kImagem;
    QList<const char*> aliases{"pCodigoEmpresa", "pCodigoEstab"};
    if (tipo.paramExtra)
        aliases << tipo.paramExtra;
    // The parameters start empty, disabled and unsaved: the user never fills them here.
    for (const char* alias : aliases)
        npqPowerParam.Add(TnDefParam(QLatin1String(alias), QString()).Desabilitado().NaoSalvar());
}

TVornDPDiferencaDebCred::~TVornDPDiferencaDebCred()
{
    // Uses the same class and suffix pair that AbrirLancamentos creates the list with; without the
    // flag a list that was never opened would be asked to go.
    if (m_listaCriada)
        Nutilform::DestruirDM(kClasseLista, QString::fromLatin1(m_tipo.sufixo));
}

void TVornDPDiferencaDebCred::AfterConstruction()
{
    TnDMPowerParam::AfterConstruction();
    // the module is this list's own: a list made for the menu and freed at once takes no
    // instance another list is showing
    m_dif = TnDMValorSaldoDebCred::CriarPorNome(this, QString::fromLatin1(m_tipo.sufixo));
    // Registered under the name the grid is later bound to in DepoisConfigurar.
    AddComponent<TnClientDataSet>(kDataSet, &Resultado());
}

// Transaction differences sit in a dataset of their own; the other three kinds share one. Every
// reader goes through here, so the grid, the caption and the drill-down see the same rows.
TnClientDataSet& TVornDPDiferencaDebCred::Resultado() const
{
    return m_tipo.tipo == TnDMValorSaldoDebCred::tdTransacao ? m_dif->cdsDiferencaTransacao() : m_dif->cdsDiferenca();
}

QStringList TVornDPDiferencaDebCred::PegarRelatorios()
{
    return m_tipo.relatorio ? QStringList{QStringLiteral("VornRRDiferencaLctoCtb")} : QStringList{};
}

// Without a form only the calculation at the end runs, so the list can also be computed with no
// screen.
void TVornDPDiferencaDebCred::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    if (form) {
        using namespace Nutilform;
        AreaParametros(form)->SetVisible(false);
        form->CriarBarraInformacao(kBarra, QString());
        TnGrade* grade = form->CriarGrade(QStringLiteral("nDBGrid"), kDataSet);
        grade->SetLayout(QStringLiteral("SomenteLeitura"), true);
        grade->SetLayout(QStringLiteral("linhaInteira"), true);
        grade->OnDuploClique = [this](int) { AbrirLancamentos(); };
        grade->OnTecla = [this](TnGrade&, int& tecla, int shift) {
            if (tecla == vkRetorno && (shift & ssCtrl)) {
                // The key is passed by reference and cleared first, so Ctrl+Enter is not left for
                // the grid once the modal list closes.
                tecla = 0;
                AbrirLancamentos();
            }
        };
        CriarToolButtonAcao(form, QStringLiteral("actDiferenca"), QStringLiteral("Diferença"),
                            QStringLiteral("Lista com os lançamentos da diferença"), QStringLiteral("F6"), -1,
                            [this](TnAction&) { AbrirLancamentos(); });
        form->EsconderActions();
        // the report stays on the tool bar
        if (form->FindAction(QStringLiteral("actRelatorios")))
            form->CriarToolButton(QStringLiteral("actRelatorios"), QStringLiteral("Relatórios"));
    }
    Executar();
}

// The kind and the external values are handed over before the opening call, which computes from
// them. Runs again after each drill-down, so it must stay repeatable.
void TVornDPDiferencaDebCred::Executar()
{
    TnDMPowerParam::Executar();
    m_dif->SetUsaAtualizacaoExternalVars(true);
    m_dif->SetTipoDefirenca(m_tipo.tipo);
    m_dif->CarregarExternalVars();
    switch (m_tipo.tipo) {
    case TnDMValorSaldoDebCred::tdUsuario: m_dif->AbrirDiferencaUsuario(); break;
    case TnDMValorSaldoDebCred::tdLote: m_dif->AbrirDiferencaLote(); break;
    case TnDMValorSaldoDebCred::tdTransacao: m_dif->AbrirDiferencaTransacao(); break;
    // The day kind has no case of its own and lands here.
    default: m_dif->AbrirDiferencaGlobal(); break;
    }
    TnClientDataSet& ds = Resultado();
    // Locks the fields themselves, in addition to the grid's read-only layout.
    for (int i = 0; i < ds.FieldCount(); ++i)
        ds.Fields(i)->ReadOnly = true;
    MostrarTextoVazio();
}

// Relies on an earlier Executar: the kind and the external values are not passed again.
void TVornDPDiferencaDebCred::Refresh()
{
    m_dif->Refresh();
    MostrarTextoVazio();
}

// A closed dataset counts as empty. With rows the text is "", which also wipes a message left by
// an earlier run.
QString TVornDPDiferencaDebCred::TextoVazio() const
{
    const TnClientDataSet& ds = Resultado();
    return !ds.Active() || ds.RecordCount() == 0 ? TnDMValorSaldoDebCred::TextoVazio() : QString();
}

void TVornDPDiferencaDebCred::MostrarTextoVazio()
{
    if (Form())
        if (auto* barra = Form()->Find<Nutilform::TnBarraInformacao>(kBarra))
            barra->SetTexto(TextoVazio());
}

// For a batch row of establishment 2 and batch 17, with the module working by establishment, this
// gives "Lançamentos Contábeis do dia <date> e Filial 2 - Lote: 17". The transaction kind leaves
// the establishment out, just as AbrirLancamentos does when it fills the parameters.
QString TVornDPDiferencaDebCred::CaptionLancamentos() const
{
    TnClientDataSet& ds = Resultado();
    const auto texto = [&ds](const char* campo) { return ds.FieldByName(QLatin1String(campo))->AsString(); };
    QString caption = QStringLiteral("Lançamentos Contábeis do dia ") + texto("DATASALDO");
    if (m_tipo.tipo != TnDMValorSaldoDebCred::tdTransacao && m_dif->PorEstab())
        caption += QStringLiteral(" e Filial ") + texto("CODIGOESTAB");
    if (m_tipo.legenda)
        caption += QString::fromUtf8(m_tipo.legenda) + texto(m_tipo.campoLista);
    return caption;
}

void TVornDPDiferencaDebCred::AbrirLancamentos()
{
    TnClientDataSet& ds = Resultado();
    // Without a current row there is no key to pass on.
    if (!ds.Active() || ds.IsEmpty())
        return;
    const QString sufixo = QString::fromLatin1(m_tipo.sufixo);
    if (!Nutilform::ClasseRegistrada(kClasseLista))
        throw Exception(QStringLiteral("A lista de lançamentos contábeis não está disponível."));
    auto* lista = dynamic_cast<TnDMPowerParam*>(Nutilform::CriarDM(kClasseLista, nullptr, sufixo));
    // Set before the cast is checked, so the destructor also releases an instance of an unexpected
    // type.
    m_listaCriada = true;
    if (!lista)
        throw Exception(QStringLiteral("A lista de lançamentos contábeis não está disponível."));
    // An alias the entry list does not have is skipped without an error.
    const auto definir = [lista](const char* alias, const QString& valor) {
        if (TnParam* p = lista->npqPowerParam.VerificaParametro(QLatin1String(alias)))
            p->SetValue(valor);
    };
    const auto texto = [&ds](const char* campo) { return ds.FieldByName(QLatin1String(campo))->AsString(); };
    definir("pCodigoEmpresa", texto("CODIGOEMPRESA"));
    definir("pDataSaldo", texto("DATASALDO"));
    if (m_tipo.tipo != TnDMValorSaldoDebCred::tdTransacao && m_dif->PorEstab())
        definir("pCodigoEstab", texto("CODIGOESTAB"));
    if (m_tipo.paramLista)
        definir(m_tipo.paramLista, texto(m_tipo.campoLista));
    const QString caption = CaptionLancamentos();
    {
        Nutilform::TnForm* form = lista->CriarForm();
        if (form)
            form->SetCaption(caption);
        // Blocks until the user closes the list. Only the form is destroyed afterwards; the list's
        // module stays until the destructor.
        Nutilform::ShowFormModal(lista);
        lista->DestruirForm();
    }
    // corrections made in the entry list show at once
    Executar();
}
