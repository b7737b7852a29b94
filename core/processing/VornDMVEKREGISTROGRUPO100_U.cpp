// Records of the document service's group-100 files.
#include "core/processing/VornDMVEKREGISTROGRUPO100_U.h"

// Describes the VEKREGISTROGRUPO100 register as data, which the constructor copies into the
// instance before naming its consultation class. The key is the four-column key of a file plus
// LINHA, so lines are told apart within one file. CHAVELCTO is given the expression
// DYN_GENCHAVELCTOCTB, which takes the row's CODIGOEMPRESA, as its automatic number.
TnDescricaoCadastro TVornDMVEKREGISTROGRUPO100::DescricaoRegistro()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("VEKREGISTROGRUPO100");
    d.chave = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;IDVEK;SEQARQUIVO;LINHA");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOESTAB, IDVEK, SEQARQUIVO, LINHA");
    d.caption = QStringLiteral("Registro VEK Grupo 100");
    d.campos = {
        TnCampoCadastro("SEQARQUIVO", ftInteger).Requerido(),
        TnCampoCadastro("CODIGOEMPRESA", ftSmallint).Requerido(),
        TnCampoCadastro("CODIGOESTAB", ftSmallint).Requerido(),
        TnCampoCadastro("IDVEK", ftInteger).Requerido(),
        TnCampoCadastro("LINHA", ftInteger).Requerido(),
        TnCampoCadastro("CHAVELCTO", ftInteger).Hint(QStringLiteral("Seqüência do lançamento contábil"))
            .AutoIncrementar(QStringLiteral("DYN_GENCHAVELCTOCTB(CODIGOEMPRESA)")),
        TnCampoCadastro("DATAMODULE", ftString, 60),
        TnCampoCadastro("STATUSREGISTRO", ftString, 20),
    };
    return d;
}

TVornDMVEKREGISTROGRUPO100::TVornDMVEKREGISTROGRUPO100()
{
    Descricao = DescricaoRegistro();
    // Added after the copy, so the shared description stays without it.
    Descricao.cadCons = QStringLiteral("TVornDCVEKREGISTROGRUPO100");
}
