// A product table filled from our registers and written by its key.
#include "core/processing/VornWZTTabelaProduto_U.h"

#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"

namespace VornWZT {

TnTabelaProduto::TnTabelaProduto(const QList<TnColuna>& colunas, const QDateTime& agora)
    : m_colunas(colunas), m_agora(agora), m_dados(QStringLiteral("cdsProduto"))
{
    // The dataset's structure comes wholly from the column list, and it is created here so that
    // Ler can append at once. Successive calls to Ler accumulate rows.
    for (const TnColuna& c : colunas)
        m_dados.AddField(c.nome, c.tipo, c.tamanho);
    m_dados.CreateDataSet();
}

void TnTabelaProduto::Ler(const QString& sql, const QVariantMap& params, const QList<TnColuna>& colunas)
{
    // With a narrower list, the table's other columns are not assigned in the new rows.
    const QList<TnColuna>& cs = colunas.isEmpty() ? m_colunas : colunas;
    auto cursor = ConexaoHost().ExecuteQuery(sql, params);
    while (cursor->Next()) {
        m_dados.Append();
        for (const TnColuna& c : cs) {
            TField* f = m_dados.FieldByName(c.nome);
            // A source column wins over a constant. The moment of the run is recognised by a null
            // of type QDateTime, so an untyped empty constant still writes an empty value. Each
            // such column gets the same `m_agora`.
            if (!c.origem.isEmpty())
                f->SetValue(cursor->Value(c.origem));
            else if (c.constante.metaType() == kAgora.metaType() && c.constante.isNull())
                f->SetValue(m_agora);
            else
                f->SetValue(c.constante);
        }
        m_dados.Post();
    }
}

int TnTabelaProduto::Gravar(TnDMConexao& destino, const QString& tabela, const QString& chave,
                            const QSet<QString>& soNaInclusao, QStringList& erros)
{
    Nutildb::TnOpcoesGravacao opcoes;
    // One refused row does not stop the others; its error is handed back through `erros`, which
    // keeps what it already held.
    opcoes.PararNoErro = false;
    opcoes.SoNaInclusao = soNaInclusao;
    const Nutildb::TnResultadoGravacao r = Nutildb::GravarCDS(m_dados, tabela, chave, opcoes, &destino);
    erros << r.Erros;
    return r.Inseridos + r.Alterados;
}

} // namespace VornWZT
