// The lookup of a register's field or of a process parameter: the rows it offers (the register's
// own restriction, the key fields taken from the row or from the other parameters, the form's
// filter handlers), the chosen value written back and the text shown for a key of several fields.
// The desktop opens it in a dialog; tests and the command line choose headless (SetAoConsultar).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <vector>

class TField;
class TnDM;
class TnDMClientDataSet;
class TnDMPowerParam;
class TnFrmConGrid;

namespace Nutilform {

class TnLookup
{
public:
    // The lookup of a register's field: its lookup description (a link control of the form
    // replaces class and key). Invalid when the field has none.
    static TnLookup DoCampo(TnDMClientDataSet* cadastro, const QString& campo);
    // The lookup of a process parameter: its link class, key fields and the parameters they take.
    static TnLookup DoParametro(TnDMPowerParam* processo, const QString& alias);

    bool Valido() const { return !m_classe.isEmpty(); }
    QString Classe() const { return m_classe; }
    bool MultiSelecao() const { return m_multi; }
    // The dataset filter its rows are listed under: the register's FiltroConsulta, one condition
    // per key field given by the row or a parameter (an empty one restricts nothing), then the
    // form's filter handlers (every lookup's, then this field's), each extending the text.
    QString Filtro() const;
    // The consultation form over those rows, configured.
    std::unique_ptr<TnFrmConGrid> CriarForm() const;
    // Writes the chosen rows back: the field (parameter) takes its key's value (several rows: the
    // values joined by ";"), and the empty key fields it depends on take the first row's. False
    // when no row holds the key.
    bool Aplicar(const std::vector<QVariantMap>& linhas) const;
    // The field's (parameter's) own key value in a chosen row.
    QVariant ValorEscolhido(const QVariantMap& linha) const;
    // Headless: the consultation handler chooses, the row's field goes into edit, then Aplicar.
    bool Pesquisar() const;

    // Text shown beside a register's field: its lookup's result fields (joined by " - ") in the
    // row whose key fields hold the field's row values (the field's own taken as `valor` when
    // one is given: a value still being typed); empty when a key value is missing.
    static QString Texto(TnDMClientDataSet* cadastro, TField* campo, const QVariant& valor = QVariant());

private:
    struct TnParteChave
    {
        QString origem;      // field of the register's row, or parameter alias
        QString campo;       // field of the consultation
    };
    QVariant ValorOrigem(const TnParteChave& p) const;
    QString Condicao(const TnParteChave& p) const;
    TnDM* m_dm = nullptr;
    TnDMClientDataSet* m_cadastro = nullptr;
    TnDMPowerParam* m_processo = nullptr;
    QString m_nome;
    QString m_classe;
    std::vector<TnParteChave> m_partes;
    int m_propria = -1;
    bool m_multi = false;
};

} // namespace Nutilform
