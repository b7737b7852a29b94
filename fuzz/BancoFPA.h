// The comma-file import tests' database for the fuzz targets of the import (companies 1-3 of
// fiscal year 2020, see IntegracaoFPATeste.h), opened once for the whole run.
#pragma once

#include "fuzz/AlvoFuzz.h"

#include "IntegracaoFPATeste.h"

#include "core/processing/VornDMLoteCtb_U.h"
#include "posting/VornDMLctoCtb_U.h"
#include "posting/VornDMLctoGer_U.h"

#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"

namespace AlvoFuzz {

class BancoFPA : public ProdutoTeste::BancoProduto
{
public:
    BancoFPA()
    {
        Aplicacao();
        qputenv("VORN_CONFIG_DIR", (Pasta() + QStringLiteral("/config")).toUtf8());
        SetUp();
        IntegracaoFPATeste::SemearBanco(Con());
        for (const auto& info : {TVornDMLctoCtb::InfoClasse(), TVornDMLctoGer::InfoClasse()})
            if (!Nutilform::ClasseRegistrada(info.nome))
                Nutilform::nRegisterClass(info);
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDMLoteCtb")))
            Nutilform::nRegisterClass<TVornDMLoteCtb>(QStringLiteral("TVornDMLoteCtb"), Nutilform::TnTipoClasse::Cadastro);
        SetDialogos(std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Padrao));
    }
    void TestBody() override {}
    TnDMConexao& Conexao() { return Con(); }

    static BancoFPA& Instancia()
    {
        static BancoFPA banco;
        return banco;
    }
};

// The format on the input's first line ("1", "2" or "3"; no line: 1), 0 when it is none; the
// rest of the input in `arquivo`.
inline int Formato(const QByteArray& entrada, QByteArray& arquivo)
{
    const qsizetype fim = entrada.indexOf('\n');
    const QByteArray formato = fim < 0 ? QByteArray("1") : entrada.left(fim).trimmed();
    arquivo = fim < 0 ? entrada : entrada.mid(fim + 1);
    return formato == "1" ? 1 : formato == "2" ? 2 : formato == "3" ? 3 : 0;
}

} // namespace AlvoFuzz
