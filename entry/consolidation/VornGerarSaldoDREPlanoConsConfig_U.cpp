// Consolidated statement balances: statement siglas and the statement dataset.
#include "entry/consolidation/VornGerarSaldoDREPlanoConsConfig_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NFraProgresso_U.h"

namespace saldodre {

bool TTipoDemonstracaoHelper::Tipo(int codigo, TTipoDemonstracao& tipo)
{
    switch (codigo) {
    case 1: tipo = TTipoDemonstracao::DRE; return true;
    case 2: tipo = TTipoDemonstracao::DFCD; return true;
    case 3: tipo = TTipoDemonstracao::DFCI; return true;
    default: return false;
    }
}

TTipoDemonstracao TTipoDemonstracaoHelper::Demonstracao(int codigo)
{
    TTipoDemonstracao t;
    if (!Tipo(codigo, t))
        throw Exception(QStringLiteral("Tipo de demonstração inválido: %1. Informe 1 (DRE), 2 (DFCD) ou 3 (DFCI).").arg(codigo));
    return t;
}

QString TConfigSaldoDRE::Sigla() const { return TTipoDemonstracaoHelper::Siglas(TipoDemonstracao); }

QString TConfigSaldoDRE::ColunaPlano() const
{
    return QStringLiteral("G.") + TnUtilDemonstContabil::ColunaCodigo(TTipoDemonstracaoHelper::Demonstracao(TipoDemonstracao));
}

void TConfigSaldoDRE::Progredir(const QString& texto) const
{
    if (Progresso)
        Progresso->SetTextoParcial(texto);
}

std::shared_ptr<TnClientDataSet> CriarDemonstracao()
{
    auto ds = std::make_shared<TnClientDataSetMem>(QStringLiteral("cdsDemonstracao"));
    ds->AddField(QStringLiteral("CodigoConta"), ftFloat);
    ds->AddField(QStringLiteral("ClassifConta"), ftString, 30);
    ds->AddField(QStringLiteral("TipoConta"), ftSmallint);
    ds->AddField(QStringLiteral("DescrConta"), ftString, 100);
    ds->AddField(QStringLiteral("Origem"), ftSmallint);
    ds->AddField(QStringLiteral("Imprimir"), ftSmallint);
    ds->AddField(QStringLiteral("TipoSaldo"), ftSmallint);
    ds->AddField(QStringLiteral("Natureza"), ftSmallint);
    ds->AddField(QStringLiteral("Saldo"), ftFMTBcd, 2, false, 18)->DisplayFormat = QStringLiteral("#,##0.00");
    ds->CreateDataSet();
    ds->SetLogChanges(false);
    return ds;
}

} // namespace saldodre
