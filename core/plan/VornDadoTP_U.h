// One table that stores account codes of a company, as the plan swap sees it: the table, its
// account columns, the column of the establishment a row may move to, the generated-key column,
// the key that orders every dump and page, the row filter, the collision handler, and the
// distinct accounts of each account column, read once and kept until cleared.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class TnDadoTP;

// Supplies the row filter (without " where ").
using TOnGetWhere = std::function<void(QString& AWhere)>;
// Collision of a rewrite with the table's key: the mode (1 account only, 2 also the
// establishment) and the failed update's parameters; true when handled.
using TOnKeyVialation = std::function<bool(TnDadoTP& AdTP, int AExe, const QVariantMap& AParametrosUpd)>;

// Distinct non-null accounts of one column, ascending.
using TnSumarioConta = std::vector<qint64>;

class TnDadoTP
{
public:
    // `ACampos` ";"-separated; `ACamposChavePrimaria` ","-separated, kept as written.
    TnDadoTP(const QString& ATabela, const QString& ACampos, const QString& ACamposChavePrimaria,
             const QString& ACampoEstab = QString(), const QString& ACampoAutoInc = QString(),
             TOnGetWhere AOnGetWhere = {}, TOnKeyVialation AOnKeyVialation = {});
    ~TnDadoTP();

    QString Tabela;
    QStringList Campos;
    QString CampoEstab;
    QString CampoAutoInc;
    QString CamposChavePrimaria;
    TOnGetWhere OnGetWhere;
    TOnKeyVialation OnKeyVialation;
    // Name of the collision handler the conversion binds ("LogarRegistroDuplicado"; empty: none).
    QString TratadorColisao;
    // Consulted for the has-records test only, never rewritten.
    bool SomenteConsulta = false;

    // The cached set of column `i` (nullptr until read).
    const TnSumarioConta* Sumario(int i) const { return m_sumario.at(size_t(i)).get(); }
    void SetSumario(int i, TnSumarioConta valores);
    void LimparSumario();
    // Whether the account is in the cached set of column `i` (an unread set holds nothing).
    bool SumarioContem(int i, qint64 conta) const;

private:
    std::vector<std::unique_ptr<TnSumarioConta>> m_sumario;
};
