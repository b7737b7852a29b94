// Lookups of fields and parameters: their filter, their key of several fields and their text.
#include "host/framework/NLookup_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/db/NutilValorSQL_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NFrmConGrid_U.h"
#include "host/framework/Nutilform_U.h"

namespace Nutilform {

namespace {

// Position of a name, ignoring case, or -1 when it is absent.
int IndiceSemCaixa(const QStringList& lista, const QString& nome)
{
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Null, invalid and blank text count as empty. A zero does not: it is a valid key value.
bool Vazio(const QVariant& v)
{
    return v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// The type a value is written as in a filter on the consultation's field `f`.
int TipoFiltro(const TField& f)
{
    switch (f.DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return QMetaType::LongLong;
    case ftDate:
        return QMetaType::QDate;
    case ftTimeStamp:
        return QMetaType::QDateTime;
    // Other numeric types are written as doubles and the rest as text.
    default:
        return f.IsNumeric() ? QMetaType::Double : QMetaType::QString;
    }
}

// The map's own search is case sensitive, so the keys are walked instead. A missing column gives
// an invalid value, which Vazio treats as empty.
QVariant ValorDaLinha(const QVariantMap& linha, const QString& campo)
{
    for (auto it = linha.cbegin(); it != linha.cend(); ++it)
        if (it.key().compare(campo, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

void Juntar(QString& filtro, const QString& condicao)
{
    if (condicao.isEmpty())
        return;
    // "A = 1" joined with "B = 2" gives "A = 1 and B = 2"; a blank filter is simply replaced.
    filtro = filtro.trimmed().isEmpty() ? condicao : filtro + QStringLiteral(" and ") + condicao;
}

// This dataset's key fields of a field's lookup and the consultation's fields they match.
void ChavesDoLookup(const TLookupCadastro& d, const QString& campo, QStringList& chaves, QStringList& campos)
{
    chaves = Nutildata::ListaCampos(d.KeyFields);
    campos = Nutildata::ListaCampos(d.LookupKeyFields);
    // Without declared keys the field itself is the key.
    if (chaves.isEmpty())
        chaves << campo;
    // The two lists are paired by index, so lists of different lengths cannot be used; the
    // consultation is then taken to use the same names.
    if (campos.size() != chaves.size())
        campos = chaves;
}

} // namespace

// Builds the lookup from the field's own definition, then lets a link control on the form replace
// it. An unknown field gives the default lookup, which the other methods test with Valido().
TnLookup TnLookup::DoCampo(TnDMClientDataSet* cadastro, const QString& campo)
{
    TnLookup l;
    TField* f = cadastro ? cadastro->nClientDataSet->FindField(campo) : nullptr;
    if (!f)
        return l;
    l.m_dm = cadastro;
    l.m_cadastro = cadastro;
    l.m_nome = f->FieldName();
    const TLookupCadastro& d = f->LookupCadastro;
    l.m_classe = ClasseDoLookup(d.Cadastro, d.DataSetNome);
    QStringList chaves, campos;
    ChavesDoLookup(d, l.m_nome, chaves, campos);
    if (TnForm* form = cadastro->Form())
        for (auto* link : form->ControlesDe<TnControleLink>())
            if (link->Campo.compare(l.m_nome, Qt::CaseInsensitive) == 0) {
                // The link replaces the class and reduces the key to a single part. The loop does
                // not stop, so the last link on the field wins.
                l.m_classe = link->Classe;
                chaves = {l.m_nome};
                campos = {link->CampoChave.isEmpty() ? l.m_nome : link->CampoChave};
            }
    for (int i = 0; i < chaves.size(); ++i)
        l.m_partes.push_back({chaves[i], campos[i]});
    // m_propria is the part that receives the chosen value; the other parts narrow the filter.
    // When the field is not among its keys, the last part takes that role.
    l.m_propria = IndiceSemCaixa(chaves, l.m_nome);
    if (l.m_propria < 0)
        l.m_propria = int(l.m_partes.size()) - 1;
    return l;
}

// Same result as DoCampo, but the key's sources are other parameters of the process instead of
// fields.
TnLookup TnLookup::DoParametro(TnDMPowerParam* processo, const QString& alias)
{
    TnLookup l;
    TnParam* p = processo ? processo->npqPowerParam.VerificaParametro(alias) : nullptr;
    if (!p)
        return l;
    const TnDefParam& d = p->Def();
    l.m_dm = processo;
    l.m_processo = processo;
    l.m_nome = p->Alias();
    l.m_classe = d.classeLink;
    l.m_multi = d.multiSelecao || d.tipo == TnTipoParam::MultiSelecao;
    QStringList campos = Nutildata::ListaCampos(d.campoLink);
    QStringList chaves = Nutildata::ListaCampos(d.chavesLink);
    if (campos.isEmpty())
        campos << l.m_nome;
    // Without a matching list of sources only the last link field is tied, to this parameter. With
    // EMPRESA and CODIGO the sources become an empty name and the alias, and the empty one neither
    // filters nor gets filled.
    if (chaves.size() != campos.size()) {
        chaves.clear();
        for (int i = 0; i < campos.size(); ++i)
            chaves << (i + 1 == campos.size() ? l.m_nome : QString());
    }
    for (int i = 0; i < campos.size(); ++i)
        l.m_partes.push_back({chaves[i], campos[i]});
    l.m_propria = IndiceSemCaixa(chaves, l.m_nome);
    if (l.m_propria < 0)
        l.m_propria = int(l.m_partes.size()) - 1;
    return l;
}

// Current value of the key part on this side. A closed dataset, an unknown name or an empty value
// gives an invalid variant, so the part restricts nothing.
QVariant TnLookup::ValorOrigem(const TnParteChave& p) const
{
    if (p.origem.isEmpty())
        return QVariant();
    if (m_cadastro) {
        TField* f = m_cadastro->nClientDataSet->Active() ? m_cadastro->nClientDataSet->FindField(p.origem) : nullptr;
        return f && !f->IsNull() ? f->Value() : QVariant();
    }
    TnParam* prm = m_processo ? m_processo->npqPowerParam.VerificaParametro(p.origem) : nullptr;
    return prm && !prm->IsEmpty() ? QVariant(prm->GetAsString().trimmed()) : QVariant();
}

// Condition for one key part, its literal written in the type of the consultation's field and not
// of the source. An empty result means no restriction.
QString TnLookup::Condicao(const TnParteChave& p) const
{
    const QVariant v = ValorOrigem(p);
    if (Vazio(v))
        return QString();
    try {
        const TField* f = CadastroConsulta(m_classe)->nClientDataSet->FindField(p.campo);
        if (!f)
            return QString();
        return f->FieldName() + QStringLiteral(" = ") + Nutil::ValorParaFiltro(v, TipoFiltro(*f));
    } catch (const std::exception&) {
        // a value the key field cannot hold restricts nothing; the register's checks refuse it
        return QString();
    }
}

// Joins the register's own filter with the conditions of the other key parts. The form's event
// comes last and receives the string by name, so it sees the whole filter.
QString TnLookup::Filtro() const
{
    if (!Valido())
        return QString();
    QString filtro = m_cadastro ? m_cadastro->FiltroConsulta(m_nome).trimmed() : QString();
    // The own part is left out: filtering by the present value would offer just the row already
    // chosen.
    for (int i = 0; i < int(m_partes.size()); ++i)
        if (i != m_propria)
            Juntar(filtro, Condicao(m_partes[size_t(i)]));
    if (TnForm* form = m_dm->Form())
        form->Eventos().FiltrarLookup(m_nome, filtro);
    return filtro.trimmed();
}

// Throws for an invalid lookup, unlike Filtro and Aplicar, which return an empty result.
std::unique_ptr<TnFrmConGrid> TnLookup::CriarForm() const
{
    if (!Valido())
        throw Exception(QStringLiteral("O campo %1 não tem consulta.").arg(m_nome));
    const QString filtro = Filtro();
    std::unique_ptr<TnFrmConGrid> form = CriarFormConsulta(m_classe, m_multi);
    if (!filtro.isEmpty())
        form->SetFiltroFixo(filtro);
    return form;
}

QVariant TnLookup::ValorEscolhido(const QVariantMap& linha) const
{
    return Valido() ? ValorDaLinha(linha, m_partes[size_t(m_propria)].campo) : QVariant();
}

// Writes the chosen rows back: the missing key parts first, then the own value. Returns false,
// with nothing changed, when no row has a usable value.
bool TnLookup::Aplicar(const std::vector<QVariantMap>& linhas) const
{
    if (!Valido() || linhas.empty())
        return false;
    const TnParteChave& propria = m_partes[size_t(m_propria)];
    QStringList valores;
    QVariant valor;
    for (const QVariantMap& l : linhas) {
        const QVariant v = ValorDaLinha(l, propria.campo);
        if (Vazio(v))
            continue;
        // The first usable value is kept with its type for a field; the texts in valores serve
        // parameters.
        if (!valor.isValid())
            valor = v;
        valores << v.toString();
    }
    if (valores.isEmpty())
        return false;
    for (int i = 0; i < int(m_partes.size()); ++i) {
        const TnParteChave& p = m_partes[size_t(i)];
        // A part that already has a value is kept, since it narrowed the filter. Only empty ones
        // are filled, from the first row.
        if (i == m_propria || p.origem.isEmpty() || !Vazio(ValorOrigem(p)))
            continue;
        const QVariant v = ValorDaLinha(linhas.front(), p.campo);
        if (Vazio(v))
            continue;
        if (m_cadastro) {
            // Read-only fields are passed over, so they do not stop the choice from being applied.
            if (TField* f = m_cadastro->nClientDataSet->FindField(p.origem); f && !f->ReadOnly)
                f->SetValue(v);
        } else if (TnParam* prm = m_processo->npqPowerParam.VerificaParametro(p.origem)) {
            prm->SetValue(v.toString());
        }
    }
    // Set last, so that anything reacting to this field finds the other key parts already filled.
    if (m_cadastro)
        m_cadastro->nClientDataSet->FieldByName(m_nome)->SetValue(valor);
    else
        m_processo->npqPowerParam.Param(m_nome).SetValue(m_multi ? valores.join(QLatin1Char(';')) : valores.front());
    return true;
}

// Shows the consultation through the installed handler and applies the choice. Without a handler,
// or without a confirmation, the dataset is left as it was.
bool TnLookup::Pesquisar() const
{
    std::unique_ptr<TnFrmConGrid> form = CriarForm();
    const TnAoConsultar escolher = AoConsultar();
    if (!escolher)
        return false;
    escolher(*form);
    if (!form->Confirmado())
        return false;
    if (m_cadastro) {
        TnClientDataSet* ds = m_cadastro->nClientDataSet.get();
        // A field can be set only while its row is being edited. An empty dataset has no row to
        // edit, so one is appended; an edit or insertion in progress goes on.
        if (ds->State() == dsBrowse) {
            if (ds->IsEmpty())
                ds->Append();
            else
                ds->Edit();
        }
    }
    return Aplicar(form->LinhasEscolhidas());
}

// Finds the descriptive text for a key value. A valid valor replaces the field's content, so a
// caller can ask about a value the field does not hold.
QString TnLookup::Texto(TnDMClientDataSet* cadastro, TField* campo, const QVariant& valor)
{
    const QVariant proprio = valor.isValid() ? valor : (campo ? campo->Value() : QVariant());
    if (!cadastro || !campo || Vazio(proprio))
        return QString();
    const TLookupCadastro& l = campo->LookupCadastro;
    if (l.ResultField.isEmpty() || l.Cadastro.isEmpty() || cadastro->IgnorarLookup())
        return QString();
    QStringList chaves, campos;
    ChavesDoLookup(l, campo->FieldName(), chaves, campos);
    QVariantList valores;
    for (const QString& c : chaves) {
        // The own key takes the value asked for, while the other keys come from the current row.
        if (c.compare(campo->FieldName(), Qt::CaseInsensitive) == 0) {
            valores << proprio;
            continue;
        }
        TField* f = cadastro->nClientDataSet->FindField(c);
        // An incomplete key cannot identify a row, so there is no text.
        if (!f || f->IsNull())
            return QString();
        valores << f->Value();
    }
    try {
        auto* cad = dynamic_cast<TnDMClientDataSet*>(CriarDM(NomeRegistrado(l.Cadastro)));
        if (!cad)
            return QString();
        if (!cad->nClientDataSet->Active())
            cad->Abrir();
        // A single key goes as a plain value and several as a list in the order of campos.
        const QVariant r = cad->nClientDataSet->Lookup(campos.join(QLatin1Char(';')),
                                                       valores.size() == 1 ? valores.front() : QVariant(valores),
                                                       l.ResultField);
        // Several result fields come back as a list: "10", a blank and "Centro" give "10 -
        // Centro".
        if (r.typeId() != QMetaType::QVariantList)
            return r.toString();
        QStringList partes;
        for (const QVariant& v : r.toList())
            if (!v.toString().trimmed().isEmpty())
                partes << v.toString().trimmed();
        return partes.join(QStringLiteral(" - "));
    } catch (const std::exception&) {
        // A failed search yields an empty text instead of an error for the caller.
        return QString();
    }
}

} // namespace Nutilform
