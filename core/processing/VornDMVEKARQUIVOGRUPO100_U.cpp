// Files of the document service's group 100.
#include "core/processing/VornDMVEKARQUIVOGRUPO100_U.h"

#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"

// Describes the VEKARQUIVOGRUPO100 register as data and guards its company code. The static
// description lists the table, its four-part key, the order and the fields; the constructor copies
// it into the instance. Before a row is accepted, ValidarDado looks the company up in EMPRESA and
// then hands over to the base validation.
TnDescricaoCadastro TVornDMVEKARQUIVOGRUPO100::DescricaoArquivo()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("VEKARQUIVOGRUPO100");
    d.chave = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;IDVEK;SEQARQUIVO");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOESTAB, IDVEK, SEQARQUIVO");
    d.caption = QStringLiteral("Arquivo VEK Grupo 100");
    d.campos = {
        TnCampoCadastro("CODIGOEMPRESA", ftSmallint).Requerido().Oculto(),
        TnCampoCadastro("CODIGOESTAB", ftSmallint).Requerido().Oculto()
            .Vinculo(QStringLiteral("ESTAB"), QStringLiteral("CODIGOEMPRESA;CODIGOESTAB"), QStringLiteral("Filial")),
        TnCampoCadastro("IDVEK", ftInteger).Requerido(),
        TnCampoCadastro("SEQARQUIVO", ftInteger).Requerido(),
        TnCampoCadastro("DATADOCUMENTO", ftDate),
        TnCampoCadastro("USUARIO", ftSmallint).Vinculo(QStringLiteral("USUARIO"), QString(), QStringLiteral("Usuário"),
                                                       QStringLiteral("CODIGOUSUARIO")),
        TnCampoCadastro("STATUSARQUIVO", ftString, 20),
    };
    return d;
}

TVornDMVEKARQUIVOGRUPO100::TVornDMVEKARQUIVOGRUPO100()
{
    Descricao = DescricaoArquivo();
    // Set on this instance's copy, so the description returned by DescricaoArquivo carries no
    // consultation name.
    Descricao.cadCons = QStringLiteral("TVornDCVEKARQUIVOGRUPO100");
}

void TVornDMVEKARQUIVOGRUPO100::ValidarDado()
{
    // A null company skips the lookup and goes straight to the base validation. An unknown code
    // throws here first, so its message comes before anything the base would report.
    TField* empresa = Campo(QStringLiteral("CODIGOEMPRESA"));
    if (!empresa->IsNull()
        && !Nutildb::PegarTemRegistro(QStringLiteral("EMPRESA"), QStringLiteral("CODIGOEMPRESA"),
                                      QStringLiteral("CODIGOEMPRESA = :empresa"), {{QStringLiteral("empresa"), empresa->Value()}}))
        throw EnField(QStringLiteral("CODIGOEMPRESA"), QStringLiteral("Código da empresa inválido!"));
    TnDMClientDataSet::ValidarDado();
}
