// A statement of a PostgreSQL connection prepared once on the server (libpq, on the Qt driver's
// own session, so inside its transaction) with positional '?' parameters sent as text: the bulk
// writer's path around the textual EXECUTE of Qt's driver. Obtained from TnDMConexao::ComandoPG.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class TnDMConexao;

class TnComandoPG
{
public:
    // Prepares `sql` on the connection's session; a refusal raises the connection's EDatabaseError.
    TnComandoPG(TnDMConexao& con, const QString& sql);
    // Deallocates the statement on the server (unless the session is gone, see Esquecer).
    ~TnComandoPG();
    TnComandoPG(const TnComandoPG&) = delete;
    TnComandoPG& operator=(const TnComandoPG&) = delete;

    const QString& SQL() const { return m_sql; }
    int Parametros() const { return int(m_valores.size()); }
    // Binds the 0-based parameter `i` to `valor` as ExecuteDirect binds it (converted by the
    // connection's ValorParaBind): null as no value, amounts exact, dates ISO, numbers in full,
    // blobs as bytes, anything else as its text.
    void Ligar(int i, const QVariant& valor);
    // Runs the statement with the values bound: `linha` is called for each row it answers (read it
    // with Inteiro). Answers the rows changed. A refusal raises the EDatabaseError ExecuteDirect
    // raises for it (under the per-statement savepoint when the connection uses one).
    int Executar(const std::function<void()>& linha = {});
    // Column `coluna` of the row being answered, as a whole number.
    qint64 Inteiro(int coluna) const;
    // The session is closing: the statement goes with it, without a deallocation.
    void Esquecer() { m_conn = nullptr; }

private:
    TnDMConexao& m_con;
    void* m_conn;
    void* m_resultado = nullptr;
    int m_linha = 0;
    QString m_sql;
    QByteArray m_nome;
    std::vector<QByteArray> m_valores;
    std::vector<bool> m_nulos;
    std::vector<int> m_formatos;
    std::vector<int> m_tamanhos;
};
