// Field controls of a scroll-box dialog by the fields' kinds, and their alignment.
#include "host/framework/Nutilframe_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/data/Nutildicionario_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NFrmConGrid_U.h"
#include "host/framework/NFrmDlgScrollBox_U.h"

#include <algorithm>

// Turns dataset fields into dialog controls: creation picks a kind for each field found and wires
// the box's buttons and change event to the controls, then alignment places them. Values and
// descriptions live in the box and its dataset, which the controls reach by reference. The box's
// handlers hold plain pointers back to the controls, so the returned list has to stay alive while
// those handlers can run, and the box while the controls are used.
TnFraCtrlDB::TnFraCtrlDB(TnFrmDlgScrollBox& caixa, const QString& campo) : m_caixa(caixa), m_campo(campo) {}

void TnFraCtrlDB::Focar() { m_caixa.SetCampoFoco(m_campo); }

// ---------------------------------------------------------------- link control

TnFraCtrlDBLink::TnFraCtrlDBLink(TnFrmDlgScrollBox& caixa, const QString& campo, const QString& classe,
                                 const QString& campoChave)
    : TnFraCtrlDB(caixa, campo), m_classe(classe), m_campoChave(campoChave)
{
}

QString TnFraCtrlDBLink::Filtro()
{
    // The handler starts from an empty text, and without a handler the filter stays empty.
    QString filtro;
    if (OnFiltro)
        OnFiltro(*this, filtro);
    return filtro;
}

bool TnFraCtrlDBLink::Pesquisar()
{
    QVariant chave = Nutilform::ShowConsulta(m_classe, m_campoChave, Filtro());
    // When the lookup answers a list, its first value is the key. An empty list gives an invalid
    // value, which the next test treats as nothing chosen.
    if (chave.typeId() == QMetaType::QVariantList)
        chave = chave.toList().value(0);
    if (chave.isNull() || chave.toString().isEmpty())
        return false;
    TnClientDataSet* ds = Caixa().DataSet();
    // Reached only after a choice, so a cancelled lookup leaves the dataset's state alone; a row
    // already being edited or inserted stays as it is.
    if (ds->State() == dsBrowse)
        ds->Edit();
    ds->FieldByName(Campo())->SetAsString(chave.toString());
    return true;
}

// ---------------------------------------------------------------- description control

void TnFraCtrlDBHistorio::SetHistorio(const QString& texto) { Caixa().SetDescricao(Campo(), texto); }

QString TnFraCtrlDBHistorio::Historio() const { return Caixa().Descricao(Campo()); }

void TnFraCtrlDBHistorio::PedirHistorio()
{
    if (!OnPedirHistorio)
        return;
    // Each request starts empty, so a handler that sets nothing clears the description shown
    // before.
    QString historio;
    OnPedirHistorio(*this, historio);
    SetHistorio(historio);
}

// ---------------------------------------------------------------- creation

namespace Nutilframe {

namespace {
const QString kComplemento = QStringLiteral("COMPLHIST");
}

TnControlsFraFields CriarControlsFraFields(TnFrmDlgScrollBox& caixa, const QStringList& campos)
{
    TnControlsFraFields controles;
    TnClientDataSet* ds = caixa.DataSet();
    for (const QString& nome : campos) {
        TField* f = ds ? ds->FindField(nome) : nullptr;
        if (!f)
            continue;
        caixa.AddCampo(f->FieldName(), f->ReadOnly);
        // the field's own lookup, else its dictionary entry's
        TLookupCadastro lookup = f->LookupCadastro;
        if (lookup.Cadastro.isEmpty())
            if (const auto entrada = Nutildicionario::Dicionario(f->Dicionario.isEmpty() ? f->FieldName() : f->Dicionario))
                lookup = entrada->Lookup;
        if (!lookup.Cadastro.isEmpty()) {
            // The lookup key comes first, then the key fields, then the field's own name. Of a ";"
            // list the last part is used: "EMPRESA;CODIGO" gives "CODIGO".
            const QString chave = !lookup.LookupKeyFields.isEmpty() ? lookup.LookupKeyFields
                                  : !lookup.KeyFields.isEmpty()     ? lookup.KeyFields
                                                                    : f->FieldName();
            auto link = std::make_unique<TnFraCtrlDBLink>(caixa, f->FieldName(),
                                                          Nutilform::ClasseDoLookup(lookup.Cadastro, lookup.DataSetNome),
                                                          chave.section(QLatin1Char(';'), -1));
            // Stays valid after the move below, since moving the unique_ptr does not move the
            // control.
            TnFraCtrlDBLink* l = link.get();
            caixa.SetBotao(f->FieldName(), [l] { l->Pesquisar(); });
            controles.push_back(std::move(link));
        } else if (f->FieldName().compare(kComplemento, Qt::CaseInsensitive) == 0) {
            controles.push_back(std::make_unique<TnFraCtrlDBHistorio>(caixa, f->FieldName()));
        } else {
            controles.push_back(std::make_unique<TnFraCtrlDB>(caixa, f->FieldName()));
        }
    }
    // a code typed or chosen: the description controls ask again
    std::vector<TnFraCtrlDBHistorio*> historios;
    for (const auto& c : controles)
        if (auto* h = dynamic_cast<TnFraCtrlDBHistorio*>(c.get()))
            historios.push_back(h);
    if (!historios.empty())
        caixa.OnCampoAlterado = [historios](const QString& campo) {
            // A complement's own change is left out, so typing in it does not request its
            // description again.
            for (TnFraCtrlDBHistorio* h : historios)
                if (h->Campo().compare(campo, Qt::CaseInsensitive) != 0)
                    h->PedirHistorio();
        };
    return controles;
}

void AlinharControlsFraFields(TnControlsFraFields& controles)
{
    // the editors start past the longest caption (7 pixels a character), one row of 24 pixels
    // per control
    int largura = 0;
    // The widest caption has to be known before placing anything: 10 characters give 70, so the
    // editors start at 86, with tops 8, 32, 56.
    for (const auto& c : controles)
        if (TField* f = c->Caixa().DataSet()->FindField(c->Campo()))
            largura = std::max(largura, int(Nutildicionario::CaptionCampo(*f).size()) * 7);
    int topo = 8;
    for (const auto& c : controles) {
        c->Topo = topo;
        c->Esquerda = 8 + largura + 8;
        topo += 24;
    }
}

TnFraCtrlDB* ControleDoCampo(const TnControlsFraFields& controles, const QString& campo)
{
    // For a repeated field the first control is returned; the list still owns it.
    for (const auto& c : controles)
        if (c->Campo().compare(campo, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

} // namespace Nutilframe
