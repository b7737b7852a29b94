// Reads shared by the configuration registers.
#include "config/VornConfigComum_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/product/Nutilproduto_U.h"

namespace VornConfigComum {

// Answers the registers' questions by asking the host on each call and keeps no state of its own.
// EmpresaSelecionada falls back on EmpresaGlobal, whose value is returned unchecked, so callers
// must be ready for 0. The EmpresaTem queries go through TemRegistro with the company bound as a
// parameter.
int EmpresaGlobal()
{
    return int(Nutilproduto::TextoParaInt64(ExternalVar(QStringLiteral("gCodigoEmpresa"))));
}

int EmpresaSelecionada()
{
    const QVariant v = SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa"));
    bool ok = false;
    const int sel = v.toInt(&ok);
    // A missing or non-numeric selection leaves ok false; a code of zero or below also moves on to
    // the active company.
    if (ok && sel > 0)
        return sel;
    const int ativa = CodigoEmpresaAtiva();
    return ativa > 0 ? ativa : EmpresaGlobal();
}

bool TemRegistro(const QString& sql, const QVariantList& params)
{
    return Nutilproduto::PegarTemRegistro(sql, params);
}

bool EmpresaTemPlanoEspec(int empresa)
{
    return TemRegistro(QStringLiteral("select 1 from PLANOESPEC where CODIGOEMPRESA = ?"), {empresa});
}

bool EmpresaTemLctoCtb(int empresa)
{
    return TemRegistro(QStringLiteral("select 1 from LCTOCTB where CODIGOEMPRESA = ?"), {empresa});
}

bool TabelaExiste(const QString& tabela)
{
    return Nutildb::ExisteTabela(ConexaoHost(), tabela);
}

void HabilitarAcaoMenu(const QString& nomeAcao, bool habilitado)
{
    if (TnAction* a = Nutilaction::AcoesMenu().Find(nomeAcao))
        a->SetEnabled(habilitado);
}

} // namespace VornConfigComum
