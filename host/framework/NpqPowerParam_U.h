// Parameter component of processes (npqPowerParam): items declared as data (alias, caption,
// control kind, default, required, rules...), values kept as text (yes/no "1"/"0", dates
// "dd/mm/yyyy"), display text apart from the value, parameter events, named objects shared
// with result forms, named actions, and saving/restoring values in the module ini.
#pragma once

#include "host/core/Decimal.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NFieldExpression_U.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

class QSettings;
class TnpqPowerParam;
struct TnEscolhaArquivo;

// Control kind of a parameter on the parameter form.
enum class TnTipoParam {
    Texto, Data, Combo, SimNao, Inteiro, Numerico, ArquivoAbrir, ArquivoSalvar, Pasta,
    LinkConsulta, MultiSelecao, Memo, SomenteLeitura, CheckList
};

// Declaration of one parameter:
//   TnDefParam("pCodigoEmpresa", "Empresa", TnTipoParam::Inteiro).Requerido()
struct TnDefParam
{
    TnDefParam() = default;
    TnDefParam(QString alias_, QString caption_, TnTipoParam tipo_ = TnTipoParam::Texto, QString padrao_ = QString())
        : alias(std::move(alias_)), caption(std::move(caption_)), tipo(tipo_), padrao(std::move(padrao_)) {}
    TnDefParam& Requerido(bool v = true) { requerido = v; return *this; }
    TnDefParam& Hint(const QString& h) { hint = h; return *this; }
    TnDefParam& Itens(const QString& i) { itens = i; return *this; }
    TnDefParam& Dicionario(const QString& d) { dicionario = d; return *this; }
    TnDefParam& Oculto() { visivel = false; return *this; }
    TnDefParam& Desabilitado() { habilitado = false; return *this; }
    TnDefParam& MultiSelecao() { multiSelecao = true; return *this; }
    TnDefParam& Link(const QString& classe, const QString& campo) { classeLink = classe; campoLink = campo; return *this; }
    // A link keyed by several fields ("CODIGOPLANOGRUPOEMP;CLASSIFCONTA"), each taken from the
    // parameter of the same place in `chaves` ("pGrupoEmpresarial;pIncluirGrupo"); the one naming
    // this parameter receives the chosen value.
    TnDefParam& Link(const QString& classe, const QString& campos, const QString& chaves)
    {
        classeLink = classe;
        campoLink = campos;
        chavesLink = chaves;
        return *this;
    }
    // The linked edit (the host's control kind 5) of a link: beside the code, the field
    // `campoDescricao` of the row the code names in the link's consultation.
    TnDefParam& EditLinkado(const QString& campoDescricao) { campoDescricaoLink = campoDescricao; return *this; }
    TnDefParam& FiltroArquivo(const QString& f) { filtroArquivo = f; return *this; }
    // The chooser of the file button: title, filter, default pattern, starting name (empty: the
    // caption, the edit's filter, the value typed).
    TnDefParam& EscolhaArquivo(const QString& titulo, const QString& filtro = QString(), const QString& padrao = QString(),
                               const QString& nomeInicial = QString())
    {
        tituloEscolha = titulo;
        filtroEscolha = filtro;
        padraoEscolha = padrao;
        nomeInicialEscolha = nomeInicial;
        return *this;
    }
    TnDefParam& Tamanho(int t) { tamanho = t; return *this; }
    TnDefParam& NaoSalvar() { salvarIni = false; return *this; }
    TnDefParam& RegraHabilitado(const QString& r) { regraHabilitado = r; return *this; }
    TnDefParam& RegraVisivel(const QString& r) { regraVisivel = r; return *this; }
    TnDefParam& RegraRequerido(const QString& r) { regraRequerido = r; return *this; }

    QString alias;              // "pCodigoEmpresa"
    QString caption;
    TnTipoParam tipo = TnTipoParam::Texto;
    QString padrao;             // default value (text)
    bool requerido = false;
    QString hint;
    QString itens;              // combo / check list: "Societário=0;Fiscal=1"
    QString dicionario;         // data dictionary entry ("DICSIMNAO"); gives the combo items when itens is empty
    bool visivel = true;
    bool habilitado = true;
    bool multiSelecao = false;  // inclusion syntax "1;3;5..9"
    QString classeLink;         // consultation opened by a link control
    QString campoLink;          // key field of the link ("A;B": several, see chavesLink)
    QString chavesLink;         // parameters giving those fields, in their order (empty: this one)
    QString campoDescricaoLink; // linked edit: the consultation's field shown beside the code
    QString filtroArquivo;      // "Filter=...;DefaulExt=nli"
    QString tituloEscolha;      // file chooser of the button ("Abrir Arquivo")
    QString filtroEscolha;
    QString padraoEscolha;      // "*.fpa;*.ctb" or an extension
    QString nomeInicialEscolha;
    int tamanho = 0;
    bool salvarIni = true;      // value kept in the module ini between runs
    QString regraHabilitado;    // rules over the other parameters (expression language)
    QString regraVisivel;
    QString regraRequerido;
};

