// Rebuild of the stored daily and monthly balances (SALDOCTB, SALDOCTBMENSAL) from the entries
// and national opening balances, per company in one transaction on a second connection whose
// statements run off the interface thread; and the pieces the rebuild by history shares.
#pragma once

#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QVariantMap>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The second connection of a rebuild: opened by a thread of its own, which runs on it one
// statement (or transaction call) at a time while the caller polls every 200 ms. In cloud
// mode the connection lives on the caller's thread and everything runs there.
class TnConexaoSaldo
{
public:
    explicit TnConexaoSaldo(const TnDMConexao& host);
    ~TnConexaoSaldo();
    TnConexaoSaldo(const TnConexaoSaldo&) = delete;
    TnConexaoSaldo& operator=(const TnConexaoSaldo&) = delete;

    void StartTransaction();
    void Commit();
    void RollBack();
    // Runs one statement; `aoEsperar` is called at every 200 ms poll. A failure is raised as
    // Exception("Erro: " + message + CRLF + "Comando: " + statement).
    int ExecutarSQL(const QString& sql, const QVariantMap& params, const std::function<void()>& aoEsperar = {});
    TipoConexao Tipo() const { return m_tipo; }

private:
    using Tarefa = std::function<int(TnDMConexao&)>;
    int Rodar(Tarefa tarefa, const std::function<void()>& aoEsperar);
    void Laco(ConfigConexao config);

    TipoConexao m_tipo;
    std::unique_ptr<TnDMConexao> m_local;   // cloud mode
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    Tarefa m_tarefa;
    bool m_pronto = false;
    bool m_fim = false;
    bool m_aberta = false;
    int m_resultado = 0;
    QString m_erro;
};

namespace VornRecalculoSaldo {

struct TnEmpresa
{
    int codigo = 0;
    QString nome;
};

// Companies of a selection that have an accounting configuration, by code.
std::vector<TnEmpresa> CarregarEmpresas(const QString& selecao);

// Runs one statement of a company on the second connection, with the step text of the progress.
using TnExecutar = std::function<void(const QString& sql, const QVariantMap& params, const QString& passo)>;

// The per-company run shared by the rebuilds: confirmation, progress, the second connection,
// one transaction per company with its node in the message tree. `passos` runs the company's
// statements; a failure rolls them back, is reported with `prefixoErro` and the next goes on.
struct TnRoteiro
{
    QString confirmacao;
    QString textoParcial;
    QString sucesso;
    QString prefixoErro;
    std::function<void(const TnEmpresa&, const TnExecutar&)> passos;
    // Called after the company's statements, just before the commit.
    std::function<void(const TnEmpresa&)> antesCommit;
};
void Recalcular(TnDMPowerParam& processo, const TnRoteiro& roteiro);

} // namespace VornRecalculoSaldo

class TVornDPRecalcularSaldoCtb : public TnDMPowerParam
{
public:
    TVornDPRecalcularSaldoCtb();

    void ValidarDado() override;
    void Executar() override;

private:
    void RecalcularEmpresa(const VornRecalculoSaldo::TnEmpresa& empresa, const VornRecalculoSaldo::TnExecutar& executar);
};
