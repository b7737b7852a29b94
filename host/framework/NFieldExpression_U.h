// Field-expression functions (EXTERNO("NAME", [args])) registered by name, and the small
// expression language of form rules: IF, IGUAL, DIFERENTE, VAZIO, NOT/NAO, AND/E, OR/OU, IN,
// SUBTRAIR, SOMAR, FORMSTATE, EXTERNO, condMAIOR/condMENOR..., comparisons ("Campo > -1"),
// field references, quoted texts, numbers and [lists]. Evaluated against a dataset row,
// a parameter component, or any context giving values by name.
#pragma once

#include <QHash>
#include <QString>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

// A function receives its arguments as texts and answers a value (null = no value).
using TnFieldExpressionFunction = std::function<QVariant(const QStringList& argumentos)>;

class TnFieldExpressionFunctions
{
public:
    // Several libraries may register one name; the latest registration answers.
    void RegisterFunction(const QString& nome, TnFieldExpressionFunction fn, const QString& biblioteca = QString());
    // Removes the registration of that library (the current library when empty).
    void UnregisterFunction(const QString& nome, const QString& biblioteca = QString());
    bool Existe(const QString& nome) const;
    // Calls a function; an unregistered name gives no value and a logged warning.
    QVariant Executar(const QString& nome, const QStringList& argumentos);
    QStringList Nomes() const;
    // Warnings logged by calls of unregistered names.
    const QStringList& Avisos() const { return m_avisos; }
    void LimparAvisos()
    {
        m_avisos.clear();
        m_avisosVistos.clear();
    }

private:
    struct Registro { QString biblioteca; TnFieldExpressionFunction fn; };
    QHash<QString, std::vector<Registro>> m_funcoes;
    QStringList m_avisos;
    QSet<QString> m_avisosVistos;
};
TnFieldExpressionFunctions& FieldExpressionFunctions();

// Where an expression finds its values.
class ITnContextoExpressao
{
public:
    virtual ~ITnContextoExpressao() = default;
    // Value of a field or parameter; `existe` false when the name is unknown.
    virtual QVariant Valor(const QString& nome, bool& existe) const = 0;
    // Dataset state of a named register's form ("dsInsert", "dsEdit", "dsBrowse").
    virtual QString FormState(const QString& nomeForm) const;
};

// Values from a name->value map (tests, widget values).
class TnContextoMapa : public ITnContextoExpressao
{
public:
    TnContextoMapa() = default;
    explicit TnContextoMapa(QVariantHash valores) : m_valores(std::move(valores)) {}
    void Set(const QString& nome, const QVariant& v) { m_valores.insert(nome.toUpper(), v); }
    void SetFormState(const QString& form, const QString& estado) { m_estados.insert(form.toUpper(), estado); }
    QVariant Valor(const QString& nome, bool& existe) const override;
    QString FormState(const QString& nomeForm) const override;

private:
    QVariantHash m_valores;
    QHash<QString, QString> m_estados;
};

// A parsed expression.
class TnExpressao
{
public:
    // Parses; throws Exception with the position on a syntax error.
    explicit TnExpressao(const QString& texto);
    ~TnExpressao();
    TnExpressao(TnExpressao&&) noexcept;
    TnExpressao& operator=(TnExpressao&&) noexcept;

    QVariant Avaliar(const ITnContextoExpressao& contexto) const;
    bool AvaliarBool(const ITnContextoExpressao& contexto) const;
    const QString& Texto() const { return m_texto; }
    // Field and parameter names the expression reads.
    QStringList Referencias() const;

    // One-shot helpers (each text parsed once per thread).
    static std::shared_ptr<const TnExpressao> Analisada(const QString& texto);
    static QVariant Avaliar(const QString& texto, const ITnContextoExpressao& contexto);
    static bool AvaliarBool(const QString& texto, const ITnContextoExpressao& contexto);
    // Truth of a value: bools, non-zero numbers, texts other than "", "0", "false", "F", "N".
    static bool Verdadeiro(const QVariant& v);

    struct No;

private:
    QString m_texto;
    std::unique_ptr<No> m_raiz;
    QStringList m_referencias;
};
