// Parameter component: items, values as text, rules, named objects and actions, ini.
#include "host/framework/NpqPowerParam_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/data/Nutildicionario_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFrmConGrid_U.h"
#include "host/framework/Nutilform_U.h"

#include <QSettings>

// Keeps a process's parameters as text and spreads each change to whatever depends on it. A
// parameter starts from its definition's default and flags, then holds its own value and state.
// Its setters report to the owner through Alterou, which refreshes bound controls, calls the
// handlers and re-evaluates the rules. The rules in turn call the state setters, so changes can
// nest; setters that ignore an equal value and a flag in AtualizarRegras stop them from circling.
// Expressions read the parameters back by alias through Valor.
TnParam::TnParam(TnpqPowerParam* dono, TnDefParam def)
    : m_dono(dono), m_def(std::move(def)), m_valor(m_def.padrao), m_requerido(m_def.requerido),
      m_visivel(m_def.visivel), m_habilitado(m_def.habilitado)
{
}

QString TnParam::Caption(bool avisar) const
{
    return Nutildicionario::CaptionParametro(m_def.caption, m_def.dicionario, m_def.alias, avisar);
}

// Like the other state setters, it reports with false: renderers are told, but bindings, value
// handlers and rules do not run. An unchanged state reports nothing, so AtualizarRegras can set it
// on every pass without causing redraws.
void TnParam::SetRequerido(bool v)
{
    if (m_requerido != v) {
        m_requerido = v;
        m_dono->Alterou(this, false);
    }
}

void TnParam::SetVisivel(bool v)
{
    if (m_visivel != v) {
        m_visivel = v;
        m_dono->Alterou(this, false);
    }
}

void TnParam::SetEstilo(const TnEstilo& e)
{
    if (!(m_estilo == e)) {
        m_estilo = e;
        m_dono->Alterou(this, false);
    }
}

void TnParam::SetHabilitado(bool v)
{
    if (m_habilitado != v) {
        m_habilitado = v;
        m_dono->Alterou(this, false);
    }
}

QList<QPair<QString, QString>> TnParam::Itens() const
{
    QList<QPair<QString, QString>> l;
    QStringList itens = m_def.itens.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // The definition's own list wins; the dictionary is consulted when that list has no items.
    if (itens.isEmpty() && !m_def.dicionario.isEmpty())
        if (auto d = Nutildicionario::Dicionario(m_def.dicionario))
            itens = d->Items;
    for (const QString& item : itens) {
        // Cut at the first "=": "Fiscal=1" gives description "Fiscal" and value "1", and "A=B=C"
        // gives "A" and "B=C". An item without "=" serves as both.
        const int p = item.indexOf(QLatin1Char('='));
        if (p < 0)
            l.append({item, item});
        else
            l.append({item.left(p), item.mid(p + 1)});
    }
    return l;
}

void TnParam::SetValue(const QString& valor)
{
    // Writing the same text fires no event, which also ends the loop when a change handler writes
    // back the value it was told about.
    if (valor == m_valor)
        return;
    m_valor = valor;
    // The display text belonged to the old value. A caller with its own text must therefore set
    // the value first and call SetTextoExibicao after it.
    m_exibicao.clear();
    m_dono->Alterou(this, true);
}

void TnParam::SetValue(const QVariant& valor)
{
    // These three types go through their own setters to get the stored text form: QVariant's own
    // conversion would give an ISO date and "true" or "false", where the readers here expect
    // "dd/mm/yyyy" and "1" or "0".
    if (valor.typeId() == QMetaType::QDate)
        SetAsDate(valor.toDate());
    else if (valor.typeId() == QMetaType::Bool)
        SetAsBoolean(valor.toBool());
    else if (valor.userType() == qMetaTypeId<Decimal>())
        SetAsDecimal(valor.value<Decimal>());
    else
        SetValue(valor.isNull() ? QString() : valor.toString());
}

void TnParam::SetAsDate(const QDate& data) { SetValue(data.isValid() ? DateToStr(data) : QString()); }
void TnParam::SetAsInteger(qint64 valor) { SetValue(QString::number(valor)); }
void TnParam::SetAsFloat(double valor) { SetValue(FloatToStr(valor)); }
void TnParam::SetAsDecimal(const Decimal& valor) { SetValue(valor.ToString()); }
void TnParam::SetAsBoolean(bool valor) { SetValue(valor ? QStringLiteral("1") : QStringLiteral("0")); }

