// Deleted-entry archive: archive, restore and purge, each in one transaction (joining the
// caller's when one is open), so an entry never stands half archived.
#include "posting/NServicoLctoCtbExcluido_U.h"

#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutilsequence_U.h"

namespace {
const QString kSequencia = QStringLiteral("GEN_IDLCTOCTBEXCL");
}

TnServicoLctoCtbExcluido::TnServicoLctoCtbExcluido()
    : m_repositorio(std::make_unique<TVornServicoLctoCtbExcluidoRepositorio>())
{
}

TnServicoLctoCtbExcluido::~TnServicoLctoCtbExcluido() = default;

void TnServicoLctoCtbExcluido::Executar(const QString& sql, const QVariantMap& params)
{
    ConexaoHost().ExecuteDirect(sql, params);
}

qint64 TnServicoLctoCtbExcluido::InserirLctoCtbExclIndividual(qint64 chaveLctoCtb)
{
    TnDMConexao& con = ConexaoHost();
    GuardaTransacao t(con);
    const QVariantMap chave{{QStringLiteral("pCodigoEmpresa"), m_codigoEmpresa},
                            {QStringLiteral("pChaveLctoCtb"), chaveLctoCtb}};
    auto existe = con.ExecuteQuery(
        QStringLiteral("select CHAVELCTOCTB from LCTOCTB where CODIGOEMPRESA = :pCodigoEmpresa and CHAVELCTOCTB = :pChaveLctoCtb"),
        chave);
    if (!existe->Next()) {
        t.Commit();
        return 0;
    }
    existe.reset();
    // every archived entry has its own id, whatever the company's options, and its child
    // rows go with it whenever they exist
    const qint64 id = Nutilsequence::PegarProximaSequence(con, kSequencia);
    QVariantMap params = chave;
    params.insert(QStringLiteral("pIdLctoCtbExcl"), id);
    Executar(m_repositorio->GetSQLInsertLctoCtbExclIndividual(), params);
    Executar(m_repositorio->GetSQLInsertLctoGerExclIndividual(), params);
    Executar(m_repositorio->GetSQLInsertLctoAtivExclIndividual(), params);
    t.Commit();
    return id;
}

int TnServicoLctoCtbExcluido::InserirLctoCtbExclColetivo(const TParansLctoCtbExcl& parans)
{
    TnDMConexao& con = ConexaoHost();
    GuardaTransacao t(con);
    QVariantMap params{{QStringLiteral("pCodigoEmpresa"), m_codigoEmpresa}};
    QList<qint64> chaves;
    {
        auto cursor = con.ExecuteQuery(m_repositorio->GetSQLChaveLctoCtbColetivo(parans, params), params);
        while (cursor->Next())
            chaves << cursor->Value(0).toLongLong();
    }
    for (qint64 chave : chaves)
        InserirLctoCtbExclIndividual(chave);
    t.Commit();
    return int(chaves.size());
}

void TnServicoLctoCtbExcluido::RestaurarLctoCtbExclIndividual(qint64 idLctoCtbExcl, qint64 chaveLctoCtb,
                                                             bool temGerencial, bool temAtiv)
{
    TnDMConexao& con = ConexaoHost();
    GuardaTransacao t(con);
    const QVariantMap params{{QStringLiteral("pIdLctoCtbExcl"), idLctoCtbExcl},
                             {QStringLiteral("pChaveLctoCtb"), chaveLctoCtb}};
    if (con.ExecuteDirect(m_repositorio->GetSQLInsertLctoCtbIndividual(), params) == 0)
        throw Exception(QStringLiteral("Lançamento excluído %1 não encontrado.").arg(idLctoCtbExcl));
    if (temGerencial)
        Executar(m_repositorio->GetSQLInsertLctoGerIndividual(), params);
    if (temAtiv)
        Executar(m_repositorio->GetSQLInsertLctoAtivIndividual(), params);
    ExcluirLctoCtbExclIndividual(idLctoCtbExcl);
    t.Commit();
}

void TnServicoLctoCtbExcluido::ExcluirLctoCtbExclIndividual(qint64 idLctoCtbExcl)
{
    GuardaTransacao t(ConexaoHost());
    for (const QString& sql : m_repositorio->GetSQLDeleteLctoCtbExclIndividual())
        Executar(sql, {{QStringLiteral("pIdLctoCtbExcl"), idLctoCtbExcl}});
    t.Commit();
}

void TnServicoLctoCtbExcluido::ExcluirDependentesLctoCtb(qint64 chaveLctoCtb)
{
    GuardaTransacao t(ConexaoHost());
    for (const QString& sql : m_repositorio->GetSQLDeleteDependentesLctoCtb())
        Executar(sql, {{QStringLiteral("pCodigoEmpresa"), m_codigoEmpresa}, {QStringLiteral("pChaveLctoCtb"), chaveLctoCtb}});
    t.Commit();
}

qint64 TnServicoLctoCtbExcluido::ExcluirLctoCtbIndividual(qint64 chaveLctoCtb, bool arquivar)
{
    GuardaTransacao t(ConexaoHost());
    const qint64 id = arquivar ? InserirLctoCtbExclIndividual(chaveLctoCtb) : 0;
    ExcluirDependentesLctoCtb(chaveLctoCtb);
    Executar(QStringLiteral("delete from LCTOCTB where CODIGOEMPRESA = :pCodigoEmpresa and CHAVELCTOCTB = :pChaveLctoCtb"),
             {{QStringLiteral("pCodigoEmpresa"), m_codigoEmpresa}, {QStringLiteral("pChaveLctoCtb"), chaveLctoCtb}});
    t.Commit();
    return id;
}
