// TnClassification: the hierarchy checker of a classified register (chart of accounts,
// cost centres, referential and group plans). It keeps the classifications of one filter
// value (a company, a plan) and refuses rows that would break the tree: duplicate titles,
// accounts without a title above them, analytic first levels, titles over analytic
// classifications and deleting or reshaping titles that have subordinate rows.
#pragma once

#include <QMap>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

class TnDMConexao;

class TnClassification
{
public:
    // Columns and table (from code only: they become SQL identifiers).
    QString Classificacao;          // "ClassifConta"
    QString TipoConta;              // "TipoConta": 1 title (synthetic), anything else analytic
    QString ChaveEstrangeira;       // "CodigoEmpresa": the filter column
    QString ChaveLocal;             // "ContaCtb": the row's own key within the filter
    QString NomeTabela;             // "PlanoEspec"
    // One-level classifications must be titles, unless PrimeiroNivelAnalitico allows analytic ones.
    bool PrimeiroNivel1 = true;
    bool PrimeiroNivelAnalitico = false;

    QString MsgTituloExistente;
    QString MsgFaltaTituloNivelAnterior;
    QString MsgCom1NivelDevemSerTitulo;
    QString MsgFaltaTitulo;
    QString MsgNaoEncontrada;
    QString MsgAnaliticaSinteticaIgual;
    QString MsgComSubordinadasNoPlano;

    // Connection the rows are read from (the host connection when none is set).
    void SetConnection(TnDMConexao* con);
    void SetFieldFiltro(const QString& campo) { ChaveEstrangeira = campo; }
    // Filter value; a different value forgets the rows read.
    void SetValorFiltro(const QVariant& valor);
    QVariant ValorFiltro() const { return m_valorFiltro; }
    // Re-reads the rows of the filter value.
    void Refresh();
    // Forgets the rows and the connection (after the register closes).
    void Desativar();
    bool Ativo() const { return m_carregado; }

    // Level kind `nivel`: 0 title, 1 analytic (TIPOCONTA - 1). `chaves`: the filter value, then,
    // with `atualizar`, the row's own key (the row is then left out of the comparisons).
    // Each refusal is an Exception with the configured message.
    void CheckInsert(const QString& classificacao, int nivel, bool atualizar, const QVariantList& chaves);
    // An existing row (found by its key) changes classification or kind.
    void CheckUpdate(const QString& classificacao, int nivel, bool atualizar, const QVariantList& chaves);
    // The check of a row about to be posted: CheckInsert for a new one, CheckUpdate with its own
    // key for a changed one; a refusal comes as EnField on `campoClassificacao`.
    void ChecarGravacao(bool insercao, const QString& classificacao, int nivel, const QVariant& filtro,
                        const QVariant& chaveLocal, const QString& campoClassificacao);
    // A row (filter value, own key) is deleted.
    void CheckDelete(const QVariantList& chaves);

    // The component's own list: rows posted but perhaps not yet in the table.
    void Adicionar(const QString& classificacao, const QVariant& chaveLocal, int tipoConta);
    void SincroDeletar(const QVariant& chaveLocal);

    // Rows under the classification: deeper levels ("1.1" -> "1.1.x", not "1.10") and, for a
    // title, the analytic rows sharing its classification.
    bool TemSubordinadas(const QString& classificacao, const QString& excetoChave = QString());

private:
    struct Item
    {
        QString chave;
        bool titulo = false;
    };
    void Garantir(const QVariantList& chaves);
    void Falhar(const QString& mensagem) const;
    bool TemTitulo(const QString& classificacao, const QString& exceto) const;
    bool TemAnalitica(const QString& classificacao, const QString& exceto) const;
    bool TituloDaChave(const QString& classificacao, const QString& chave) const;
    static QString TextoChave(const QVariant& v);

    TnDMConexao* m_con = nullptr;
    QVariant m_valorFiltro;
    bool m_carregado = false;
    QMap<QString, QList<Item>> m_arvore;       // classification -> rows, in classification order
    QHash<QString, QString> m_porChave;        // own key -> classification
};

namespace Wosfuncoes_u {
// Messages of the chart of accounts on a classification checker (registers may override them).
void ConfigurarMsgClassification(TnClassification& c);
} // namespace Wosfuncoes_u