int TnParam::GetAsInteger(int padrao) const { return StrToIntDef(m_valor.trimmed(), padrao); }
qint64 TnParam::GetAsInt64(qint64 padrao) const { return StrToInt64Def(m_valor.trimmed(), padrao); }
double TnParam::GetAsFloat(double padrao) const { return StrToFloatDef(m_valor.trimmed(), padrao); }
Decimal TnParam::GetAsDecimal(const Decimal& padrao) const { return StrToDecimalDef(m_valor.trimmed(), padrao); }
QDate TnParam::GetAsDate(const QDate& padrao) const { return StrToDateDef(m_valor.trimmed(), padrao); }
bool TnParam::GetAsBoolean() const { return StrToBoolDef(m_valor.trimmed(), false); }

bool TnParam::ValorValido() const
{
    // Empty passes for every kind; whether a value must be given is the separate Requerido state.
    if (IsEmpty())
        return true;
    switch (m_def.tipo) {
    case TnTipoParam::Data:
        return StrToDateDef(m_valor.trimmed()).isValid();
    case TnTipoParam::Inteiro:
        // Two different fallbacks reveal unreadable text: "abc" gives -1 and -2, which differ,
        // while a typed "-1" gives -1 both times and is accepted.
        return StrToInt64Def(m_valor.trimmed(), -1) == StrToInt64Def(m_valor.trimmed(), -2);
    case TnTipoParam::Numerico:
        return Decimal::Parse(QStringView(m_valor).trimmed()).has_value();
    case TnTipoParam::SimNao:
        return m_valor == QLatin1String("0") || m_valor == QLatin1String("1");
    case TnTipoParam::Combo:
        for (const auto& i : Itens())
            if (i.second == m_valor)
                return true;
        // Without a list there is nothing to check against, so any value passes; with one, a value
        // outside it is refused.
        return Itens().isEmpty();
    default:
        return true;
    }
}

QString TnParam::TextoExibicao() const
{
    // A text given through SetTextoExibicao wins over anything worked out from the kind, until the
    // value changes.
    if (!m_exibicao.isEmpty())
        return m_exibicao;
    switch (m_def.tipo) {
    case TnTipoParam::SimNao:
        return m_valor == QLatin1String("1") ? QStringLiteral("Sim") : QStringLiteral("Não");
    case TnTipoParam::Combo:
        for (const auto& i : Itens())
            if (i.second == m_valor)
                return i.first;
        // A value that matches no item is shown raw rather than as a blank.
        return m_valor;
    case TnTipoParam::SomenteLeitura:
        return TextoNumero();
    default:
        return m_valor;
    }
}

QString TnParam::TextoLinkado(const QString& valor) const
{
    if (!EditLinkado() || m_def.campoLink.isEmpty() || valor.trimmed().isEmpty())
        return QString();
    // A standard exception while creating, opening or searching the consultation ends as an empty
    // description, so a half-typed code does not interrupt the user.
    try {
        auto* consulta = dynamic_cast<TnDMClientDataSet*>(Nutilform::CriarDM(Nutilform::NomeRegistrado(m_def.classeLink)));
        if (!consulta)
            return QString();
        if (!consulta->nClientDataSet->Active())
            consulta->Abrir();
        return consulta->nClientDataSet->Lookup(m_def.campoLink, valor.trimmed(), m_def.campoDescricaoLink).toString();
    } catch (const std::exception&) {
        return QString();
    }
}

// An amount shown read-only: in pt-BR, with its dictionary entry's format, else with two places
// when it has a fraction; whole numbers (codes, counts) and texts as they are.
QString TnParam::TextoNumero() const
{
    const std::optional<Decimal> v = Decimal::Parse(m_valor.trimmed());
    if (!v)
        return m_valor;
    const auto d = Nutildicionario::Dicionario(m_def.dicionario);
    if (d && !d->DisplayFormat.isEmpty())
        return FormatFloat(d->DisplayFormat, *v);
    // The separator in the stored text decides, not the number: "12" stays "12", while "12.0" goes
    // through the two-place format.
    if (m_valor.contains(u'.') || m_valor.contains(u','))
        return FormatFloat(QStringLiteral("#,##0.00"), *v);
    return m_valor;
}