class TnParam
{
public:
    TnParam(TnpqPowerParam* dono, TnDefParam def);

    const TnDefParam& Def() const { return m_def; }
    const QString& Alias() const { return m_def.alias; }
    // Its own caption, else its dictionary entry's, else its alias (logged once with `avisar`).
    QString Caption(bool avisar = false) const;
    void SetCaption(const QString& c) { m_def.caption = c; }
    // The link of its lookup (TnDefParam::Link), set when its field definition is built.
    void SetLink(const QString& classe, const QString& campos, const QString& chaves = QString())
    {
        m_def.Link(classe, campos, chaves);
    }
    TnTipoParam Tipo() const { return m_def.tipo; }
    QString Hint() const { return m_def.hint; }
    bool Requerido() const { return m_requerido; }
    void SetRequerido(bool v);
    bool Visivel() const { return m_visivel; }
    void SetVisivel(bool v);
    bool Habilitado() const { return m_habilitado; }
    void SetHabilitado(bool v);
    // Look of a parameter shown as a value (display parameters: a difference drawn red and bold).
    TnEstilo Estilo() const { return m_estilo; }
    void SetEstilo(const TnEstilo& e);
    QString ValorPadrao() const { return m_def.padrao; }
    void SetValorPadrao(const QString& v) { m_def.padrao = v; }
    // Combo items as (description, value) pairs.
    QList<QPair<QString, QString>> Itens() const;
    void SetItens(const QString& itens) { m_def.itens = itens; }

    // Value as text.
    QString GetAsString() const { return m_valor; }
    void SetValue(const QString& valor);
    void SetValue(const QVariant& valor);
    void SetAsString(const QString& valor) { SetValue(valor); }
    void SetAsDate(const QDate& data);
    void SetAsInteger(qint64 valor);
    void SetAsFloat(double valor);
    void SetAsDecimal(const Decimal& valor);
    void SetAsBoolean(bool valor);
    // Typed readings; `padrao` when empty or not readable.
    int GetAsInteger(int padrao = 0) const;
    qint64 GetAsInt64(qint64 padrao = 0) const;
    double GetAsFloat(double padrao = 0) const;
    Decimal GetAsDecimal(const Decimal& padrao = Decimal()) const;
    QDate GetAsDate(const QDate& padrao = QDate()) const;
    bool GetAsBoolean() const;
    bool IsEmpty() const { return m_valor.trimmed().isEmpty(); }
    // Whether the text is readable as the kind's value (dates, numbers).
    bool ValorValido() const;

    // Text shown for the value (combo description, "Sim"/"Não", a link's description).
    QString TextoExibicao() const;
    void SetTextoExibicao(const QString& texto) { m_exibicao = texto; }

    // Linked edit: the description the link's consultation gives for the value, or for a value
    // being typed; empty without a linked edit or when the code names no row.
    bool EditLinkado() const { return !m_def.campoDescricaoLink.isEmpty() && !m_def.classeLink.isEmpty(); }
    QString TextoLinkado() const { return TextoLinkado(m_valor); }
    QString TextoLinkado(const QString& valor) const;

    // Leaving the parameter's control (fires ParamExit).
    void Sair();

    // The chooser the button of a file parameter opens (see TnDefParam::EscolhaArquivo).
    TnEscolhaArquivo EscolhaArquivo() const;
    // Opens it through the host's dialogs; the chosen name becomes the value (false: cancelled).
    bool EscolherArquivo();

private:
    QString TextoNumero() const;

    TnpqPowerParam* m_dono;
    TnDefParam m_def;
    QString m_valor;
    QString m_exibicao;
    bool m_requerido;
    bool m_visivel;
    bool m_habilitado;
    TnEstilo m_estilo;
};

namespace Nutilform {
class TnControleForm;
}

class TnpqPowerParam : public ITnContextoExpressao
{
public:
    TnpqPowerParam() = default;
    TnpqPowerParam(const TnpqPowerParam&) = delete;
    TnpqPowerParam& operator=(const TnpqPowerParam&) = delete;

