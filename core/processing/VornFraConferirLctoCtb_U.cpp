// Details of the entry side chosen in the conference of typed entries.
#include "core/processing/VornFraConferirLctoCtb_U.h"

#include "host/core/Formatacao_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NForm_U.h"

#include <QSet>

namespace {
// Shows one accounting entry in two panels, the entry itself and its managerial totals, plus a
// read-only grid of managerial rows. Criar builds these controls, Mostrar loads the current row
// and Habilitar greys out parts of it; the last two write through Definir. Definir keeps each
// value and style in maps before it looks for a control, so values set before Criar are held and
// written once the form exists. The names of the non-managerial items double as field names of the
// dataset.
struct Item { const char* nome; const char* caption; bool gerencial; };
// in the frame's order; titles and nature have no caption of their own
const Item kItens[] = {
    {"FILIAL", "Filial", false},          {"LOTE", "Lote", false},
    {"DATALCTO", "Data", false},          {"DOCUMENTO", "Nº Documento", false},
    {"CONTACTB", "Conta Contábil", false}, {"TITULOCONTACTB", "", false},
    {"CONTRAPARTIDA", "Contrapartida", false}, {"TITULOCONTRAPART", "", false},
    {"VALORCTB", "Valor", false},         {"NATURLCTO", "", false},
    {"ORIGEM", "Origem", false},          {"HISTORICO", "Histórico", false},
    {"VALORLANCADO", "Total Gerencial Lançado", true}, {"VALORRESTANTE", "Valor Restante", true},
};
constexpr int kTeal = Nutilestilo::RGB(0, 128, 128);
const QString kValor = QStringLiteral("#,##0.00");
} // namespace

const QString TVornFraConferirLctoCtb::kNome = QStringLiteral("FraConferirLctoCtb");
const QString TVornFraConferirLctoCtb::kNomeGer = QStringLiteral("FraConferirLctoGer");
const QString TVornFraConferirLctoCtb::kGradeGer = QStringLiteral("nDBGridLctoGer");

void TVornFraConferirLctoCtb::Criar(Nutilform::TnForm* form, Nutilform::TnControleForm* pagina)
{
    m_form = form;
    auto* dados = form->CriarWidgetContainer(kNome);
    dados->SetCaption(QStringLiteral(" Lançamento"));
    auto* ger = form->CriarWidgetContainer(kNomeGer);
    ger->SetCaption(QStringLiteral(" Detalhamento dos lançamentos Gerenciais"));
    for (const Item& i : kItens)
        (i.gerencial ? ger : dados)->AddItem(QLatin1String(i.nome), QString::fromUtf8(i.caption));
    Nutilform::TnGrade* grade = form->CriarGrade(kGradeGer, QStringLiteral("cdsConfLctoGer"), pagina);
    grade->SetCaption(ger->Caption());
    grade->SetLayout(QStringLiteral("SomenteLeitura"), true);
    grade->SetOrdenavel(false);
    grade->SetPesquisaHabilitada(false);
    grade->OnEstiloCelula = [](Nutilform::TnGrade&, TField* campo, TnEstilo& estilo) {
        if (campo && campo->FieldName() == QLatin1String("VALORLCTOGER"))
            estilo.cor = kTeal;
    };
    // Values given before the controls existed are written out now, through Definir so that the
    // greying of disabled items applies as well.
    for (auto it = m_valores.cbegin(); it != m_valores.cend(); ++it)
        Definir(it.key(), it.value().toString(), m_estilos.value(it.key()));
}

// The two names tested here must match the items flagged gerencial in kItens, otherwise a value
// would be looked for in the panel that does not hold it. Before Criar there is no form and the
// result is null, which Definir accepts.
Nutilform::TnWidgetContainer* TVornFraConferirLctoCtb::Container(const QString& item) const
{
    if (!m_form)
        return nullptr;
    const bool ger = item == QLatin1String("VALORLANCADO") || item == QLatin1String("VALORRESTANTE");
    return m_form->Find<Nutilform::TnWidgetContainer>(ger ? kNomeGer : kNome);
}

// The stored style is the one passed in, while the grey goes only to the control. A red remaining
// value that is disabled thus keeps its red in m_estilos for when it is enabled again.
void TVornFraConferirLctoCtb::Definir(const QString& item, const QString& valor, const TnEstilo& estilo)
{
    const QString nome = item.toUpper();
    TnEstilo efetivo = estilo;
    if (m_desabilitados.contains(nome))
        efetivo.cor = Nutilestilo::clGrayText;
    m_valores.insert(nome, valor);
    m_estilos.insert(nome, estilo);
    if (auto* c = Container(nome)) {
        c->SetValor(nome, valor);
        c->SetEstiloValor(nome, efetivo);
    }
}

void TVornFraConferirLctoCtb::Habilitar(bool origem, bool documento, bool lote, bool gerencial)
{
    // The set is rebuilt from the four flags on each call, so nothing stays disabled from an
    // earlier one; items outside this list cannot be disabled here.
    m_desabilitados.clear();
    const std::pair<const char*, bool> itens[] = {{"ORIGEM", origem}, {"DOCUMENTO", documento}, {"LOTE", lote},
                                                  {"VALORLANCADO", gerencial}, {"VALORRESTANTE", gerencial}};
    for (const auto& [nome, v] : itens)
        if (!v)
            m_desabilitados.insert(QLatin1String(nome));
    if (m_form) {
        if (auto* ger = m_form->Find<Nutilform::TnWidgetContainer>(kNomeGer))
            ger->SetEnabled(gerencial);
        if (auto* grade = m_form->Find<Nutilform::TnGrade>(kGradeGer))
            grade->SetEnabled(gerencial);
    }
    // Each item is written again because the grey is worked out only inside Definir.
    for (const Item& i : kItens)
        Definir(QLatin1String(i.nome), Valor(QLatin1String(i.nome)), Estilo(QLatin1String(i.nome)));
}

// With no active, non-empty dataset every item is blanked, so the details of an earlier row do not
// linger. A null gerencial blanks just the two managerial values; otherwise the pair holds the
// amount assigned and the amount remaining. A pair of 800 and -50 shows the second in red, as any
// non-zero remainder does.
void TVornFraConferirLctoCtb::Mostrar(TnClientDataSet& lctos, const std::pair<Decimal, Decimal>* gerencial)
{
    const bool temLinha = lctos.Active() && !lctos.IsEmpty();
    for (const Item& i : kItens) {
        if (i.gerencial)
            continue;
        TField* f = temLinha ? lctos.FindField(QLatin1String(i.nome)) : nullptr;
        QString texto;
        if (f && !f->IsNull())
            texto = f->DataType() == ftFMTBcd ? FormatFloat(kValor, f->AsDecimal()) : f->AsString();
        Definir(QLatin1String(i.nome), texto);
    }
    const bool temGer = temLinha && gerencial;
    const Decimal lancado = temGer ? gerencial->first : Decimal();
    const Decimal restante = temGer ? gerencial->second : Decimal();
    Definir(QStringLiteral("VALORLANCADO"), temGer ? FormatFloat(kValor, lancado) : QString());
    // what the managerial rows leave unassigned stands out
    Definir(QStringLiteral("VALORRESTANTE"), temGer ? FormatFloat(kValor, restante) : QString(),
            temGer && restante != Decimal() ? Nutilestilo::Estilo(true, Nutilestilo::clVermelho) : TnEstilo());
}
