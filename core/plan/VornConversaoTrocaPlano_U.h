// Conversion of a company's own chart to a standard plan, in one transaction: the standard
// accounts it lacks are added, those with a standard code refreshed, person accounts created
// under standard synthetic accounts, the new-code list built with temporary codes for chains,
// every inventory table remapped, the old accounts deleted and the plan recorded.
#pragma once

#include "core/plan/VornTrocarCodigosTrocaPlano_U.h"

#include <QHash>
#include <QMap>
#include <QVariantMap>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class TnDMConexao;
class TnFraProgresso;
class TnClientDataSet;

class TnConversaoTrocaPlano
{
public:
    // One row of the relation grid.
    struct TnLinhaGrade
    {
        qint64 conta = 0;
        int tipo = 2;
        qint64 nova = 0;
        std::optional<int> estab;
        bool temRegistro = false;
    };

    TnConversaoTrocaPlano(TnDMConexao& con, TnInventarioTrocaPlano& inventario, int empresa, int padrao);

    bool GravarTXT = false;
    int TamanhoPagina = TnTrocarCodigos::kTamanhoPaginaPadrao;
    TnFraProgresso* Progresso = nullptr;

    // Company settings and the person code ranges (read before the transaction).
    void BuscarConfiguracoesEmpresa();
    void DefinirFaixasPessoas();
    // Runs the whole conversion; true when it was committed. Any failure rolls back and
    // propagates; logged collisions and the diagnostic mode roll back and answer false.
    bool ConverterPlano(const std::vector<TnLinhaGrade>& grade);
    // With logged collisions: writes "TrocaPlanoInconsistencias.txt" in the temporary folder
    // and answers its path; empty when nothing was logged.
    QString ReportarInconsistencias() const;
    // Child classification of a parent by the standard plan's masks.
    QString GerarClassifFilha(const QString& pai) const;

    const std::vector<TnNovoCodigoTP>& NovosCodigos() const { return m_novos; }
    // The new-code list as a dataset (old account, new account, branch, temporary code).
    void PreencherNovoCodigo(TnClientDataSet& ds) const;
    const QStringList& ListaLogIx() const { return m_logIx; }
    qint64 ClienteMin() const { return FClienteMin; }
    qint64 ClienteMax() const { return FClienteMax; }
    qint64 FornecedorMin() const { return FFornecedorMin; }
    qint64 FornecedorMax() const { return FFornecedorMax; }

private:
    using TnConta = QVariantMap;

    void Texto(const QString& texto);
    void Dump(const QString& sql, const QVariantMap& params, const QString& arquivo);
    std::map<qint64, TnConta> LerContas(const QString& tabela, const QString& filtro, const QVariantMap& params);
    void BuscarPessoas();
    void BuscarPlanoAnterior();
    void InserirContasNovas();
    void MarcarPlanoExistente();
    void AlterarContasAnteriores(const std::vector<TnLinhaGrade>& grade);
    void CopiarPlanoAnterior(qint64 nova, qint64 anterior);
    void GerarListaNovosCodigos(const std::vector<TnLinhaGrade>& grade);
    void CriarContaPessoa(const TnLinhaGrade& linha, const TnConta& sintetica);
    qint64 ProximaContaLivre();
    qint64 CodigoPessoa(qint64 conta, const QString& descricao, qint64 minimo, qint64 maximo, bool cliente);
    void AnalisarConflitos(const std::vector<TnLinhaGrade>& grade);
    int InserirPlanoEspec(const TnConta& conta);
    void VerificarContasAnteriores();
    void ExcluirContasAnteriores();
    void GravarDiagnostico();

    TnDMConexao& m_con;
    TnInventarioTrocaPlano& m_inv;
    int m_empresa;
    int m_padrao;

    qint64 FProximaConta = 0;
    qint64 FClienteMin = 0, FClienteMax = 0, FFornecedorMin = 0, FFornecedorMax = 0;
    bool FUsaGruPessoaPadrao = false;
    int FCodigoGruPessoa = 0;
    QString FClassifCliente, FClassifFornecedor;
    std::array<QString, 9> FMascaraPlanos;

    std::map<qint64, TnConta> m_padraoContas;   // curPlanoPadrao
    std::map<qint64, TnConta> m_especContas;    // curPlanoEspec, before the run
    QHash<qint64, QList<QVariantMap>> m_anterior; // curPlanoEspecPlanoAnterior by account
    QHash<QString, QPair<QVariant, QVariant>> m_pessoas; // curPessoa: name -> customer, supplier account
    std::vector<TnNovoCodigoTP> m_novos;
    QSet<qint64> m_novasUsadas;
    QStringList m_logIx;
    QMap<QString, QString> m_logReg;
};