    TnParam* Add(const TnDefParam& def);
    void Add(const std::vector<TnDefParam>& defs);
    // The parameter of that alias (without regard to case); throws Exception when absent.
    TnParam& Param(const QString& alias);
    // nullptr for an unknown alias.
    TnParam* VerificaParametro(const QString& alias) const;
    int Count() const { return int(m_params.size()); }
    TnParam* Items(int i) const { return m_params[size_t(i)].get(); }
    std::vector<TnParam*> Params() const;

    // Values back to their defaults.
    void RestaurarPadroes();
    // Saved values: section = the process class name.
    void SalvarINI(QSettings& ini, const QString& secao) const;
    void CarregarINI(QSettings& ini, const QString& secao);
    // Evaluates the parameters' rules (enabled, visible, required) against the values.
    void AtualizarRegras();

    // Events: a value changed, a control was left, a parameter's field definition is built
    // (once per parameter when the parameter form is built).
    std::function<void(TnpqPowerParam*, TnParam*)> npqPowerParamParamChange;
    std::function<void(TnpqPowerParam*, TnParam*)> npqPowerParamParamExit;
    std::function<void(TnpqPowerParam*, TnParam*)> npqPowerParamConfigurarFieldDef;
    // Any change of value or state (renderers).
    std::function<void(TnParam*)> OnAlterado;
    // A value changed (the owning process forgets its last validation).
    std::function<void(TnParam*)> OnValorAlterado;

    // Named objects shared with result forms ("dataset", "LstCds", ...).
    template<class T> void SetObjeto(const QString& nome, std::shared_ptr<T> objeto)
    {
        m_objetos[nome.toUpper()] = {std::static_pointer_cast<void>(objeto), std::type_index(typeid(T)), nome};
    }
    // Not owned.
    template<class T> void SetObjeto(const QString& nome, T* objeto)
    {
        m_objetos[nome.toUpper()] = {std::shared_ptr<void>(std::shared_ptr<void>(), objeto), std::type_index(typeid(T)), nome};
    }
    template<class T> T* Objeto(const QString& nome) const
    {
        auto it = m_objetos.find(nome.toUpper());
        if (it == m_objetos.end() || it->second.tipo != std::type_index(typeid(T)))
            return nullptr;
        return static_cast<T*>(it->second.ptr.get());
    }
    bool TemObjeto(const QString& nome) const { return m_objetos.count(nome.toUpper()) > 0; }
    void RemoverObjeto(const QString& nome) { m_objetos.erase(nome.toUpper()); }
    void LimparObjetos() { m_objetos.clear(); }
    // Names as they were published, in the order of their upper-case forms.
    QStringList NomesObjetos() const;

    // Named actions (the result form registers them; the process runs them by name).
    TnAction* AddAction(const QString& nome, const TnNotifyAction& fn);
    TnAction* FindAction(const QString& nome) const { return m_acoes.Find(nome); }
    // Runs the action when present and enabled; answers whether it ran.
    bool ExecutarAction(const QString& nome);
    TnActionList& Acoes() { return m_acoes; }

    // A parameter's value bound to a property of a form control through an expression over
    // "ori.Value" (the value's text; texts that read as numbers compare as numbers, so
    // "ori.Value <> '0,00' " is false for "0", "0,00" and "0.00"). Applied at once and again at
    // every change of the value. Properties: "Caption" (the result as text), "Visible",
    // "Enabled", and on a grid "Inserting" and "Appending" (rows added in the grid). Answers the
    // binding's id; the binder removes it (UnbindValue) before the control goes.
    int BindValue(const QString& alias, Nutilform::TnControleForm* alvo, const QString& propriedade,
                  const QString& expressao);
    void UnbindValue(int id);

    // ITnContextoExpressao: parameters by alias.
    QVariant Valor(const QString& nome, bool& existe) const override;

    // Internal: called by items.
    void Alterou(TnParam* p, bool valor);

private:
    struct EntradaObjeto { std::shared_ptr<void> ptr; std::type_index tipo = std::type_index(typeid(void)); QString nome; };
    std::vector<std::unique_ptr<TnParam>> m_params;
    std::map<QString, EntradaObjeto> m_objetos;
    TnActionList m_acoes;
    bool m_atualizandoRegras = false;
    struct TnVinculo
    {
        int id;
        QString alias;
        Nutilform::TnControleForm* alvo;
        QString propriedade;
        std::shared_ptr<const TnExpressao> expressao;
    };
    void AplicarVinculo(const TnVinculo& v);
    std::vector<TnVinculo> m_vinculos;
    int m_ultimoVinculo = 0;
};