void TnParam::Sair()
{
    if (m_dono->npqPowerParamParamExit)
        m_dono->npqPowerParamParamExit(m_dono, this);
}

TnEscolhaArquivo TnParam::EscolhaArquivo() const
{
    TnEscolhaArquivo e;
    e.titulo = m_def.tituloEscolha.isEmpty() ? Caption() : m_def.tituloEscolha;
    e.filtro = m_def.filtroEscolha.isEmpty() ? m_def.filtroArquivo : m_def.filtroEscolha;
    e.padrao = m_def.padraoEscolha;
    e.nomeInicial = m_def.nomeInicialEscolha.isEmpty() ? m_valor : m_def.nomeInicialEscolha;
    e.salvar = m_def.tipo == TnTipoParam::ArquivoSalvar;
    return e;
}

bool TnParam::EscolherArquivo()
{
    // The leading "::" is needed: without it the name would find this member, which takes no
    // arguments, instead of the host's dialog function.
    const QString nome = ::EscolherArquivo(EscolhaArquivo());
    if (nome.isEmpty())
        return false;
    SetValue(nome);
    return true;
}

TnParam* TnpqPowerParam::Add(const TnDefParam& def)
{
    // The lookup ignores case, so "pData" and "PDATA" count as the same parameter.
    if (VerificaParametro(def.alias))
        throw Exception(QStringLiteral("Parâmetro \"%1\" declarado duas vezes.").arg(def.alias));
    // Each item is allocated on its own, so pointers handed out earlier stay valid when the vector
    // grows.
    m_params.push_back(std::make_unique<TnParam>(this, def));
    return m_params.back().get();
}

void TnpqPowerParam::Add(const std::vector<TnDefParam>& defs)
{
    // A duplicate throws midway, and the definitions before it stay added.
    for (const auto& d : defs)
        Add(d);
}

TnParam& TnpqPowerParam::Param(const QString& alias)
{
    TnParam* p = VerificaParametro(alias);
    if (!p)
        throw Exception(QStringLiteral("Parâmetro \"%1\" não encontrado.").arg(alias));
    return *p;
}

