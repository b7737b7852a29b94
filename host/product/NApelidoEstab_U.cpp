// Branch nicknames of a company, read in one query.
#include "host/product/NApelidoEstab_U.h"

#include "host/product/Nutilproduto_U.h"

TnApelidoEstab::TnApelidoEstab(int codigoEmpresa) : m_empresa(codigoEmpresa) {}

QString TnApelidoEstab::Apelido(int codigoEstab)
{
    if (!m_lido) {
        const auto linhas = Nutilproduto::PegarLinhas(
            QStringLiteral("select CODIGOESTAB, APELIDOESTAB from ESTAB where CODIGOEMPRESA = ?"), {m_empresa});
        for (const QVariantList& l : linhas)
            m_apelidos.insert(l.at(0).toInt(), l.at(1).toString().trimmed());
        m_lido = true;
    }
    return m_apelidos.value(codigoEstab);
}