TnParam* TnpqPowerParam::VerificaParametro(const QString& alias) const
{
    for (const auto& p : m_params)
        if (p->Alias().compare(alias.trimmed(), Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

std::vector<TnParam*> TnpqPowerParam::Params() const
{
    std::vector<TnParam*> v;
    for (const auto& p : m_params)
        v.push_back(p.get());
    return v;
}

void TnpqPowerParam::RestaurarPadroes()
{
    // Every value that differs fires its change events at once, so a handler run for an early
    // parameter still sees old values in the later ones.
    for (const auto& p : m_params)
        p->SetValue(p->ValorPadrao());
}

void TnpqPowerParam::SalvarINI(QSettings& ini, const QString& secao) const
{
    ini.beginGroup(secao);
    for (const auto& p : m_params)
        if (p->Def().salvarIni)
            ini.setValue(p->Alias(), p->GetAsString());
    ini.endGroup();
    ini.sync();
}

void TnpqPowerParam::CarregarINI(QSettings& ini, const QString& secao)
{
    ini.beginGroup(secao);
    const QStringList chaves = ini.childKeys();
    for (const auto& p : m_params) {
        if (!p->Def().salvarIni)
            continue;
        // Keys are compared without case, as aliases are elsewhere, and the value is read under
        // the key's stored spelling. A parameter with no key keeps its current value.
        for (const QString& k : chaves)
            if (k.compare(p->Alias(), Qt::CaseInsensitive) == 0) {
                p->SetValue(ini.value(k).toString());
                break;
            }
    }
    ini.endGroup();
}

void TnpqPowerParam::AtualizarRegras()
{
    // Setting a state calls OnAlterado, whose handler may change a value and so lead back here;
    // that inner call returns at once.
    if (m_atualizandoRegras)
        return;
    m_atualizandoRegras = true;
    try {
        for (const auto& p : m_params) {
            const TnDefParam& d = p->Def();
            // An empty rule leaves the state as the definition or the code set it.
            if (!d.regraHabilitado.isEmpty())
                p->SetHabilitado(TnExpressao::AvaliarBool(d.regraHabilitado, *this));
            if (!d.regraVisivel.isEmpty())
                p->SetVisivel(TnExpressao::AvaliarBool(d.regraVisivel, *this));
            if (!d.regraRequerido.isEmpty())
                p->SetRequerido(TnExpressao::AvaliarBool(d.regraRequerido, *this));
        }
    } catch (...) {
        // Without this reset, one failing expression would leave the flag on and switch off the
        // rules for the rest of the object's life.
        m_atualizandoRegras = false;
        throw;
    }
    m_atualizandoRegras = false;
}

QStringList TnpqPowerParam::NomesObjetos() const
{
    QStringList l;
    for (const auto& [k, v] : m_objetos)
        l << (v.nome.isEmpty() ? k : v.nome);
    return l;
}

TnAction* TnpqPowerParam::AddAction(const QString& nome, const TnNotifyAction& fn)
{
    TnAction* a = m_acoes.Find(nome);
    // Registering a name again replaces the function but keeps the same TnAction, so pointers to
    // it stay good.
    if (!a)
        a = m_acoes.Add(nome);
    a->OnExecute = fn;
    return a;
}

bool TnpqPowerParam::ExecutarAction(const QString& nome)
{
    TnAction* a = m_acoes.Find(nome);
    return a && a->Execute();
}

QVariant TnpqPowerParam::Valor(const QString& nome, bool& existe) const
{
    TnParam* p = VerificaParametro(nome);
    // Lets the expression tell an unknown name from a parameter whose value is empty.
    existe = p != nullptr;
    return p ? QVariant(p->GetAsString()) : QVariant();
}

// ---------------------------------------------------------------- bound values

int TnpqPowerParam::BindValue(const QString& alias, Nutilform::TnControleForm* alvo, const QString& propriedade,
                              const QString& expressao)
{
    Param(alias);   // an unknown alias is refused here, not at the first change
    // The expression is kept in analysed form, so later changes just evaluate it. Ids grow with
    // each binding and are not handed out again after a removal.
    m_vinculos.push_back({++m_ultimoVinculo, alias, alvo, propriedade, TnExpressao::Analisada(expressao)});
    AplicarVinculo(m_vinculos.back());
    return m_ultimoVinculo;
}

void TnpqPowerParam::UnbindValue(int id)
{
    std::erase_if(m_vinculos, [id](const TnVinculo& v) { return v.id == id; });
}

void TnpqPowerParam::AplicarVinculo(const TnVinculo& v)
{
    TnParam& p = Param(v.alias);
    TnContextoMapa contexto;
    // The expression's context holds this one name, so a binding cannot refer to other parameters;
    // rules can.
    contexto.Set(QStringLiteral("ori.Value"), p.GetAsString());
    const QVariant resultado = v.expressao->Avaliar(contexto);
    const QString prop = v.propriedade;
    auto eh = [&prop](const char* nome) { return prop.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0; };
    if (eh("Caption"))
        v.alvo->SetCaption(nVarToStr(resultado));
    else if (eh("Visible"))
        v.alvo->SetVisible(TnExpressao::Verdadeiro(resultado));
    else if (eh("Enabled"))
        v.alvo->SetEnabled(TnExpressao::Verdadeiro(resultado));
    else if (auto* grade = dynamic_cast<Nutilform::TnGrade*>(v.alvo); grade && (eh("Inserting") || eh("Appending")))
        grade->SetPermiteInserir(TnExpressao::Verdadeiro(resultado));
    else
        throw Exception(QStringLiteral("Propriedade \"%1\" não pode ser vinculada a \"%2\".").arg(prop, v.alvo->Name()));
}

// The order matters to handlers: bound controls are already updated and the last validation
// forgotten when npqPowerParamParamChange runs, and the rules follow it, so they see values that
// handler set. OnAlterado comes last, for value and state changes alike.
void TnpqPowerParam::Alterou(TnParam* p, bool valor)
{
    if (valor) {
        // Works on a copy because setting a control may lead to code that binds or unbinds, which
        // would invalidate a loop over the member itself.
        for (const TnVinculo& v : std::vector<TnVinculo>(m_vinculos))
            if (v.alias.compare(p->Alias(), Qt::CaseInsensitive) == 0)
                AplicarVinculo(v);
        if (OnValorAlterado)
            OnValorAlterado(p);
        if (npqPowerParamParamChange)
            npqPowerParamParamChange(this, p);
        AtualizarRegras();
    }
    if (OnAlterado)
        OnAlterado(p);
}
